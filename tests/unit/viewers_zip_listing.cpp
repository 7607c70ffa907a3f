// The archive viewer's listing over archives made with Debian's zip and
// damaged copies of them: names in archive order, in ANSI and lower case,
// as far as the damage lets them be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/zip_writer.h"
#include "viewers/lookarc/zip_listing.h"

namespace {

using vtl::viewers::ArchiveBytes;
using vtl::viewers::list_zip_names;

// An archive in memory; with a short read limit every read returns at
// most that many bytes, as a read close to a damaged end may.
class MemoryArchive : public ArchiveBytes {
public:
    explicit MemoryArchive(std::string bytes, int read_limit = 1 << 30) : bytes_(std::move(bytes)), limit_(read_limit) {}
    std::int64_t size() override { return static_cast<std::int64_t>(bytes_.size()); }
    int read_at(std::int64_t offset, void* buffer, int count) override {
        if (offset < 0 || offset >= size()) return 0;
        int n = static_cast<int>(std::min<std::int64_t>({count, size() - offset, limit_}));
        std::memcpy(buffer, bytes_.data() + offset, static_cast<size_t>(n));
        return n;
    }

private:
    std::string bytes_;
    int limit_;
};

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VTL_SOURCE_DIR) + "/tests/data/zip/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> names_of(ArchiveBytes& archive) {
    std::vector<std::string> names;
    long listed = list_zip_names(archive, [&](const char* name, int length) {
        names.emplace_back(name, static_cast<size_t>(length));
        return true;
    });
    EXPECT_EQ(listed, static_cast<long>(names.size()));
    return names;
}

std::vector<std::string> names_of(std::string bytes) {
    MemoryArchive archive(std::move(bytes));
    return names_of(archive);
}

const std::vector<std::string> kThree = {"docs/readme.txt", "docs/sub/notes.txt", "letter.doc"};

TEST(ZipListing, ArchivesOfDebiansZipListAsZipinfoDoesLowerCased) {
    struct Case {
        const char* file;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"three.zip", kThree},
        {"mixed.zip", {"docs/", "docs/readme.txt", "docs/sub/", "docs/sub/notes.txt", "letter.doc"}},
        {"pipe.zip", kThree},
        {"stdin.zip", {"-"}},
        {"sfx.zip", kThree},
        // ZIP64 end records, as zip wrote them and with the end record's
        // own fields given up to them; before that, a prefix.
        {"zip64.zip", kThree},
        {"zip64-only.zip", kThree},
        {"sfx64.zip", kThree},
        {"sfx64-only.zip", kThree},
        // Code page 437: 0x82 e acute, 0x81 u diaeresis; its box lines have
        // no ANSI form.
        {"oem.zip", {"caf\xe9 ??.txt", "\xfc" "ber.txt"}},
        // UTF-8 by flag bit 11 or by a Unicode path field; the CJK name has
        // no ANSI form.
        {"utf8-flag.zip", {"\xfc" "ber.txt", "na\xefve \x80.txt", "??.txt"}},
        {"utf8-field.zip", {"\xfc" "ber.txt", "na\xefve \x80.txt", "??.txt"}},
        // UTF-8 bytes that do not say so are read as OEM.
        {"utf8-raw.zip", {"?\xa3" "ber.txt", "na?\xbbve ?\xe9\xbc.txt", "\xb5\xf9\xf1\xb5\xa3\xbc.txt"}},
    };
    for (const Case& c : cases) EXPECT_EQ(names_of(fixture(c.file)), c.names) << c.file;
}

TEST(ZipListing, DamagedArchivesListWhatCanBeReadAndNothingMore) {
    struct Case {
        const char* file;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // Without an end record the local headers are walked.
        {"cut-directory.zip", kThree},
        {"name-past-end.zip", {"docs/readme.txt"}},
        // A directory neither where it says nor where its size puts it.
        {"offset-outside.zip", kThree},
        {"offset-back.zip", kThree},
        {"count-high.zip", kThree},
        {"count-low.zip", kThree},
        // Local headers whose next header would lie past the end or before
        // the current one.
        {"local-outside.zip", {"docs/readme.txt"}},
        {"local-back.zip", {"-"}},
    };
    for (const Case& c : cases) EXPECT_EQ(names_of(fixture(c.file)), c.names) << c.file;

    std::string three = fixture("three.zip");
    EXPECT_EQ(names_of(three.substr(0, 40)), std::vector<std::string>{"docs/readm"})
        << "a name is taken only from the bytes there are";
    EXPECT_TRUE(names_of("").empty());
    EXPECT_TRUE(names_of("This is no archive at all, just some text that is long enough.").empty());
    EXPECT_TRUE(names_of(vtl::test::make_zip({})).empty()) << "an archive of no entries";
}

TEST(ZipListing, ShortReadsAndLongOrHostileNamesAreSafe) {
    MemoryArchive trickle(fixture("mixed.zip"), 7);
    EXPECT_TRUE(names_of(trickle).empty()) << "a read that comes back short is not trusted";

    std::string long_name(300, 'N');
    std::string line_break = "one\ntwo\x01.txt";
    EXPECT_EQ(names_of(vtl::test::make_zip({long_name, line_break})),
              (std::vector<std::string>{std::string(260, 'n'), "one?two?.txt"}));
}

TEST(ZipListing, TheListingStopsWhenTheReceiverHasEnough) {
    MemoryArchive archive(fixture("three.zip"));
    std::vector<std::string> names;
    long listed = list_zip_names(archive, [&](const char* name, int length) {
        names.emplace_back(name, static_cast<size_t>(length));
        return names.size() < 2;
    });
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(names.size(), 2u);
}

}  // namespace
