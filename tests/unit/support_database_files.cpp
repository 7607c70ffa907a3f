// The files a database keeps open between its operations: used from many
// tasks, given up when another program or a compaction needs them, and
// shared by two databases on the same index.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "support_database_fixture.h"

namespace vtl::test {
namespace {

constexpr const char* kIndex = "C:\\T.IDX";
constexpr const char* kData = "C:\\T.DB";

struct Values {
    WORD number;
    char text[32];
};

const PARAMKEY kKeys[] = {
    {.id = 1, .minimum = 0xFFFF, .type = PARAM_NUMBER, .offset = offsetof(Values, number), .size = 2},
    {.id = 2, .type = PARAM_TEXT, .offset = offsetof(Values, text), .size = 32},
    {.type = PARAM_END},
};

using SupportDatabaseFiles = SupportFilesTest;

// Writes a record of the two keys.
bool write(HANDLE db, const std::string& name, WORD number, const char* text) {
    Values v{};
    HANDLE s = PARAM_CREATE(db, kKeys, &v, name.c_str(), nullptr);
    v.number = number;
    std::strcpy(v.text, text);
    bool ok = PARAM_WRITE(s) == 2;
    PARAM_DESTROY(s);
    return ok;
}

// Reads a record: "number text", or "none".
std::string read(HANDLE db, const std::string& name) {
    Values v{};
    HANDLE s = PARAM_CREATE(db, kKeys, &v, name.c_str(), nullptr);
    int keys = PARAM_READ(s);
    PARAM_DESTROY(s);
    return keys == 2 ? std::to_string(v.number) + " " + v.text : "none";
}

TEST_F(SupportDatabaseFiles, ARecordWrittenInOneTaskIsReadInAnotherAndAnEndedTaskLeavesNothingBehind) {
    HANDLE db = DB_CREATE(kIndex, kData, 0, 0);
    ASSERT_NE(db, 0);
    host::start_task("C:\\WRITER.EXE", [&](HINSTANCE, HINSTANCE) {
        EXPECT_TRUE(write(db, "R", 41, "first"));
        return 0;
    });
    host::run_until_idle();
    host::start_task("C:\\READER.EXE", [&](HINSTANCE, HINSTANCE) {
        EXPECT_EQ(read(db, "R"), "41 first");
        // The database took none of this task's handles: its first file
        // gets the first number, the one the writer's files had, and the
        // database's writes never reach it.
        int own = -1;
        EXPECT_EQ(_dos_creatnew("C:\\OWN.TXT", _A_NORMAL, &own), 0u);
        EXPECT_EQ(own, 5);
        EXPECT_TRUE(write(db, "R", 42, "second"));
        unsigned n = 0;
        _dos_write(own, "own", 3, &n);
        EXPECT_EQ(read(db, "R"), "42 second");
        _dos_close(own);
        return 0;
    });
    host::run_until_idle();
    EXPECT_EQ(read(db, "R"), "42 second");
    EXPECT_EQ(read_text("OWN.TXT"), "own");
    DB_DESTROY(db);
    // The files the database kept are closed with it: a database opened
    // afresh reads what was committed.
    db = DB_CREATE(kIndex, kData, 0, 0);
    EXPECT_EQ(read(db, "R"), "42 second");
    DB_DESTROY(db);
}

TEST_F(SupportDatabaseFiles, KeptFilesGiveWayAndReadsAfterACompactionSeeTheNewFiles) {
    HANDLE a = DB_CREATE(kIndex, kData, 0, 0);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(write(a, "R" + std::to_string(i), static_cast<WORD>(i), "x"));
    ASSERT_EQ(read(a, "R39"), "39 x");
    // Another program may hold the files exclusively between operations.
    DOSFILE* holder = dos_fsopen(kData, "rb", SH_DENYRW);
    ASSERT_NE(holder, nullptr);
    dos_fclose(holder);
    EXPECT_EQ(read(a, "R39"), "39 x");

    // A second database on the files frees most records; destroying it
    // compacts the pair, which renames both files under the first's kept
    // handles.
    HANDLE b = DB_CREATE(kIndex, kData, 0, 0);
    for (int i = 0; i < 35; ++i) DB_FREE(b, ("R" + std::to_string(i)).c_str());
    ASSERT_TRUE(DB_COMMIT(b));
    DB_DESTROY(b);
    ASSERT_EQ(index_records(read_host("T.IDX")).size(), 5u) << "the pair was compacted";
    const auto packed = static_cast<LONG>(read_host("T.DB").size());
    // The first database's next access opens the new files.
    HANDLE data = DB_GETDBFILE(a);
    EXPECT_EQ(FILE_GETSIZE(data), packed);
    DB_RELEASEDBFILE(a);
    DB_DESTROY(a);
    a = DB_CREATE(kIndex, kData, 0, 0);
    EXPECT_EQ(read(a, "R39"), "39 x");
    EXPECT_EQ(read(a, "R0"), "none");
    DB_DESTROY(a);
}

TEST_F(SupportDatabaseFiles, ReadOnlyFilesAreStillReadAsTheyAre) {
    HANDLE db = DB_CREATE(kIndex, kData, 0, 0);
    ASSERT_TRUE(write(db, "R", 7, "seven"));
    DB_DESTROY(db);
    const Bytes index = read_host("T.IDX"), data = read_host("T.DB");
    ASSERT_EQ(_dos_setfileattr(kIndex, _A_RDONLY), 0u);
    ASSERT_EQ(_dos_setfileattr(kData, _A_RDONLY), 0u);
    db = DB_CREATE(kIndex, kData, 0, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read(db, "R"), "7 seven");
    DB_DESTROY(db);
    EXPECT_EQ(read_host("T.IDX"), index);
    EXPECT_EQ(read_host("T.DB"), data);
}

TEST_F(SupportDatabaseFiles, TwoDatabasesOnOneIndexSeeEachOthersCommits) {
    HANDLE index = INDEX_CREATE(kIndex, kData);
    HANDLE a = DB_CREATE(kIndex, kData, index, 0);
    HANDLE b = DB_CREATE(kIndex, kData, index, 0);
    for (WORD round = 1; round <= 3; ++round) {
        ASSERT_TRUE(write(round % 2 ? a : b, "R", round, round % 2 ? "from a" : "from b"));
        EXPECT_EQ(read(round % 2 ? b : a, "R"), std::to_string(round) + (round % 2 ? " from a" : " from b"));
    }
    DB_DESTROY(a);
    EXPECT_EQ(read(b, "R"), "3 from a");
    DB_DESTROY(b);
    INDEX_DESTROY(index);
}

}  // namespace
}  // namespace vtl::test
