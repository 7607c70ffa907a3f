// The local and global atom tables.
#include <string>

#include "harness/machine_fixture.h"
#include "platform/win.h"

namespace {

// Boots a machine before each test, so the tests start with empty atom tables and can reuse names
// without affecting one another.
class KernelAtoms : public vtl::test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        boot();
    }
    static std::string name_of(ATOM atom) {
        // Room for the longest name, 255 characters, and its terminator.
        char buf[300];
        GetAtomName(atom, buf, sizeof buf);
        return buf;
    }
};

TEST_F(KernelAtoms, StringAtomsAreCountedAndCompareIgnoringCase) {
    ATOM a = AddAtom("Vantrel");
    EXPECT_GE(a, 0xC000);
    EXPECT_EQ(AddAtom("VANTREL"), a);
    EXPECT_EQ(FindAtom("vantrel"), a);
    // The spelling of the first AddAtom is kept; the later one in capitals just raised the count
    // to 2.
    EXPECT_EQ(name_of(a), "Vantrel");
    EXPECT_NE(AddAtom("Other"), a);

    // DeleteAtom returns 0 on success. The first call lowers the count from 2 to 1 and the name
    // stays; the second removes it; the third finds nothing and hands the atom back as a failure.
    EXPECT_EQ(DeleteAtom(a), 0);
    EXPECT_EQ(FindAtom("Vantrel"), a);
    EXPECT_EQ(DeleteAtom(a), 0);
    EXPECT_EQ(FindAtom("Vantrel"), 0);
    EXPECT_EQ(DeleteAtom(a), a);
    EXPECT_EQ(name_of(a), "");
}

TEST_F(KernelAtoms, LocalAndGlobalTablesAreSeparate) {
    ATOM g = GlobalAddAtom("Shared");
    ASSERT_NE(g, 0);
    EXPECT_EQ(GlobalFindAtom("SHARED"), g);
    EXPECT_EQ(FindAtom("Shared"), 0);
    char buf[16];
    // The returned length leaves out the terminator.
    EXPECT_EQ(GlobalGetAtomName(g, buf, sizeof buf), 6u);
    EXPECT_STREQ(buf, "Shared");
    EXPECT_EQ(GlobalDeleteAtom(g), 0);
    EXPECT_EQ(GlobalFindAtom("Shared"), 0);
}

struct IntegerCase {
    LPCSTR name;
    ATOM expected;
};

TEST_F(KernelAtoms, IntegerAtomsAreTheirOwnValue) {
    // Valid integer atoms run from 1 to 0xBFFF, given either as a number or as "#" and decimal
    // digits. Leading zeros do not count, so "#0000042" is 42. Both 0 and 0xC000 (49152) fail, as
    // the latter is where string atoms begin.
    const IntegerCase table[] = {{MAKEINTATOM(123), 123},  {"#123", 123},   {"#0000042", 42},
                                 {MAKEINTATOM(0xBFFF), 0xBFFF}, {MAKEINTATOM(0), 0}, {MAKEINTATOM(0xC000), 0},
                                 {"#0", 0},                {"#49152", 0}};
    for (auto& t : table) {
        EXPECT_EQ(AddAtom(t.name), t.expected);
        EXPECT_EQ(FindAtom(t.name), t.expected);
        EXPECT_EQ(GlobalAddAtom(t.name), t.expected);
    }
    // The name is made from the value itself, 0x8002 being 32770; it was never added.
    EXPECT_EQ(name_of(0x8002), "#32770");
    // Integer atoms have no count, so deleting one succeeds and changes nothing.
    EXPECT_EQ(DeleteAtom(123), 0);
    EXPECT_EQ(FindAtom("#123"), 123);
    // '#' followed by anything but digits is an ordinary name.
    EXPECT_GE(AddAtom("#12a"), 0xC000);
}

TEST_F(KernelAtoms, NamesMustHoldOneTo255Characters) {
    std::string longest(255, 'n');
    ATOM a = AddAtom(longest.c_str());
    EXPECT_NE(a, 0);
    EXPECT_EQ(name_of(a), longest);
    EXPECT_EQ(AddAtom(std::string(256, 'n').c_str()), 0);
    EXPECT_EQ(AddAtom(""), 0);
}

TEST_F(KernelAtoms, GetAtomNameCutsToTheBuffer) {
    ATOM a = AddAtom("Hello");
    char buf[4] = "xxx";
    // Four bytes hold three characters and the terminator.
    EXPECT_EQ(GetAtomName(a, buf, sizeof buf), 3u);
    EXPECT_STREQ(buf, "Hel");
    EXPECT_EQ(GetAtomName(a, buf, 0), 0u);
}

TEST_F(KernelAtoms, EveryBootStartsWithEmptyTables) {
    ASSERT_NE(AddAtom("Left over"), 0);
    ASSERT_NE(GlobalAddAtom("Left over"), 0);
    shut_down();
    boot();
    EXPECT_EQ(FindAtom("Left over"), 0);
    EXPECT_EQ(GlobalFindAtom("Left over"), 0);
}

}  // namespace
