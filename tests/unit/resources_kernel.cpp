// KERNEL's resource functions on a module of a running machine: LoadString,
// FindResource, LoadResource, LockResource, FreeResource, SizeofResource.
#include <cstring>

#include "platform/host_probe.h"
#include "platform/win.h"
#include "harness/machine_fixture.h"
#include "rc_support.h"

namespace {

using vtl::test::RcWorkspace;

// String tables are stored in blocks of 16 ids, so 1 and 2 share the first block and 40 lies in
// the third, 32 to 47. That leaves gaps inside stored blocks (3, 41) as well as ids whose block
// does not exist (500).
const char* const kScript = R"(
STRINGTABLE
BEGIN
    1, "Hello"
    2, ""
    40, "In block three"
END
101 RCDATA { 1, 2, 3 }
Toolbar RCDATA { "tb" }
Empty RCDATA { }
7 MyType { 9 }
)";

// Compiles kScript and registers it as the resources of a module. The blob is a member, so the
// bytes handed over by pointer live as long as the test.
class ResourcesKernel : public vtl::test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        blob_ = ws_.compile(kScript).blob;
        boot();
        // Needs the booted machine, and has to be repeated by a test that boots again.
        instance = register_module();
    }
    // The path is the same on each call, so a second call on a running machine reads the module's
    // resources anew under the same instance.
    HINSTANCE register_module() {
        return vtl::host::register_resource_module("C:\\WINDOWS\\SYSTEM\\RCTEST.DLL", blob_.data(), blob_.size());
    }
    // The size must be at least 1: the buffer is filled with '#' and read up to a null, which has
    // to come from LoadString.
    std::string load_string(UINT id, int size, int* result = nullptr) {
        std::vector<char> buffer(static_cast<size_t>(size) + 1, '#');
        int n = LoadString(instance, id, buffer.data(), size);
        if (result) *result = n;
        return buffer.data();
    }

    RcWorkspace ws_;
    std::vector<std::uint8_t> blob_;
    HINSTANCE instance = 0;
};

