// The platform's reading of resource blobs and its lookup by type and name.
#include "platform/win.h"
#include "pure/rc_tables.h"

namespace {

using vtl::test::bytes;
namespace resfmt = vtl::resfmt;
using vtl::platform::ResourceTable;

// A numbered type with a numbered and a named entry, then a named type whose entry has no data.
// The order counts: the lookups below are compared with entries()[1] and entries()[2].
std::vector<std::uint8_t> sample_blob() {
    return resfmt::encode_blob({
        {resfmt::Id::of(resfmt::kTypeRcData), resfmt::Id::of(101), bytes({1, 2, 3})},
        {resfmt::Id::of(resfmt::kTypeRcData), resfmt::Id::of("TOOLBAR"), bytes({4})},
        {resfmt::Id::of("MYTYPE"), resfmt::Id::of(7), {}},
    });
}

TEST(ResourcesTable, FindsByIdNumberStringAndNameIgnoringCase) {
    auto blob = sample_blob();
    ResourceTable t;
    ASSERT_TRUE(t.load(blob.data(), blob.size()));
    ASSERT_EQ(t.entries().size(), 3u);
    const auto* by_id = t.find(RT_RCDATA, MAKEINTRESOURCE(101));
    ASSERT_NE(by_id, nullptr);
    EXPECT_EQ(by_id->size, 3u);
    EXPECT_EQ(by_id->data[2], 3);
    // A # followed by digits stands for a number: "#101" is 101, and "#10" is RT_RCDATA, whose
    // value is 10. Comparing pointers shows that the very same entry is found.
    EXPECT_EQ(t.find(RT_RCDATA, "#101"), by_id);
    EXPECT_EQ(t.find("#10", "#101"), by_id);
    EXPECT_EQ(t.find(RT_RCDATA, "toolbar"), &t.entries()[1]);
    EXPECT_EQ(t.find("mytype", MAKEINTRESOURCE(7)), &t.entries()[2]);
    EXPECT_EQ(t.find(RT_RCDATA, MAKEINTRESOURCE(102)), nullptr);
    EXPECT_EQ(t.find(RT_RCDATA, "101"), nullptr);  // a name, not a number
    EXPECT_EQ(t.find(RT_BITMAP, "TOOLBAR"), nullptr);
    EXPECT_EQ(t.find(RT_RCDATA, ""), nullptr);
}

TEST(ResourcesTable, DamagedBlobsLeaveTheTableEmpty) {
    auto good = sample_blob();
    struct Case {
        const char* damage;
        std::vector<std::uint8_t> blob;
    };
    // Changes one byte in a copy, so good stays whole for the other cases. The sample has three
    // entries; with(6, 4) makes the blob claim four.
    auto with = [&](size_t at, std::uint8_t v) {
        auto b = good;
        b[at] = v;
        return b;
    };
    // Drops n bytes from the end; cut(good.size() - 8) keeps just the first eight.
    auto cut = [&](size_t n) { return std::vector<std::uint8_t>(good.begin(), good.end() - static_cast<long>(n)); };
    auto extra = good;
    extra.push_back(0);
    const Case cases[] = {
        {"empty", {}},
        {"bad magic", with(0, 'X')},
        {"version 2", with(4, 2)},
        {"more entries than present", with(6, 4)},
        {"unknown id kind", with(8, 7)},
        {"data cut short", cut(1)},
        {"header only", cut(good.size() - 8)},
        {"bytes after the last entry", extra},
    };
    for (const auto& c : cases) {
        ResourceTable t;
        // A good load comes first, so the checks below also show that a refused load drops the
        // entries the table held before.
        ASSERT_TRUE(t.load(good.data(), good.size()));
        EXPECT_FALSE(t.load(c.blob.data(), c.blob.size())) << c.damage;
        EXPECT_TRUE(t.entries().empty()) << c.damage;
        EXPECT_EQ(t.find(RT_RCDATA, MAKEINTRESOURCE(101)), nullptr) << c.damage;
    }
}

}  // namespace
