// 8.3 validation, alias making and the assignment of short names within
// a directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dos/alias_table.h"
#include "dos/oem_text.h"
#include "dos/short_name.h"

namespace vtl::platform::dos {
namespace {

TEST(DosShortNames, ValidityFollowsEightDotThree) {
    const std::pair<const char*, bool> cases[] = {
        {"README.TXT", true},  {"readme.txt", true},    {"A", true},           {"$$TMP001", true},
        {"~VTL1A2B.TMP", true}, {"LONGNAME9.TXT", false}, {"NAME.TEXT", false}, {"MY FILE.TXT", false},
        {"A.B.C", false},      {".TXT", false},         {"NAME.", false},      {"A+B.TXT", false},
        {"A[1].TXT", false},   {"CON", false},          {"nul.txt", false},    {"COM1.DOC", false},
        {"CAF\x90.TXT", true},  // E acute of code page 437
        {"", false},
    };
    for (auto [name, valid] : cases) EXPECT_EQ(is_valid_short_name(name), valid) << name;
    std::string canonical;
    ASSERT_TRUE(canonical_short_name("readme.", canonical));
    EXPECT_EQ(canonical, "README");
    ASSERT_TRUE(canonical_short_name("caf\x82.txt", canonical));  // e acute becomes E acute
    EXPECT_EQ(canonical, "CAF\x90.TXT");
}

TEST(DosShortNames, AliasesTakeTheBasisAndATail) {
    const std::tuple<const char*, unsigned, const char*> cases[] = {
        {"Long File Name.txt", 1, "LONGFI~1.TXT"},
        {"my file[1].text", 1, "MYFILE~1.TEX"},
        {"archive.tar.gz", 2, "ARCHIV~2.GZ"},
        {".bashrc", 1, "BASHRC~1"},
        {"a+b=c;d", 1, "A_B_C_~1"},
        {"ABCDEFGH", 10, "ABCDE~10"},
        {"...", 1, "_~1"},
    };
    for (auto [name, n, alias] : cases) EXPECT_EQ(alias_with_tail(alias_basis(name), n), alias) << name;
}

std::vector<NamedEntry> entries(std::initializer_list<const char*> hosts) {
    std::vector<NamedEntry> out;
    for (const char* h : hosts) {
        NamedEntry e;
        e.host = h;
        e.exact = host_to_oem(h, e.oem);
        out.push_back(e);
    }
    return out;
}

TEST(DosShortNames, EveryEntryGetsAUniqueShortName) {
    // Sorted by host name, as a listing gives them.
    auto dir = entries({"Long File A.txt", "Long File B.txt", "README.TXT", "Readme.txt", "caf\xC3\xA9.txt",
                        "longfi~1.txt", "readme.txt", "\xCE\xB1\xCE\xB2.txt"});
    std::vector<std::string> s = assign_short_names(dir, {});
    EXPECT_EQ(s[2], "README.TXT");    // exactly its own upper case: keeps the name
    EXPECT_EQ(s[3], "README~1.TXT");  // the others that differ only in case get aliases
    EXPECT_EQ(s[6], "README~2.TXT");
    EXPECT_EQ(s[4], "CAF\x90.TXT");   // a character code page 437 has stays
    EXPECT_EQ(s[5], "LONGFI~1.TXT");  // a valid short name keeps it ...
    EXPECT_EQ(s[0], "LONGFI~2.TXT");  // ... and aliases go round it
    EXPECT_EQ(s[1], "LONGFI~3.TXT");
    EXPECT_EQ(s[7], "__~1.TXT");      // Greek letters have no place in a short name
    EXPECT_EQ(std::set<std::string>(s.begin(), s.end()).size(), s.size());
}

TEST(DosShortNames, NamesGivenBeforeStayWhenTheDirectoryChanges) {
    auto before = entries({"Long File Name.txt", "readme.txt"});
    std::vector<std::string> first = assign_short_names(before, {});
    // A new name that sorts first and shares the basis, and an exact
    // README.TXT, arrive: the old names keep theirs.
    auto after = entries({"Long File Apple.txt", "Long File Name.txt", "README.TXT", "readme.txt"});
    std::vector<std::string> s = assign_short_names(after, {"", first[0], "", first[1]});
    EXPECT_EQ(s[1], "LONGFI~1.TXT");
    EXPECT_EQ(s[3], "README.TXT");
    EXPECT_EQ(s[0], "LONGFI~2.TXT");
    EXPECT_EQ(s[2], "README~1.TXT");

    DirectoryRecord record{{{"Long File Name.txt", "LONGFI~1.TXT"}, {"na\xCC\x88ive", "NAIVE~1"}}, true, 1234567890123, 999};
    DirectoryRecord back = decode_directory_record(encode_directory_record(record));
    EXPECT_EQ(back.aliases, record.aliases);
    EXPECT_TRUE(back.plain);
    EXPECT_EQ(back.mtime_sec, record.mtime_sec);
    EXPECT_EQ(back.mtime_nsec, record.mtime_nsec);
    EXPECT_TRUE(decode_directory_record("garbage").aliases.empty());
}

// The plain definition: each entry in host order takes the lowest number
// whose alias no entry has yet.
std::vector<std::string> aliases_by_probing(const std::vector<NamedEntry>& dir, std::set<std::string> used) {
    std::vector<std::string> out;
    for (auto& e : dir) {
        AliasBasis basis = alias_basis(e.oem);
        for (unsigned n = 1;; ++n)
            if (std::string a = alias_with_tail(basis, n); used.insert(a).second) {
                out.push_back(a);
                break;
            }
    }
    return out;
}

TEST(DosShortNames, LargeDirectoriesGetTheAliasesOfThePlainSearch) {
    // Bases of every length that share their first characters, so that the
    // numbers of one run into those of another at ~10 and ~100; some short
    // names are already taken by files named like aliases.
    std::vector<std::string> hosts;
    for (int i = 0; i < 1500; ++i) hosts.push_back("IMG_" + std::to_string(10000 + i) + ".jpeg");
    for (int i = 0; i < 300; ++i) hosts.push_back("img_1" + std::to_string(i) + " copy.jpeg");
    for (int i = 0; i < 120; ++i) hosts.push_back("IMG" + std::to_string(i % 7) + " x" + std::to_string(i) + ".jpeg");
    for (const char* taken : {"IMG_10~1.JPE", "IMG_1~12.JPE", "IMG_~105.JPE", "IMG0~3.JPE"}) hosts.push_back(taken);
    std::sort(hosts.begin(), hosts.end());
    std::vector<NamedEntry> dir;
    std::set<std::string> natural;
    std::vector<NamedEntry> longs;
    for (auto& h : hosts) {
        NamedEntry e;
        e.host = h;
        e.exact = host_to_oem(h, e.oem);
        dir.push_back(e);
        if (std::string n = natural_short_name(e); !n.empty()) natural.insert(n);
        else longs.push_back(e);
    }
    std::vector<std::string> expected = aliases_by_probing(longs, natural);
    std::vector<std::string> got = assign_short_names(dir, {});
    std::vector<std::string> got_aliases;
    for (size_t i = 0; i < dir.size(); ++i)
        if (natural_short_name(dir[i]).empty()) got_aliases.push_back(got[i]);
    EXPECT_EQ(got_aliases, expected);
}

}  // namespace
}  // namespace vtl::platform::dos
