// The record database against index and data files built by hand: what is
// read, what is written back byte for byte, allocation, repair, the block
// check, compaction, and the faults the database guards against.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/strlist.h"
#include "support_database_fixture.h"

namespace vtl::test {
namespace {

using Records = std::vector<IndexRecord>;
using Names = std::vector<std::string>;

constexpr const char* kIndex = "C:\\T.IDX";
constexpr const char* kData = "C:\\T.DB";

class SupportDatabase : public SupportFilesTest {
protected:
    void TearDown() override {
        if (db_) DB_DESTROY(db_);
        SupportFilesTest::TearDown();
    }
    HANDLE open(WORD flags = 0) {
        if (db_) DB_DESTROY(db_);
        db_ = DB_CREATE(kIndex, kData, 0, flags);
        return db_;
    }
    void close() {
        DB_DESTROY(db_);
        db_ = 0;
    }
    Records on_disk() const { return index_records(read_host("T.IDX")); }
    unsigned disk_count() const { return get16(read_host("T.IDX"), 0); }
    Names sections() {
        HANDLE list = DB_GETSECTIONS(db_);
        Names out;
        for (LPSTR item = MSTR_FIRST(list); item; item = MSTR_NEXT(item)) out.push_back(item);
        MSTR_DESTROY(list);
        return out;
    }
    // Writes bytes into the data file at a position, through the database.
    void put(LONG position, const std::string& bytes) {
        HANDLE data = DB_GETDBFILE(db_);
        ASSERT_NE(data, 0);
        FILE_SEEK(data, position, 0);
        FILE_WRITE(data, bytes.data(), static_cast<UINT>(bytes.size()));
        DB_RELEASEDBFILE(db_);
    }
    std::string get(LONG position, LONG size) {
        std::string out(static_cast<size_t>(size), '\0');
        HANDLE data = DB_GETDBFILE(db_);
        FILE_SEEK(data, position, 0);
        out.resize(FILE_READ(data, out.data(), static_cast<UINT>(size)));
        DB_RELEASEDBFILE(db_);
        return out;
    }
    HANDLE db_ = 0;
};

TEST_F(SupportDatabase, AHandBuiltPairIsReadAndOnlyChangedRecordsAreWrittenBack) {
    const Records records = {{0, 128, "System Config"}, {128, 256, "DB.Notepad"}, {384, 128, ""}, {-1, 0, ""}};
    write_host("T.IDX", index_file(4, records));
    write_host("T.DB", Bytes(512, 0xAB));
    ASSERT_NE(open(), 0);
    LONG size = 0;
    EXPECT_EQ(DB_GETPOS(db_, "db.notepad", &size), 128);
    EXPECT_EQ(size, 256);
    EXPECT_EQ(DB_GETPOS(db_, "SYSTEM CONFIG", nullptr), 0);
    EXPECT_EQ(sections(), (Names{"System Config", "DB.Notepad"}));

    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_EQ(read_host("T.IDX"), index_file(4, records)) << "nothing changed, nothing differs";
    EXPECT_EQ(read_host("T.DB").size(), 512u);

    EXPECT_TRUE(DB_RENAME(db_, "DB.NOTEPAD", "DB.Write"));
    EXPECT_TRUE(DB_COMMIT(db_));
    Records renamed = records;
    renamed[1].name = "DB.Write";
    EXPECT_EQ(read_host("T.IDX"), index_file(4, renamed));
}

TEST_F(SupportDatabase, AllocationRoundsUpReusesBlocksThatFitAndMovesRecordsThatGrow) {
    ASSERT_NE(open(), 0);
    EXPECT_EQ(DB_ALLOC(db_, "a", 100), 0);     // 128 bytes
    EXPECT_EQ(DB_ALLOC(db_, "b", 128), 128);   // 256 bytes
    EXPECT_EQ(DB_ALLOC(db_, "c", 0), 384);     // 128 bytes
    EXPECT_EQ(DB_ALLOC(db_, "B", 200), 128) << "a block that fits is kept";
    EXPECT_EQ(DB_ALLOC(db_, "a", 300), 512) << "a record that outgrows its block moves";
    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_EQ(on_disk(), (Records{{0, 128, ""}, {128, 256, "b"}, {384, 128, "c"}, {512, 384, "a"}}));
    EXPECT_EQ(read_host("T.DB").size(), 896u) << "the data file ends at the end of data";

    LONG untouched = 77;
    EXPECT_EQ(DB_GETPOS(db_, "missing", &untouched), -1);
    EXPECT_EQ(untouched, 77);
    EXPECT_EQ(DB_GETPOS(db_, nullptr, &untouched), -1);
    EXPECT_FALSE(DB_FREE(db_, "missing"));
    EXPECT_FALSE(DB_RENAME(db_, "missing", "x"));

    // Sizes no index could take back are refused.
    EXPECT_EQ(DB_ALLOC(db_, "neg", -1), -1);
    EXPECT_EQ(DB_ALLOC(db_, "huge", 1000000), -1);
    EXPECT_EQ(DB_ALLOC(db_, "largest", vtl::support::kMaxRecordSize), 896);
}

TEST_F(SupportDatabase, FreeBlocksAreTakenFirstFitSplitAndAnExactFitIsPassedOver) {
    write_host("T.IDX", index_file(3, {{0, 128, ""}, {128, 512, ""}, {640, 128, "z"}}));
    write_host("T.DB", Bytes(768, 0));
    ASSERT_NE(open(), 0);
    // 100 bytes need 128: the exact 128-byte block is passed over, the
    // 512-byte one split, and its rest becomes a free block.
    EXPECT_EQ(DB_ALLOC(db_, "n", 100), 128);
    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_EQ(on_disk(), (Records{{0, 128, ""}, {128, 128, "n"}, {640, 128, "z"}, {256, 384, ""}}));
    EXPECT_EQ(DB_ALLOC(db_, "m", 200), 256);
    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_EQ(on_disk(), (Records{{0, 128, ""}, {128, 128, "n"}, {640, 128, "z"}, {256, 256, "m"}, {512, 128, ""}}));
}

TEST_F(SupportDatabase, BlocksFreedSinceTheLastCommitWaitForTheNextOne) {
    ASSERT_NE(open(), 0);
    EXPECT_EQ(DB_ALLOC(db_, "old", 300), 0);
    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_TRUE(DB_FREE(db_, "old"));
    // Were the block handed out now, the committed index would still name
    // "old" at a block holding another record's bytes.
    EXPECT_EQ(DB_ALLOC(db_, "new", 100), 384);
    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_EQ(DB_ALLOC(db_, "later", 100), 0);
}

TEST_F(SupportDatabase, NamesIgnoreCaseAreCutTo127CharactersAndTheFirstInIndexOrderWins) {
    ASSERT_NE(open(), 0);
    DB_ALLOC(db_, "First", 10);
    DB_ALLOC(db_, "Second", 10);
    EXPECT_TRUE(DB_RENAME(db_, "second", "FIRST"));
    EXPECT_EQ(DB_GETPOS(db_, "first", nullptr), 0);
    EXPECT_TRUE(DB_FREE(db_, "first"));
    EXPECT_EQ(DB_GETPOS(db_, "first", nullptr), 128);
    EXPECT_FALSE(DB_RENAME(db_, "first", ""));

    const std::string long_name(200, 'x');
    EXPECT_EQ(DB_ALLOC(db_, long_name.c_str(), 10), 256);
    EXPECT_EQ(DB_GETPOS(db_, long_name.substr(0, 127).c_str(), nullptr), 256);
    EXPECT_TRUE(DB_COMMIT(db_));
    close();
    ASSERT_NE(open(), 0);
    EXPECT_EQ(DB_GETPOS(db_, long_name.c_str(), nullptr), 256) << "the name read back is the name in memory";
    EXPECT_EQ(on_disk().back().name, long_name.substr(0, 127));

    // Letters beyond A to Z are compared by their ANSI case too.
    LONG accented = DB_ALLOC(db_, "PROF.\xC9" "DITEUR", 10);
    EXPECT_EQ(DB_GETPOS(db_, "prof.\xE9" "diteur", nullptr), accented);
    EXPECT_EQ(DB_GETPOS(db_, "prof.editeur", nullptr), -1);
}

TEST_F(SupportDatabase, OpeningRepairsCountsPositionsAndSizes) {
    // A count of 10 over 4 records; one block beyond the data file, one size
    // over the limit, and one block that reaches past the data file's end.
    write_host("T.IDX", index_file(10, {{0, 128, "a"}, {5000, 128, "beyond"}, {128, 2000001, "huge"},
                                        {256, 512, "long"}}));
    write_host("T.DB", Bytes(300, 1));
    ASSERT_NE(open(), 0);
    EXPECT_EQ(disk_count(), 4u);
    EXPECT_EQ(on_disk(), (Records{{0, 128, "a"}, {-1, 0, ""}, {-1, 0, ""}, {256, 512, "long"}}));
    Bytes index = read_host("T.IDX");
    EXPECT_EQ(index[2 + 136 + 9], 'e') << "only the name's first byte is cleared";
    EXPECT_EQ(read_host("T.DB").size(), 768u) << "grown to hold every remaining block";
    EXPECT_EQ(DB_GETPOS(db_, "beyond", nullptr), -1);
    EXPECT_EQ(DB_GETPOS(db_, "long", nullptr), 256);
}

TEST_F(SupportDatabase, ALoadSkipsImpossibleRecordsAndTheNextCommitMovesTheRestUp) {
    write_host("T.IDX", index_file(3, {{0, 128, "a"}, {128, 1500000, "too big"}, {256, 128, "c"}}));
    write_host("T.DB", Bytes(384, 0));
    ASSERT_NE(open(), 0);
    EXPECT_EQ(DB_GETPOS(db_, "too big", nullptr), -1);
    EXPECT_EQ(DB_GETPOS(db_, "c", nullptr), 256);
    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_EQ(disk_count(), 2u);
    EXPECT_EQ(on_disk(), (Records{{0, 128, "a"}, {256, 128, "c"}}));
}

TEST_F(SupportDatabase, AMissingPairIsAnEmptyDatabaseThatTheFirstCommitCreates) {
    ASSERT_NE(open(), 0);
    EXPECT_TRUE(sections().empty());
    EXPECT_FALSE(host_exists("T.IDX"));
    DB_ALLOC(db_, "x", 5);
    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_EQ(read_host("T.IDX"), index_file(1, {{0, 128, "x"}}));
    EXPECT_EQ(read_host("T.DB").size(), 128u);

    // A data file longer than its blocks is cut at the end of data.
    write_host("T.DB", Bytes(1000, 0));
    DB_ALLOC(db_, "y", 5);
    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_EQ(read_host("T.DB").size(), 256u);
}

TEST_F(SupportDatabase, ANamedBlockInsideAnotherIsReleasedUnlessItEndsAtTheEndOfData) {
    write_host("T.IDX", index_file(4, {{0, 512, "outer"}, {128, 128, "inner"}, {512, 256, "last"},
                                        {640, 128, "tail"}}));
    Bytes data(768, 0);
    data[640] = 'T';
    write_host("T.DB", data);
    ASSERT_NE(open(), 0);
    EXPECT_EQ(sections(), (Names{"outer", "last", "tail"}));
    // The release lowers the free-block count from 0 to 65535, so the
    // files are compacted at once: every used block gets bytes of its own.
    EXPECT_EQ(on_disk(), (Records{{0, 512, "outer"}, {512, 256, "last"}, {768, 128, "tail"}}));
    EXPECT_EQ(get(768, 1), "T");
}

TEST_F(SupportDatabase, FreeBlocksOverUsedOnesAreDroppedSoThatTheyAreNeverHandedOut) {
    // What a crash between two writes of a commit can leave: a record moved
    // into a block that the file still lists as free.
    write_host("T.IDX", index_file(3, {{0, 256, ""}, {0, 128, "moved"}, {256, 128, "z"}}));
    write_host("T.DB", Bytes(384, 0));
    ASSERT_NE(open(), 0);
    EXPECT_EQ(on_disk()[0], (IndexRecord{-1, 0, ""}));
    EXPECT_EQ(DB_ALLOC(db_, "other", 100), 384);
    EXPECT_EQ(DB_GETPOS(db_, "moved", nullptr), 0);
}

// A rewrite's commit moves the record into a free block and gives the
// free block the record's old place in one step; a cut within that step
// leaves a free block that is exactly the record's block. That is dropped
// as a commit cut short, while any other overlap counts as damage.
TEST_F(SupportDatabase, AFreeBlockThatIsExactlyARecordsBlockIsACutCommitAndNoDamage) {
    struct Case {
        Records records;
        WORD damage;
    } cases[] = {
        {{{0, 128, ""}, {0, 128, "moved"}, {128, 128, "z"}}, 0},
        {{{128, 128, "moved"}, {128, 128, ""}, {0, 128, "z"}}, 0},
        {{{0, 256, ""}, {0, 128, "moved"}, {256, 128, "z"}}, DB_DAMAGE_REPAIRED},
    };
    for (const Case& c : cases) {
        write_host("T.IDX", index_file(3, c.records));
        write_host("T.DB", Bytes(384, 0));
        ASSERT_NE(open(), 0);
        EXPECT_EQ(DB_GETDAMAGE(db_, nullptr, 0), c.damage) << c.records[0];
        EXPECT_TRUE(DB_COMMIT(db_));
        Records kept;
        for (const IndexRecord& r : on_disk())
            if (!r.name.empty() || r.position != -1) kept.push_back(r);
        EXPECT_EQ(kept.size(), 2u) << "the free block is gone, both records stay";
        close();
        std::filesystem::remove_all(host_path("DAMAGED1"));
    }
}

TEST_F(SupportDatabase, CompactionPacksUsedBlocksOfAnySizeInIndexOrder) {
    // An index that was missing at the open has no file names to compact.
    write_host("T.IDX", index_file(0, {}));
    write_host("T.DB", Bytes{});
    ASSERT_NE(open(), 0);
    DB_ALLOC(db_, "keep1", 100);
    for (int i = 0; i < 30; ++i) DB_ALLOC(db_, ("gone" + std::to_string(i)).c_str(), 100);
    LONG big = DB_ALLOC(db_, "big", 70000);
    LONG keep2 = DB_ALLOC(db_, "keep2", 100);
    put(0, "first");
    put(big, std::string(70000, 'B') + "end");
    put(keep2, "second");
    for (int i = 0; i < 30; ++i) DB_FREE(db_, ("gone" + std::to_string(i)).c_str());
    EXPECT_TRUE(DB_COMMIT(db_));
    close();  // 30 freed blocks: destroying the index compacts
    EXPECT_EQ(on_disk(), (Records{{0, 128, "keep1"}, {128, 70016, "big"}, {70144, 128, "keep2"}}));
    EXPECT_EQ(host_names(), (Names{"T.DB", "T.IDX", "WINDOWS"})) << "nothing is left beside the pair";
    ASSERT_NE(open(), 0);
    EXPECT_EQ(get(0, 5), "first");
    EXPECT_TRUE(get(128, 70003) == std::string(70000, 'B') + "end");
    EXPECT_EQ(get(70144, 6), "second");
    EXPECT_EQ(read_host("T.DB").size(), 70272u);
}

// A pair whose end of data lies past the last position an index may
// hold: two records with 512-byte free blocks between them, and a last
// record beyond a gap that no record lists.
TEST_F(SupportDatabase, AWriteBeyondThePositionLimitIsRefusedUntilACompactionMakesRoom) {
    write_host("T.IDX", index_file(5, {{0, 512, "a"}, {512, 512, ""}, {1024, 512, "b"}, {1536, 512, ""},
                                       {9999872, 256, "last"}}));
    Bytes data(2048, 0);
    std::fill(data.begin(), data.begin() + 512, 'A');
    std::fill(data.begin() + 1024, data.begin() + 1536, 'B');
    write_host("T.DB", data);
    {
        std::fstream out(host_path("T.DB"), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(9999872);
        out << std::string(256, 'L');
    }
    ASSERT_NE(open(), 0);
    const std::string a(512, 'A'), b(512, 'B'), last(256, 'L');

    // While the data file is held open nothing may move: what fits no free
    // block is refused, and every record stays where it is.
    ASSERT_NE(DB_GETDBFILE(db_), 0);
    EXPECT_EQ(DB_ALLOC(db_, "a", 900), -1);
    EXPECT_EQ(DB_GETERROR(db_), DB_ERR_FULL);
    EXPECT_EQ(vtl::support::allocate_fresh_block(db_, "b", 900), -1);
    EXPECT_EQ(DB_GETERROR(db_), DB_ERR_FULL);
    EXPECT_EQ(DB_ALLOC(db_, "huge", 1000000), -1);
    EXPECT_EQ(DB_GETERROR(db_), DB_ERR_REQUEST);
    EXPECT_EQ(DB_ALLOC(db_, "small", 300), 512) << "a free block that fits is still taken";
    EXPECT_EQ(DB_GETERROR(db_), 0);
    put(512, "small");
    DB_RELEASEDBFILE(db_);

    // Closed, but with a change not yet committed: still refused.
    EXPECT_EQ(DB_ALLOC(db_, "a", 900), -1);
    EXPECT_EQ(DB_GETERROR(db_), DB_ERR_FULL);
    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_EQ(DB_GETPOS(db_, "a", nullptr), 0);
    EXPECT_EQ(get(0, 512), a);
    EXPECT_EQ(get(1024, 512), b);
    EXPECT_EQ(get(9999872, 256), last);

    // Nothing holds it: both files are packed and the record grows at the
    // new end of data.
    EXPECT_EQ(DB_ALLOC(db_, "a", 900), 1664);
    EXPECT_EQ(DB_GETERROR(db_), 0);
    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_EQ(on_disk(),
              (Records{{0, 512, ""}, {512, 384, "small"}, {896, 512, "b"}, {1408, 256, "last"}, {1664, 1024, "a"}}));
    EXPECT_EQ(get(512, 5), "small");
    EXPECT_EQ(get(896, 512), b);
    EXPECT_EQ(get(1408, 256), last);
    EXPECT_EQ(read_host("T.DB").size(), 2688u);
}

TEST_F(SupportDatabase, AnInterruptedCompactionIsUndoneOrCompletedAtTheNextOpen) {
    const Bytes old_index = index_file(1, {{128, 128, "rec"}});
    const Bytes new_index = index_file(1, {{0, 128, "rec"}});
    Bytes old_data(256, 0), new_data(128, 0);
    old_data[128] = new_data[0] = 'R';
    // Stopped after the new data file took its name: undone.
    write_host("T.$IO", old_index);
    write_host("T.$DO", old_data);
    write_host("T.DB", new_data);
    write_host("T.$IN", new_index);
    ASSERT_NE(open(), 0);
    EXPECT_EQ(read_host("T.IDX"), old_index);
    EXPECT_EQ(read_host("T.DB"), old_data);
    EXPECT_EQ(host_names(), (Names{"T.DB", "T.IDX", "WINDOWS"}));
    close();
    // Stopped after the new index took its name: completed.
    write_host("T.$IO", old_index);
    write_host("T.$DO", old_data);
    write_host("T.IDX", new_index);
    write_host("T.DB", new_data);
    ASSERT_NE(open(), 0);
    EXPECT_EQ(read_host("T.IDX"), new_index);
    EXPECT_EQ(get(0, 1), "R");
    EXPECT_EQ(host_names(), (Names{"T.DB", "T.IDX", "WINDOWS"}));
}

TEST_F(SupportDatabase, FilesThatCannotBeOpenedAreReportedAndLeftUntouched) {
    const Bytes index = index_file(1, {{0, 128, "rec"}});
    write_host("T.IDX", index);
    write_host("T.DB", Bytes(128, 7));
    // Another program holds the index exclusively while the database opens
    // and while it commits.
    DOSFILE* holder = dos_fsopen("C:\\T.IDX", "rb", SH_DENYRW);
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(open(), 0);
    EXPECT_EQ(DB_ALLOC(db_, "new", 10), -1) << "an index that could not be read is not written over";
    EXPECT_FALSE(DB_COMMIT(db_));
    dos_fclose(holder);
    EXPECT_EQ(read_host("T.IDX"), index);
    EXPECT_EQ(read_host("T.DB"), Bytes(128, 7));

    // Loaded, but the data file is held while writing: the commit fails,
    // and the changes wait for a later one.
    ASSERT_NE(open(), 0);
    DB_ALLOC(db_, "new", 10);
    holder = dos_fsopen("C:\\T.DB", "rb", SH_DENYRW);
    HANDLE data = 0;
    int code = vtl::support::run_guarded([&] { data = DB_GETDBFILE(db_); });
    EXPECT_EQ(data, 0);
    EXPECT_EQ(code, FILE_ERR_OPEN);
    EXPECT_FALSE(DB_COMMIT(db_));
    EXPECT_EQ(read_host("T.IDX"), index);
    dos_fclose(holder);
    EXPECT_TRUE(DB_COMMIT(db_));
    EXPECT_EQ(on_disk(), (Records{{0, 128, "rec"}, {128, 128, "new"}}));
}

TEST_F(SupportDatabase, HeldFilesStayOpenUntilTheDatabaseGoes) {
    ASSERT_NE(open(DB_HOLDFILES), 0);
    HANDLE data = 0, index = 0;
    DB_GETFILES(db_, &data, &index);
    EXPECT_NE(data, 0);
    EXPECT_NE(index, 0);
    DB_ALLOC(db_, "x", 1);
    EXPECT_TRUE(DB_COMMIT(db_));
    DB_GETFILES(db_, &data, &index);
    EXPECT_NE(data, 0) << "a commit does not close held files";
    close();
    EXPECT_EQ(read_host("T.IDX"), index_file(1, {{0, 128, "x"}}));
}

// Many operations in random order: lookups agree with a walk of the index
// in order, no two records share bytes, and what is committed is what is
// in memory.
TEST_F(SupportDatabase, LookupsAndBlocksStaySoundOverManyOperations) {
    ASSERT_NE(open(), 0);
    std::mt19937 rng(7);
    auto name = [&](unsigned n) { return (n % 2 ? "Rec" : "REC") + std::to_string(n); };
    for (int step = 0; step < 3000; ++step) {
        unsigned n = rng() % 400;
        switch (rng() % 6) {
            case 0:
            case 1: DB_ALLOC(db_, name(n).c_str(), static_cast<LONG>(rng() % 700)); break;
            case 2: vtl::support::allocate_fresh_block(db_, name(n).c_str(), static_cast<LONG>(rng() % 700)); break;
            case 3: DB_FREE(db_, name(n).c_str()); break;
            case 4: DB_RENAME(db_, name(n).c_str(), name(rng() % 400).c_str()); break;
            case 5: DB_COMMIT(db_); break;
        }
    }
    ASSERT_TRUE(DB_COMMIT(db_));
    HANDLE index = vtl::support::database_index(db_);
    std::vector<vtl::support::DbRecordInfo> entries;
    for (int i = 0; i < vtl::support::index_entry_count(index); ++i) {
        vtl::support::DbRecordInfo e;
        ASSERT_TRUE(vtl::support::index_entry(index, i, e));
        entries.push_back(e);
    }
    for (unsigned n = 0; n < 400; ++n) {
        LONG expected = -1;
        for (const auto& e : entries)
            if (e.name[0] && lstrcmpi(e.name, name(n).c_str()) == 0) {
                expected = e.position;
                break;
            }
        EXPECT_EQ(DB_GETPOS(db_, name(n).c_str(), nullptr), expected) << name(n);
    }
    std::vector<std::pair<LONG, LONG>> spans;
    for (const auto& e : entries)
        if (e.position >= 0 && e.size > 0) spans.push_back({e.position, e.position + e.size});
    std::sort(spans.begin(), spans.end());
    for (size_t k = 1; k < spans.size(); ++k) EXPECT_LE(spans[k - 1].second, spans[k].first) << "blocks overlap";
    Records disk = on_disk();
    ASSERT_EQ(disk.size(), entries.size());
    LONG end = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(disk[i], (IndexRecord{entries[i].position, entries[i].size, entries[i].name}));
        if (entries[i].position >= 0) end = std::max(end, entries[i].position + entries[i].size);
    }
    EXPECT_EQ(read_host("T.DB").size(), static_cast<size_t>(end));
}

}  // namespace
}  // namespace vtl::test
