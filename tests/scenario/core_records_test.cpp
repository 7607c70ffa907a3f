// Start-up removes the application and list records that the global
// settings no longer name, and keeps every other record.
#include <algorithm>

#include "scenario/core_fixture.h"

namespace vtl::test {
namespace {

using CoreRecords = CoreTest;

TEST_F(CoreRecords, OrphanedApplicationAndListRecordsGoAtStartAndProfilesStay) {
    boot_core();
    std::vector<std::uint8_t> some = {1, 2, 3};
    write_records({
        {"System Config", RecordBuilder().list(124, {"EDITOR\tEditor", "NOTEPAD"}).list(203, {"Editor", "Letters"}).bytes()},
        {"APP.editor", some},          // named in 124, case aside
        {"APP.NOTEPAD", some},         // an item without a list name
        {"APP.GONE", some},            // no longer configured
        {"DB.Editor", some},           // named in 203
        {"DB.LETTERS", some},          // 203 is compared with case
        {"DB.Old", some},              // no longer a list
        {"PROF.GONE.Open.Default", some},
        {"app.Lower", some},           // the prefix is compared exactly
        {"FileFind", some},
    });
    ASSERT_EQ(init(), 1);
    std::vector<std::string> names = record_names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"APP.NOTEPAD", "APP.editor", "DB.Editor", "FileFind",
                                               "PROF.GONE.Open.Default", "System Config", "app.Lower"}));
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
