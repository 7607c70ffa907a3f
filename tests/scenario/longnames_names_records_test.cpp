// Long-name records: each string set into a record is the record's own
// copy, freed when replaced and when the record goes.
#include <cstring>

#include "longnames/lfn.h"
#include "longnames_fixture.h"

namespace vtl::test {
namespace {


class LongNamesRecords : public LongNamesTest {};

TEST_F(LongNamesRecords, OwnCopiesOfTheirStrings) {
    start();
    auto create = module_export<decltype(&LFN_CREATE)>("VTLLFN", "LFN_CREATE");
    auto dup = module_export<decltype(&LFN_DUP)>("VTLLFN", "LFN_DUP");
    auto set_short = module_export<decltype(&LFN_SETSHORTNAME)>("VTLLFN", "LFN_SETSHORTNAME");
    auto set_long = module_export<decltype(&LFN_SETLONGNAME)>("VTLLFN", "LFN_SETLONGNAME");
    auto set_data = module_export<decltype(&LFN_SETDATA)>("VTLLFN", "LFN_SETDATA");
    in_app([&] {
        LfnRecord* record = create();
        ASSERT_TRUE(record);
        EXPECT_FALSE(record->shortName || record->longName || record->data || record->owned || record->found);

        char text[32] = "C:\\DOCS\\REPORT.DOC";
        EXPECT_EQ(set_short(record, text), 1);
        EXPECT_EQ(set_long(record, "C:\\Docs\\Report for May.doc"), 1);
        EXPECT_EQ(set_data(record, "draft"), 1);
        std::strcpy(text, "changed");
        EXPECT_STREQ(record->shortName, "C:\\DOCS\\REPORT.DOC");
        EXPECT_EQ(record->owned, 0x07);

        // A record's own text, or a part of it, can be set back into it.
        EXPECT_EQ(set_long(record, record->longName + 8), 1);
        EXPECT_STREQ(record->longName, "Report for May.doc");

        record->found = 1;
        LfnRecord* copy = dup(record);
        ASSERT_TRUE(copy);
        EXPECT_NE(copy->shortName, record->shortName);
        EXPECT_EQ(copy->owned, 0x07);
        EXPECT_EQ(copy->found, 1);

        // Null empties a field and gives up its ownership.
        EXPECT_EQ(set_data(record, nullptr), 1);
        EXPECT_EQ(record->data, nullptr);
        EXPECT_EQ(record->owned, 0x03);
        lfn.destroy(record);

        EXPECT_STREQ(copy->shortName, "C:\\DOCS\\REPORT.DOC");
        EXPECT_STREQ(copy->longName, "Report for May.doc");
        EXPECT_STREQ(copy->data, "draft");
        LfnRecord* copy_of_empty = dup(copy);
        set_short(copy, nullptr);
        set_long(copy, nullptr);
        set_data(copy, nullptr);
        EXPECT_EQ(copy->owned, 0);
        LfnRecord* empty = dup(copy);
        EXPECT_FALSE(empty->shortName || empty->longName || empty->data || empty->owned);
        lfn.destroy(copy);
        lfn.destroy(empty);
        lfn.destroy(copy_of_empty);
        lfn.destroy(nullptr);
        EXPECT_EQ(dup(nullptr), nullptr);
        EXPECT_EQ(set_short(nullptr, "x"), 0);
    });
}

}  // namespace
}  // namespace vtl::test
