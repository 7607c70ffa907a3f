// The settings store's records: the bytes written, old and foreign
// records read, values clamped and cut, damaged records removed, and the
// stored record kept whole while a new one is written.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "support/strlist.h"
#include "support_database_fixture.h"

namespace vtl::test {
namespace {

using Texts = std::vector<std::string>;

// The block that kNotepadKeys describes. Its fields are string list handles of two bytes, found
// through the offsets in the table.
struct NotepadValues {
    HANDLE files;
    HANDLE directories;
};

// For a string list the range fields have another meaning: minimum is the longest item kept and
// maximum the number of items, here 20 items of up to 260 characters. The PARAM_END entry closes
// the table, which carries no count.
const PARAMKEY kNotepadKeys[] = {
    {.id = 1120, .minimum = 260, .maximum = 20, .type = PARAM_STRLIST, .offset = offsetof(NotepadValues, files), .size = 2},
    {.id = 1013, .minimum = 260, .maximum = 20, .type = PARAM_STRLIST, .offset = offsetof(NotepadValues, directories), .size = 2},
    {.type = PARAM_END},
};

// One field for each type of key under test. The guard byte follows the block directly, so a write
// even one byte too long changes it, and text has room for four characters and the terminator.
struct Values {
    WORD flag;
    WORD number;
    DWORD along;
    char text[5];
    BYTE block[4];
    BYTE guard;
    DWORD decimal;
    WORD sameIdFlag;
};

// Id 3 is used twice, as a long and as a flag, so an entry can only find its key when the type is
// compared too. The block key has no default, and the others that have one get it when the
// settings object is made.
const PARAMKEY kKeys[] = {
    {.id = 1, .def = {1}, .type = PARAM_FLAG, .offset = offsetof(Values, flag), .size = 2},
    {.id = 2, .def = {7}, .minimum = 1, .maximum = 50, .type = PARAM_NUMBER, .offset = offsetof(Values, number), .size = 2},
    {.id = 3, .def = {100}, .minimum = 10, .maximum = 2000, .type = PARAM_LONG, .offset = offsetof(Values, along), .size = 4},
    {.id = 4, .def = {.text = "dflt"}, .type = PARAM_TEXT, .offset = offsetof(Values, text), .size = 5},
    {.id = 5, .type = PARAM_BLOCK, .offset = offsetof(Values, block), .size = 4},
    {.id = 6, .def = {1234}, .type = PARAM_DECIMAL, .offset = offsetof(Values, decimal), .size = 4},
    {.id = 3, .type = PARAM_FLAG, .offset = offsetof(Values, sameIdFlag), .size = 2},
    {.type = PARAM_END},
};

// One entry of a hand-built record.
Bytes entry(unsigned id, int type, const Bytes& data, long long d = LLONG_MIN) {
    Bytes b;
    // An entry starts with the 32-bit size of its data, then comes the id. LLONG_MIN stands for
    // the true size; another value is written as it is, which lets a test claim a size that the
    // data does not have.
    put32(b, d == LLONG_MIN ? static_cast<long long>(data.size()) : d);
    put16(b, id);
    // A negative type leaves the field out, as in the old layout, which makes the entry header 6
    // bytes long and not 8.
    if (type >= 0) put16(b, static_cast<unsigned>(type));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}
Bytes u16(unsigned v) {
    Bytes b;
    put16(b, v);
    return b;
}
Bytes u32(long long v) {
    Bytes b;
    put32(b, v);
    return b;
}
// A stored text is a 16-bit length followed by the characters without a terminator, so "old" takes
// five bytes.
Bytes text_data(const std::string& t) {
    Bytes b = u16(static_cast<unsigned>(t.size()));
    b.insert(b.end(), t.begin(), t.end());
    return b;
}
// The header word holds the number of entries in its low bits, and bit 15 says that they carry
// types: 0x8004 announces four typed entries, 3 announces three without types. It is not checked
// against the list, so a test can pass a wrong count.
Bytes record(unsigned header, const std::vector<Bytes>& entries) {
    Bytes b = u16(header);
    for (const auto& e : entries) b.insert(b.end(), e.begin(), e.end());
    return b;
}

class SupportSettings : public SupportFilesTest {
protected:
    void TearDown() override {
        // The settings object was given the database handle, so it goes first, then the database,
        // then the files beneath them.
        if (settings_) PARAM_DESTROY(settings_);
        if (db_) DB_DESTROY(db_);
        SupportFilesTest::TearDown();
    }
    // A database holding one record "R" with the given contents in a block
    // of its size rounded up to 128 bytes.
    void store(const Bytes& contents, const std::string& name = "R") {
        // Rounds up to whole units of 128: a record of 37 bytes gives 164 / 128 = 1 unit, and the
        // rest of the block is filled with zeros.
        size_t size = (contents.size() + 127) / 128 * 128;
        Bytes data = contents;
        data.resize(size, 0);
        write_host("S.DB", data);
        // The index gets a single entry that places the record at position 0 with the rounded
        // size. Both files must be complete before the database is opened on them.
        write_host("S.IDX", index_file(1, {{0, static_cast<long long>(size), name}}));
        open_db();
    }
    void open_db() {
        // A settings object made earlier still refers to the database closed here. After this call
        // a test has to use make or PARAM_SETDB before it reads or writes settings again.
        if (db_) DB_DESTROY(db_);
        db_ = DB_CREATE("C:\\S.IDX", "C:\\S.DB", 0, 0);
    }
    HANDLE make(const PARAMKEY* keys, void* block, const char* section = "R", const char* prefix = nullptr) {
        // Only one settings object exists at a time. The caller's block is used in place, not
        // copied, so it has to outlive the work done through the object.
        if (settings_) PARAM_DESTROY(settings_);
        settings_ = PARAM_CREATE(db_, keys, block, section, prefix);
        return settings_;
    }
    Bytes stored_block(const char* name) {
        LONG size = 0;
        // The database gives the place and size, but the bytes come from the data file itself, so
        // the result shows what really reached the disk. A record that is not found gives an empty
        // result.
        LONG position = DB_GETPOS(db_, name, &size);
        if (position < 0) return {};
        Bytes data = read_host("S.DB");
        return Bytes(data.begin() + position, data.begin() + position + size);
    }
    static Texts texts(HANDLE list) {
        Texts out;
        for (LPSTR item = MSTR_FIRST(list); item; item = MSTR_NEXT(item)) out.push_back(item);
        return out;
    }
    HANDLE db_ = 0;
    HANDLE settings_ = 0;
};

TEST_F(SupportSettings, ARecordIsWrittenByteForByte) {
    open_db();
    NotepadValues v{};
    make(kNotepadKeys, &v, "Notepad", "DB");
    EXPECT_STREQ(PARAM_GETSECTION(settings_), "DB.Notepad");
    EXPECT_STREQ(PARAM_GETPREFIX(settings_), "DB");
    MSTR_ADD(v.files, "c:\\a.txt");
    MSTR_ADD(v.directories, "c:\\");
    EXPECT_EQ(PARAM_WRITE(settings_), 2);
    // The header 0x8002 means two typed entries. The first has 12 bytes of data, id 0x0460 = 1120
    // and type 5; its data is a count of 1, a length of 8 and the 8 characters, 2 + 2 + 8 = 12.
    // The second has 2 + 2 + 3 = 7 bytes and id 0x03F5 = 1013. In all, 2 + 8 + 12 + 8 + 7 = 37
    // bytes.
    const Bytes expected = {0x02, 0x80,
                            0x0C, 0x00, 0x00, 0x00, 0x60, 0x04, 0x05, 0x00,
                            0x01, 0x00, 0x08, 0x00, 'c', ':', '\\', 'a', '.', 't', 'x', 't',
                            0x07, 0x00, 0x00, 0x00, 0xF5, 0x03, 0x05, 0x00,
                            0x01, 0x00, 0x03, 0x00, 'c', ':', '\\'};
    Bytes block = stored_block("DB.Notepad");
    // The 37 bytes occupy a block of 128, and the index records the size of the block, not that of
    // the contents.
    ASSERT_EQ(block.size(), 128u);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 37), expected);
    EXPECT_EQ(index_records(read_host("S.IDX")), (std::vector<IndexRecord>{{0, 128, "DB.Notepad"}}));