TEST_F(ResourcesKernel, LoadStringCopiesWhatFitsWithATerminator) {
    ASSERT_NE(instance, 0);
    struct Case {
        UINT id;
        int size;
        const char* text;
        int result;
    };
    // Six bytes are the least that hold "Hello" and its terminator. Four cut it to "Hel", and one
    // leaves room for the terminator alone. An empty string and a missing one look the same to the
    // caller.
    const Case cases[] = {
        {1, 100, "Hello", 5}, {1, 6, "Hello", 5},  {1, 4, "Hel", 3},           {1, 1, "", 0},
        {2, 100, "", 0},      {3, 100, "", 0},     {40, 100, "In block three", 14},
        {41, 100, "", 0},     {500, 100, "", 0},
    };
    for (const auto& c : cases) {
        int n = -1;
        EXPECT_EQ(load_string(c.id, c.size, &n), c.text) << c.id << "/" << c.size;
        EXPECT_EQ(n, c.result) << c.id << "/" << c.size;
    }
    char buffer[8] = "#######";
    // With size 0 there is no room even for a terminator, so the buffer must stay untouched. The
    // unknown instance below, by contrast, does leave an empty string.
    EXPECT_EQ(LoadString(instance, 1, buffer, 0), 0);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(LoadString(instance, 1, nullptr, 10), 0);
    EXPECT_EQ(LoadString(0x1234, 1, buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(ResourcesKernel, FindResourceAcceptsIdsNumberStringsAndNames) {
    HRSRC by_id = FindResource(instance, MAKEINTRESOURCE(101), RT_RCDATA);
    ASSERT_NE(by_id, 0);
    // A name that starts with '#' is a decimal id, for the type as well: "#10" is RT_RCDATA.
    EXPECT_EQ(FindResource(instance, "#101", RT_RCDATA), by_id);
    EXPECT_EQ(FindResource(instance, "#101", "#10"), by_id);
    // Numbers in RCDATA take two bytes, so three of them make 6.
    EXPECT_EQ(SizeofResource(instance, by_id), 6u);

    HRSRC named = FindResource(instance, "toolbar", RT_RCDATA);
    ASSERT_NE(named, 0);
    EXPECT_NE(named, by_id);
    // Text in RCDATA gets no terminator, so "tb" is 2 bytes.
    EXPECT_EQ(SizeofResource(instance, named), 2u);
    EXPECT_NE(FindResource(instance, MAKEINTRESOURCE(7), "MyType"), 0);

    EXPECT_EQ(FindResource(instance, MAKEINTRESOURCE(102), RT_RCDATA), 0);
    // The name exists, but under another type; both have to match.
    EXPECT_EQ(FindResource(instance, "TOOLBAR", RT_BITMAP), 0);
    EXPECT_EQ(FindResource(0x1234, MAKEINTRESOURCE(101), RT_RCDATA), 0);
    EXPECT_EQ(SizeofResource(instance, 0x1234), 0u);
}

TEST_F(ResourcesKernel, LoadedResourcesAreCountedCopies) {
    HRSRC res = FindResource(instance, MAKEINTRESOURCE(101), RT_RCDATA);
    HGLOBAL h = LoadResource(instance, res);
    ASSERT_NE(h, 0);
    // The second load returns the same handle and raises its count to two.
    EXPECT_EQ(LoadResource(instance, res), h);
    auto* p = static_cast<BYTE*>(LockResource(h));
    ASSERT_NE(p, nullptr);
    const BYTE expected[] = {1, 0, 2, 0, 3, 0};
    EXPECT_EQ(std::memcmp(p, expected, sizeof expected), 0);
    EXPECT_EQ(GlobalSize(h), 6u) << "the handle serves the resource's memory";
    EXPECT_EQ(SizeofResource(instance, res), 6u);

    // Programs may change their copy; the module's resource stays as it was.
    p[0] = 99;
    // FALSE means the free succeeded. Of two loads one is left after this call and the pointer
    // stays valid; the next call drops the last one, and a third finds nothing to free and returns
    // TRUE.
    EXPECT_EQ(FreeResource(h), FALSE);
    EXPECT_EQ(LockResource(h), p);  // one load left
    EXPECT_EQ(FreeResource(h), FALSE);
    EXPECT_EQ(LockResource(h), nullptr);
    EXPECT_EQ(FreeResource(h), TRUE);

    HGLOBAL again = LoadResource(instance, res);
    ASSERT_NE(again, 0);
    // The 99 written above went into the freed copy, so a new load starts again with 1.
    EXPECT_EQ(static_cast<BYTE*>(LockResource(again))[0], 1);

    HGLOBAL empty = LoadResource(instance, FindResource(instance, "EMPTY", RT_RCDATA));
    ASSERT_NE(empty, 0);
    // An empty resource still has an address, so callers can tell it from a failed lock.
    EXPECT_NE(LockResource(empty), nullptr);
    EXPECT_EQ(LoadResource(instance, 0x1234), 0);
    EXPECT_EQ(LockResource(0x1234), nullptr);
}

TEST_F(ResourcesKernel, HandlesDoNotOutliveTheirTableOrTheMachine) {
    HRSRC res = FindResource(instance, MAKEINTRESOURCE(101), RT_RCDATA);
    HGLOBAL h = LoadResource(instance, res);
    ASSERT_NE(h, 0);

    // The module's resources read again (as when a module is loaded anew):
    // the old HRSRC is stale, a new search works.
    ASSERT_EQ(register_module(), instance);
    EXPECT_EQ(LoadResource(instance, res), 0);
    EXPECT_EQ(SizeofResource(instance, res), 0u);
    HRSRC fresh = FindResource(instance, MAKEINTRESOURCE(101), RT_RCDATA);
    EXPECT_NE(LoadResource(instance, fresh), 0);

    shut_down();
    boot();
    // The handle was never freed; it is the end of its machine that makes it invalid.
    EXPECT_EQ(LockResource(h), nullptr);
    // The new machine does not know the module until it is registered again, and an HRSRC from
    // before stays stale even then.
    instance = register_module();
    EXPECT_EQ(SizeofResource(instance, res), 0u);
    EXPECT_EQ(load_string(1, 10), "Hello");
}

}  // namespace
