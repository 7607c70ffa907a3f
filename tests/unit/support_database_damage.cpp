// Damaged pairs as a disk or a person can leave them: the database keeps a
// copy of the files as they were before it changes a byte, reports the
// damage, reads every record whose bytes are whole, and writes nothing over
// a block that held a record.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "support/strlist.h"
#include "support_database_fixture.h"

namespace vtl::test {
namespace {

constexpr const char* kIndex = "C:\\T.IDX";
constexpr const char* kData = "C:\\T.DB";
constexpr int kRecords = 4;

struct Values {
    WORD flag;
    WORD number;
    DWORD version;
    char text[120];
    HANDLE items;
};

const PARAMKEY kKeys[] = {
    {.id = 1, .type = PARAM_FLAG, .offset = offsetof(Values, flag), .size = 2},
    {.id = 2, .minimum = 0xFFFF, .type = PARAM_NUMBER, .offset = offsetof(Values, number), .size = 2},
    {.id = 3, .minimum = -1, .maximum = -1, .type = PARAM_LONG, .offset = offsetof(Values, version), .size = 4},
    {.id = 4, .type = PARAM_TEXT, .offset = offsetof(Values, text), .size = 120},
    {.id = 5, .minimum = 100, .maximum = 20, .type = PARAM_STRLIST, .offset = offsetof(Values, items), .size = 2},
    {.type = PARAM_END},
};

std::string record_name(int k) { return "APP.RECORD" + std::to_string(k); }

void fill(Values& v, int k) {
    v.flag = 1;
    v.number = static_cast<WORD>(100 + k);
    v.version = 7000u + static_cast<DWORD>(k);
    std::string text = "record " + std::to_string(k) + std::string(static_cast<size_t>(k) * 30, '+');
    lstrcpyn(v.text, text.c_str(), sizeof v.text);
    MSTR_CLEAR(v.items);
    for (int n = 0; n <= k; ++n) MSTR_ADD(v.items, ("C:\\DOCS\\FILE" + std::to_string(n) + ".TXT").c_str());
}

class SupportDatabaseDamage : public SupportFilesTest {
protected:
    // The number of keys the record reads, and whether they are record k's.
    // (A settings object destroys the string lists of the block it binds.)
    int read(HANDLE db, const std::string& name, int k, bool& same) {
        values_ = Values{};
        HANDLE s = PARAM_CREATE(db, kKeys, &values_, name.c_str(), nullptr);
        int n = PARAM_READ(s);
        Values expected{};
        expected.items = MSTR_CREATE(nullptr);
        fill(expected, k);
        same = values_.flag == expected.flag && values_.number == expected.number &&
               values_.version == expected.version && std::string(values_.text) == expected.text &&
               MSTR_GETCOUNT(values_.items) == MSTR_GETCOUNT(expected.items) &&
               MSTR_COMPARE(values_.items, expected.items, TRUE);
        MSTR_DESTROY(expected.items);
        PARAM_DESTROY(s);
        return n;
    }
    void write(HANDLE db, const std::string& name, int k) {
        values_ = Values{};
        HANDLE s = PARAM_CREATE(db, kKeys, &values_, name.c_str(), nullptr);
        fill(values_, k);
        ASSERT_EQ(PARAM_WRITE(s), 5);
        PARAM_DESTROY(s);
    }
    // A sound pair of four records, their blocks one after another.
    void build_sound_pair() {
        HANDLE db = DB_CREATE(kIndex, kData, 0, 0);
        for (int k = 0; k < kRecords; ++k) write(db, record_name(k), k);
        DB_DESTROY(db);
        index_ = read_host("T.IDX");
        data_ = read_host("T.DB");
    }
    Values values_{};
    Bytes index_, data_;
};

TEST_F(SupportDatabaseDamage, DamagedPairsAreCopiedReportedAndEveryWholeRecordIsKept) {
    build_sound_pair();
    std::vector<IndexRecord> records = index_records(index_);
    ASSERT_EQ(records.size(), 4u);
    const IndexRecord& last = records.back();
    ASSERT_EQ(last.position + last.size, static_cast<std::int64_t>(data_.size()));
    std::string long_name(128, 'N');

    struct Case {
        const char* what;
        Bytes index;
        bool data_present;
        Bytes data;
        std::vector<int> whole;   // records whose bytes are whole
        std::vector<int> torn;    // records that must read as damaged
        std::string renamed;      // record 1's name, when damage changed it
    };
    auto cut = [](const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(n)); };
    Bytes big_count = index_;
    big_count[0] = big_count[1] = 0xFF;
    Bytes no_nul = index_;
    std::copy(long_name.begin(), long_name.end(), no_nul.begin() + 2 + 136 + 8);
    const Case cases[] = {
        {"index cut at 1 byte", cut(index_, 1), true, data_, {}, {}, ""},
        {"index cut at 2 bytes", cut(index_, 2), true, data_, {}, {}, ""},
        {"index cut at 100 bytes", cut(index_, 100), true, data_, {0}, {}, ""},
        {"index cut at 137 bytes", cut(index_, 137), true, data_, {0}, {}, ""},
        {"count 65535 over four records", big_count, true, data_, {0, 1, 2, 3}, {}, ""},
        {"data file missing", index_, false, {}, {}, {0, 1, 2, 3}, ""},
        {"data file cut inside a record", index_, true, cut(data_, static_cast<size_t>(last.position) + 40), {0, 1, 2}, {3}, ""},
        {"data file cut inside an entry's header", index_, true, cut(data_, static_cast<size_t>(last.position) + 5),
         {0, 1, 2}, {3}, ""},
        {"a name without its terminator", no_nul, true, data_, {0, 2, 3}, {}, long_name.substr(0, 127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(host_path("DAMAGED"));
        std::filesystem::remove(host_path("T.DB"));
        write_host("T.IDX", c.index);
        if (c.data_present) write_host("T.DB", c.data);
        HANDLE db = DB_CREATE(kIndex, kData, 0, 0);
        ASSERT_NE(db, 0);
        char folder[261] = "";
        EXPECT_EQ(DB_GETDAMAGE(db, folder, sizeof folder), DB_DAMAGE_REPAIRED);
        EXPECT_STREQ(folder, "C:\\DAMAGED\\1");
        EXPECT_EQ(read_host("DAMAGED/1/T.IDX"), c.index);
        EXPECT_EQ(host_exists("DAMAGED/1/T.DB"), c.data_present);
        if (c.data_present) {
            EXPECT_EQ(read_host("DAMAGED/1/T.DB"), c.data);
        }

        // A new record goes after every byte that may have held one.
        write(db, "APP.NEW", 9);
        Bytes now = read_host("T.DB");
        ASSERT_GE(now.size(), c.data.size());
        EXPECT_TRUE(std::equal(c.data.begin(), c.data.end(), now.begin())) << "a block that held a record was written";

        for (int k : c.whole) {
            bool same = false;
            std::string name = k == 1 && !c.renamed.empty() ? c.renamed : record_name(k);
            EXPECT_EQ(read(db, name, k, same), 5) << "record " << k;
            EXPECT_TRUE(same) << "record " << k;
        }
        for (int k : c.torn) {
            bool same = false;
            EXPECT_EQ(read(db, record_name(k), k, same), 0) << "record " << k;
        }
        bool same = false;
        EXPECT_EQ(read(db, "APP.NEW", 9, same), 5);
        EXPECT_TRUE(same);
        // A torn record is removed after a second copy, since the files
        // changed (the new record) after the first; without one, the first
        // copy served every change.
        EXPECT_EQ(host_exists("DAMAGED/2"), !c.torn.empty() && c.data_present);
        DB_DESTROY(db);

        // The repaired pair opens as a sound one.
        db = DB_CREATE(kIndex, kData, 0, 0);
        EXPECT_EQ(DB_GETDAMAGE(db, nullptr, 0), 0);
        DB_DESTROY(db);
    }
}

TEST_F(SupportDatabaseDamage, ABlockLargerThanItsEntriesIsSound) {
    build_sound_pair();
    // Record 1's block made 512 bytes long, the bytes after its entries
    // left as a larger record had them.
    std::vector<IndexRecord> records = index_records(index_);
    Bytes index;
    put16(index, kRecords + 1);
    LONG end = static_cast<LONG>(data_.size());
    for (int k = 0; k < kRecords; ++k) {
        IndexRecord r = records[static_cast<size_t>(k)];
        if (k == 1) r = {end, 512, r.name};
        Bytes one = index_file(1, {r});
        index.insert(index.end(), one.begin() + 2, one.end());
    }
    Bytes one = index_file(1, {{records[1].position, records[1].size, ""}});
    index.insert(index.end(), one.begin() + 2, one.end());
    Bytes data = data_;
    data.insert(data.end(), data_.begin() + records[1].position, data_.begin() + records[1].position + records[1].size);
    data.resize(data.size() + 512 - static_cast<size_t>(records[1].size), 0xEE);
    write_host("T.IDX", index);
    write_host("T.DB", data);

    HANDLE db = DB_CREATE(kIndex, kData, 0, 0);
    bool same = false;
    EXPECT_EQ(read(db, record_name(1), 1, same), 5);
    EXPECT_TRUE(same);
    EXPECT_EQ(DB_GETDAMAGE(db, nullptr, 0), 0);
    EXPECT_FALSE(host_exists("DAMAGED"));
    DB_DESTROY(db);
}

TEST_F(SupportDatabaseDamage, WithoutRoomForTheCopiesTheFilesStayAsTheyWere) {
    build_sound_pair();
    Bytes cut_index(index_.begin(), index_.begin() + 100);
    write_host("T.IDX", cut_index);
    // A file where the folder of copies would go.
    write_host("DAMAGED", std::string("in the way"));
    HANDLE db = DB_CREATE(kIndex, kData, 0, 0);
    ASSERT_NE(db, 0);
    EXPECT_EQ(DB_GETDAMAGE(db, nullptr, 0), DB_DAMAGE_READONLY);
    bool same = false;
    EXPECT_EQ(read(db, record_name(0), 0, same), 5);
    EXPECT_TRUE(same);
    values_ = Values{};
    HANDLE s = PARAM_CREATE(db, kKeys, &values_, "APP.NEW", nullptr);
    EXPECT_EQ(PARAM_WRITE(s), 0);
    PARAM_DESTROY(s);
    EXPECT_FALSE(DB_COMMIT(db));
    DB_DESTROY(db);
    EXPECT_EQ(read_host("T.IDX"), cut_index);
    EXPECT_EQ(read_host("T.DB"), data_);
}

}  // namespace
}  // namespace vtl::test
