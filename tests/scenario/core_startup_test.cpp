// The core's start-up and shutdown: the data directory and the database
// it makes, the global settings record, and what a second start or a
// shutdown without a start does.
#include <filesystem>

#include "scenario/core_fixture.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

using CoreStartup = CoreTest;

// Key ids and types of "System Config" in the order they are stored.
const std::pair<unsigned, unsigned> kStoredKeys[] = {
    {124, 5},  {203, 5},  {103, 0},  {1203, 0}, {4020, 0}, {4029, 0}, {4030, 0}, {4031, 0}, {8000, 0},
    {9000, 0}, {9001, 0}, {8011, 0}, {8014, 0}, {9002, 0}, {8015, 0}, {8016, 0}, {9002, 3},
};

TEST_F(CoreStartup, MakesTheDataDirectoryAndTheDatabaseWithTheGlobalSettings) {
    boot_core();
    // The directory is given with and without a closing backslash, and both forms must lead to the
    // same files.
    for (const char* given : {"C:\\VTLDATA", "C:\\VTLDATA\\"}) {
        SCOPED_TRACE(given);
        // Removed first, so that the directory and files found afterwards were made by this start.
        fs::remove_all(host("C:\\VTLDATA"));
        ASSERT_EQ(init(given), 1);
        EXPECT_TRUE(fs::is_directory(host("C:\\VTLDATA")));
        EXPECT_TRUE(fs::exists(host("C:\\VTLDATA\\VTLDB.DB")));
        EXPECT_TRUE(fs::exists(host("C:\\VTLDATA\\VTLDB.IDX")));
        // This is the name that would come out if directory and file name were joined without a
        // separator.
        EXPECT_FALSE(fs::exists(host("C:\\VTLDATAVTLDB.DB"))) << "the file names follow a backslash";

        auto record = read_record("System Config");
        ASSERT_TRUE(record);
        // The low 15 bits count the entries and the top bit marks them as typed, which makes
        // 0x8011 for 17 keys.
        EXPECT_EQ(record->header, 0x8000u | 17) << "typed entries, one per key";
        ASSERT_EQ(record->entries.size(), std::size(kStoredKeys));
        for (size_t i = 0; i < record->entries.size(); ++i) {
            EXPECT_EQ(record->entries[i].id, kStoredKeys[i].first) << i;
            EXPECT_EQ(record->entries[i].type, kStoredKeys[i].second) << i;
        }
        // Id 9002 is stored twice, as a 16-bit flag of type 0 and as a 32-bit value of type 3, so
        // both lookups have to name the type.
        EXPECT_EQ(record->find(9002, 0)->word(), 1u) << "running";
        EXPECT_EQ(record->find(9002, 3)->dword(), GetVersion()) << "the version of this start";
        EXPECT_EQ(record->find(9000, 0)->word(), 1u) << "defaults";
        EXPECT_EQ(record->find(8015, 0)->word(), 1u);
        EXPECT_EQ(record->find(124, 5)->word(), 0u) << "an empty list";
        EXPECT_TRUE(message_box_history().empty());

        EXPECT_EQ(init(given), 1) << "a second start does nothing";
        EXPECT_EQ(uninit(), 1);
        // The record is a copy taken from the files, so it must be read again to see what the
        // shutdown wrote.
        record = read_record("System Config");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->find(9002, 0)->word(), 0u) << "an orderly shutdown clears the running flag";
        EXPECT_EQ(uninit(), 1) << "shutting down when not started";
        // Gives the second form of the path a freshly loaded core, with nothing kept in memory
        // from the first round.
        reboot();
    }
}

TEST_F(CoreStartup, ADirectoryThatCannotBeMadeIsReportedAndNothingStarts) {
    struct Case {
        const char* why;
        std::string path;
    };
    // The last two rows fail on length at different points. The third path has 303 characters. The
    // fourth has 253, and only the ten more of "\VTLDB.IDX" bring it to 263, past the usual 260.
    const Case cases[] = {
        {"a drive that does not exist", "Q:\\VTLDATA"},
        {"a missing parent", "C:\\NOWHERE\\VTLDATA"},
        {"longer than a path", "C:\\" + std::string(300, 'A')},
        {"too long for the database names", "C:\\" + std::string(250, 'B')},
    };
    boot_core();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Uses post_init because init would count the waiting message box as a failure.
        post_init(c.path);
        ASSERT_FALSE(init_result().has_value()) << "waits in the message box";
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->caption, "Vantrel");
        EXPECT_EQ(box->text.substr(0, 44), "Cannot create directory for Vantrel. Please ");
        // The path must appear whole and as it was given, even the one of 303 characters.
        EXPECT_TRUE(box->text.ends_with("Current path points to \"" + c.path + "\"")) << box->text;
        EXPECT_TRUE(box->style & MB_TASKMODAL);
        answer_message_box("OK");
        ASSERT_TRUE(init_result().has_value());
        // The call returns 0 only after the box is answered, and the next case can then try again
        // in the same session.
        EXPECT_EQ(*init_result(), 0);
    }
    // The missing parent must not be created along the way.
    EXPECT_FALSE(fs::exists(host("C:\\NOWHERE")));
    EXPECT_EQ(uninit(), 1) << "not started";
}

}  // namespace
}  // namespace vtl::test