    // Read back into fresh lists, which the defaults leave empty.
    NotepadValues back{};
    make(kNotepadKeys, &back, "Notepad", "DB");
    EXPECT_EQ(PARAM_READ(settings_), 2);
    EXPECT_EQ(texts(back.files), (Texts{"c:\\a.txt"}));
    EXPECT_EQ(texts(back.directories), (Texts{"c:\\"}));
}

TEST_F(SupportSettings, AnOldLayoutRecordIsReadByKeyIdAlone) {
    // Header bit 15 clear: no type fields.
    store(record(3, {entry(2, -1, u16(9)), entry(99, -1, Bytes(5, 0xEE)), entry(4, -1, text_data("old"))}));
    Values v{};
    make(kKeys, &v);
    // Three entries, two values: no key has id 99, so its five bytes are stepped over by their
    // size and the text after them is still found.
    EXPECT_EQ(PARAM_READ(settings_), 2);
    EXPECT_EQ(v.number, 9);
    EXPECT_STREQ(v.text, "old");
    EXPECT_EQ(v.flag, 1) << "a key without an entry keeps its default";
    EXPECT_EQ(v.decimal, 1234u);
}

TEST_F(SupportSettings, EntriesAreMatchedByIdAndTypeUnknownOnesSkipped) {
    store(record(0x8004, {entry(3, PARAM_FLAG, u16(1)), entry(3, PARAM_TEXT, text_data("skipped")),
                          entry(3, PARAM_LONG, u32(1500)), entry(6, PARAM_DECIMAL, u32(99))}));
    Values v{};
    make(kKeys, &v);
    // The text entry with id 3 fits neither key of that id and is not counted. The flag goes to
    // sameIdFlag and the long to along, although both share the number.
    EXPECT_EQ(PARAM_READ(settings_), 3);
    EXPECT_EQ(v.sameIdFlag, 1);
    EXPECT_EQ(v.along, 1500u);
    EXPECT_EQ(v.decimal, 99u);
}

