// The string-list file form: a stored format, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/strlist.h"
#include "support_fixture.h"

namespace {

using Bytes = std::vector<BYTE>;
using vtl::support::ByteSink;
using vtl::support::ByteSource;

// Collects written blocks in memory, so that a list's stored form can be compared byte for byte.
// The sink accepts each block and reports success. Its bytes can feed a MemorySource, which the
// tests use to read the form back, whole or cut short.
struct MemorySink final : ByteSink {
    Bytes bytes;
    bool write(const void* data, WORD size) override {
        auto* b = static_cast<const BYTE*>(data);
        bytes.insert(bytes.end(), b, b + size);
        return true;
    }
};

// Holds a reference to the bytes, not a copy, so they must outlive the source.
struct MemorySource final : ByteSource {
    const Bytes& bytes;
    size_t pos = 0;
    explicit MemorySource(const Bytes& b) : bytes(b) {}
    WORD read(void* data, WORD size) override {
        // At the end of the data the read is short and returns the smaller count, down to 0, as a
        // truncated file would.
        size_t n = std::min<size_t>(size, bytes.size() - pos);
        std::copy_n(bytes.begin() + static_cast<long>(pos), n, static_cast<BYTE*>(data));
        pos += n;
        return static_cast<WORD>(n);
    }
};

// Three texts, one of them empty and one with an accented letter.
const Bytes kForm = {
    0x01, 0x00, 0x00, 0x00,                                            // version 1
    0x03, 0x00,                                                        // 3 items
    0x0A, 0x00, 'R', 'e', 'a', 'd', 'm', 'e', '.', 't', 'x', 't',      // "Readme.txt"
    0x00, 0x00,                                                        // ""
    0x02, 0x00, 0xE4, 'b',                                             // "\xe4b"
};

class SupportStringListForm : public vtl::test::SupportTest {
protected:
    static std::vector<std::string> texts(HANDLE h) {
        std::vector<std::string> out;
        for (LPSTR item = MSTR_FIRST(h); item; item = MSTR_NEXT(item)) out.push_back(item);
        return out;
    }
};

TEST_F(SupportStringListForm, IsWrittenByteForByteAndReadBackTheSame) {
    HANDLE h = MSTR_CREATE("Readme.txt");
    // The data word is set to a nonzero value to show that it leaves no trace in the form.
    MSTR_SETDATA(MSTR_ADD(h, ""), 77);
    MSTR_ADD(h, "\xe4" "b");
    MemorySink written;
    vtl::support::write_string_list_form(h, written);
    // The form is 24 bytes: 4 for the version, 2 for the count, then for each text a 2-byte length
    // and its characters without a terminator, 12 + 2 + 4.
    EXPECT_EQ(written.bytes, kForm);

    // Reading appends to what the list holds; data words are not stored.
    HANDLE read = MSTR_CREATE("kept");
    MemorySource source(written.bytes);
    vtl::support::read_string_list_form(read, source);
    EXPECT_EQ(texts(read), (std::vector<std::string>{"kept", "Readme.txt", "", "\xe4" "b"}));
    for (LPSTR item = MSTR_FIRST(read); item; item = MSTR_NEXT(item)) EXPECT_EQ(MSTR_GETDATA(item), 0);

    // Without the item it held before, the list must write the same form again.
    MSTR_DELETEAT(read, 0);
    MemorySink again;
    vtl::support::write_string_list_form(read, again);
    EXPECT_EQ(again.bytes, kForm);
    MSTR_DESTROY(h);
    MSTR_DESTROY(read);
}

TEST_F(SupportStringListForm, ALaterVersionOrATruncatedFormAddsOnlyWhatIsWhole) {
    struct Case {
        Bytes bytes;
        std::vector<std::string> texts;
    } cases[] = {
        {{0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 'x'}, {}},
        {{0x00, 0x00, 0x00, 0x80, 0x01, 0x00, 0x01, 0x00, 'x'}, {}},
        {{0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 'x'}, {"x"}},
        {Bytes(kForm.begin(), kForm.end() - 1), {"Readme.txt", ""}},
        {Bytes(kForm.begin(), kForm.begin() + 7), {}},
        {{0x01, 0x00}, {}},
    };
    // The second version has its top bit set, so it counts as later than 1 only in an unsigned
    // comparison; version 0 is still read. Without its last byte, kForm loses its third text but
    // keeps the two before it. Its first 7 bytes end inside the first length, so nothing is added.
    for (const auto& c : cases) {
        HANDLE h = MSTR_CREATE(nullptr);
        MemorySource source(c.bytes);
        vtl::support::read_string_list_form(h, source);
        EXPECT_EQ(texts(h), c.texts) << c.bytes.size();
        MSTR_DESTROY(h);
    }
}

TEST_F(SupportStringListForm, AnEmptyListIsVersionAndCountOnly) {
    HANDLE h = MSTR_CREATE(nullptr);
    MemorySink written;
    vtl::support::write_string_list_form(h, written);
    // A count of 0 is written out, so even an empty list takes 6 bytes.
    EXPECT_EQ(written.bytes, (Bytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
    MSTR_DESTROY(h);
}

}  // namespace