TEST_F(SupportSettings, NumbersAndLongsAreClampedToTheirRange) {
    struct Case {
        unsigned number;
        long long along;
        WORD expected_number;
        DWORD expected_long;
    };
    // The cases lie below, above and inside the ranges 1 to 50 and 10 to 2000. A clamped value
    // still counts as read.
    const Case cases[] = {{0, 5, 1, 10}, {60, 5000, 50, 2000}, {20, 500, 20, 500}};
    for (const Case& c : cases) {
        store(record(0x8002, {entry(2, PARAM_NUMBER, u16(c.number)), entry(3, PARAM_LONG, u32(c.along))}));
        Values v{};
        make(kKeys, &v);
        EXPECT_EQ(PARAM_READ(settings_), 2);
        EXPECT_EQ(v.number, c.expected_number) << c.number;
        EXPECT_EQ(v.along, c.expected_long) << c.along;
    }
    // Without a range nothing is clamped.
    PARAMKEY open_keys[] = {kKeys[1], kKeys[2], {.type = PARAM_END}};
    // A minimum of 0xFFFF for a number, or -1 for a long, switches the range off. The maximum of
    // 50 is still in the copied key, yet 60 gets through.
    open_keys[0].minimum = 0xFFFF;
    open_keys[1].minimum = -1;
    store(record(0x8002, {entry(2, PARAM_NUMBER, u16(60)), entry(3, PARAM_LONG, u32(5))}));
    Values v{};
    make(open_keys, &v);
    EXPECT_EQ(PARAM_READ(settings_), 2);
    EXPECT_EQ(v.number, 60);
    EXPECT_EQ(v.along, 5u);
}

TEST_F(SupportSettings, StoredValuesLongerThanTheirKeyAreCutAndNothingIsWrittenPastThem) {
    store(record(0x8002, {entry(4, PARAM_TEXT, text_data("abcdefghij")),
                          entry(5, PARAM_BLOCK, Bytes{8, 0, 1, 2, 3, 4, 5, 6, 7, 8})}));
    Values v{};
    // Set before the read, since it sits right behind the four-byte block for which eight bytes
    // are stored.
    v.guard = 0x5A;
    make(kKeys, &v);
    EXPECT_EQ(PARAM_READ(settings_), 2);
    // Five bytes of room give four characters and the terminator. The block's own length word of 8
    // is likewise reduced to the four bytes of its field.
    EXPECT_STREQ(v.text, "abcd");
    EXPECT_EQ(Bytes(v.block, v.block + 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(v.guard, 0x5A);
}

TEST_F(SupportSettings, ADamagedRecordIsRemovedAndEveryKeyKeepsItsDefault) {
    // One character more than the 8000 the reader accepts.
    const Bytes long_text = text_data(std::string(8001, 'x'));
    // The first four cases begin with a valid number, so the damage is met after a good value has
    // been seen. In the fourth, the header 0x8014 announces 20 entries, whose headers alone need
    // 20 * 8 = 160 bytes, more than the 128 of the block.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"a text of 8001", record(0x8002, {entry(2, PARAM_NUMBER, u16(9)), entry(4, PARAM_TEXT, long_text)})},
        {"sizes beyond the block", record(0x8002, {entry(2, PARAM_NUMBER, u16(9)), entry(77, 0, Bytes{}, 500)})},
        {"a negative size", record(0x8002, {entry(2, PARAM_NUMBER, u16(9)), entry(77, 0, Bytes{}, -4)})},
        {"more entries than the block holds", record(0x8014, {entry(2, PARAM_NUMBER, u16(9))})},
        {"a value shorter than its type", record(0x8001, {entry(3, PARAM_LONG, u16(9))})},
        {"a text longer than its entry", record(0x8001, {entry(4, PARAM_TEXT, Bytes{9, 0, 'a'})})},
        {"a block, then damage", record(0x8002, {entry(5, PARAM_BLOCK, Bytes{4, 0, 1, 2, 3, 4}), entry(4, PARAM_TEXT, long_text)})},
    };
    for (const auto& [what, contents] : cases) {
        store(contents);
        Values v{};
        make(kKeys, &v);
        EXPECT_EQ(PARAM_READ(settings_), 0) << what;
        // The default is 7 and the stored number 9, so this fails if the values read before the
        // damage are kept.
        EXPECT_EQ(v.number, 7) << what;
        EXPECT_EQ(Bytes(v.block, v.block + 4), Bytes(4, 0)) << what << ": blocks, which have no default, are untouched";
        EXPECT_EQ(DB_GETPOS(db_, "R", nullptr), -1) << what;
        // Read from the file, not from the open database. The index entry stays in its place with
        // an empty name.
        EXPECT_EQ(index_records(read_host("S.IDX"))[0].name, "") << what << ": the removal is committed";
    }
    // A record that is merely missing is no damage.
    store(record(0, {}), "other");
    Values v{};
    make(kKeys, &v);
    // The result is 0 as for a damaged record, so only the lookup that follows shows that nothing
    // was removed: the unrelated record is still at position 0.
    EXPECT_EQ(PARAM_READ(settings_), 0);
    EXPECT_EQ(DB_GETPOS(db_, "other", nullptr), 0);
}

TEST_F(SupportSettings, WhatTheStoreWritesItReadsBack) {
    open_db();
    struct Big {
        char text[9000];
        HANDLE list;
    };
    const PARAMKEY keys[] = {
        {.id = 1, .type = PARAM_TEXT, .offset = offsetof(Big, text), .size = 9000},
        {.id = 2, .minimum = 9000, .maximum = 5, .type = PARAM_STRLIST, .offset = offsetof(Big, list), .size = 2},
        {.type = PARAM_END},
    };
    auto* v = new Big{};
    // The longest text the field holds; the last byte stays zero from the initialisation.
    std::memset(v->text, 'y', 8999);
    make(keys, v);
    // The item is shorter than the 9000 its key allows, so a cut to 8000 can only come from the
    // store's own limit.
    MSTR_ADD(v->list, std::string(8500, 'z').c_str());
    EXPECT_EQ(PARAM_WRITE(settings_), 2);
    auto* back = new Big{};
    make(keys, back);
    EXPECT_EQ(PARAM_READ(settings_), 2) << "texts and items are stored within the reader's limit";
    // If the full length had been written, the reader would take the record for damaged and remove
    // it, so the cut has to happen on writing.
    EXPECT_EQ(std::strlen(back->text), 8000u);
    EXPECT_EQ(std::strlen(MSTR_FIRST(back->list)), 8000u);
    // Destroyed while the struct it points into still exists. Clearing the member keeps TearDown
    // from destroying it a second time.
    PARAM_DESTROY(settings_);
    settings_ = 0;
    delete v;
    delete back;
}

TEST_F(SupportSettings, RecordNamesAreCutToWhatTheDatabaseStores) {
    open_db();
    Values v{};
    const std::string section(200, 's');
    make(kKeys, &v, section.c_str(), "APP");
    // The prefix, a dot and the section make 4 + 200 = 204 characters, of which the first 127
    // remain.
    EXPECT_EQ(std::string(PARAM_GETSECTION(settings_)), ("APP." + section).substr(0, 127));
    EXPECT_GT(PARAM_WRITE(settings_), 0);
    // Opens the database afresh, so the cut name has to match what the index file holds.
    open_db();
    make(kKeys, &v, section.c_str(), "APP");
    PARAM_SETDB(settings_, db_);
    EXPECT_GT(PARAM_READ(settings_), 0) << "the record is found again under the same name";
    make(kKeys, &v, "Plain");
    EXPECT_STREQ(PARAM_GETSECTION(settings_), "Plain");
    EXPECT_EQ(PARAM_GETPREFIX(settings_), nullptr);

    // Renaming moves the record, not the object; removing frees it.
    EXPECT_GT(PARAM_WRITE(settings_), 0);
    EXPECT_TRUE(PARAM_RENAMESECTION(settings_, "Renamed"));
    EXPECT_STREQ(PARAM_GETSECTION(settings_), "Plain");
    EXPECT_EQ(DB_GETPOS(db_, "Plain", nullptr), -1);
    EXPECT_GE(DB_GETPOS(db_, "Renamed", nullptr), 0);
    // The object still names "Plain" after the renaming, so it must be pointed at the new name
    // before PARAM_REMOVESECTION can find the record.
    PARAM_SETSECTION(settings_, "Renamed", nullptr);
    EXPECT_TRUE(PARAM_REMOVESECTION(settings_));
    EXPECT_EQ(DB_GETPOS(db_, "Renamed", nullptr), -1);
}

TEST_F(SupportSettings, ANewRecordGoesToItsOwnBlockAndAFailedWriteKeepsTheOldOne) {
    open_db();
    Values v{};
    make(kKeys, &v);
    v.number = 11;
    EXPECT_GT(PARAM_WRITE(settings_), 0);
    LONG first = DB_GETPOS(db_, "R", nullptr);
    v.number = 12;
    EXPECT_GT(PARAM_WRITE(settings_), 0);
    LONG second = DB_GETPOS(db_, "R", nullptr);
    // The old record stays intact until the new one is in place, so a write that fails halfway
    // loses nothing. The third write then returns to the first block, which became free once the
    // second was committed.
    EXPECT_NE(first, second) << "the committed record is not written over";
    v.number = 13;
    EXPECT_GT(PARAM_WRITE(settings_), 0);
    EXPECT_EQ(DB_GETPOS(db_, "R", nullptr), first) << "the old block is taken again after a commit";

    // Another program holds the data file: the write fails, the record
    // stays as it was.
    DOSFILE* holder = dos_fsopen("C:\\S.DB", "rb", SH_DENYRW);
    v.number = 14;
    EXPECT_EQ(PARAM_WRITE(settings_), 0);
    dos_fclose(holder);
    open_db();
    PARAM_SETDB(settings_, db_);
    EXPECT_GT(PARAM_READ(settings_), 0);
    // The field still held 14 from the failed write, so 13 can only come from the record on disk.
    EXPECT_EQ(v.number, 13);
}

TEST_F(SupportSettings, DefaultsClearingAndRebinding) {
    Values v{};
    make(kKeys, &v, nullptr);
    // The closing PARAM_END entry is not counted.
    EXPECT_EQ(PARAM_GETCOUNT(settings_), 7);
    EXPECT_EQ(v.flag, 1);
    EXPECT_STREQ(v.text, "dflt");
    EXPECT_EQ(PARAM_READ(settings_), 0) << "no section, no record";
    v.number = 30;
    // Clearing empties the text but leaves the number alone, and it does not bring the defaults
    // back.
    PARAM_CLEAR(settings_);
    EXPECT_STREQ(v.text, "");
    EXPECT_EQ(v.number, 30);
    // Resets only the key with id 2: the number returns to 7, while the text stays empty although
    // it has a default too.
    PARAM_SETDEFAULT(settings_, 2);
    EXPECT_EQ(v.number, 7);
    EXPECT_STREQ(v.text, "");

    // An object without a block of the caller's makes and owns one.
    make(kNotepadKeys, nullptr);
    EXPECT_EQ(PARAM_SETSTRUCT(settings_, nullptr), 2);
}

}  // namespace
}  // namespace vtl::test
