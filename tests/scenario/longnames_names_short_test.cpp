// Short names of the long-name library: the long-name test, short names
// made from long ones (with and without the system's long-name support)
// and names made unique within their directory.
#include <chrono>
#include <cstring>

#include "longnames/lfn.h"
#include "longnames_fixture.h"

namespace vtl::test {
namespace {


class LongNamesShort : public LongNamesTest {
protected:
    // LFN_FINDUNIQUE on path in the application's task: its result and
    // what the buffer holds afterwards.
    std::pair<BOOL, std::string> unique(const std::string& path) {
        auto find_unique = module_export<decltype(&LFN_FINDUNIQUE)>("VTLLFN", "LFN_FINDUNIQUE");
        char buffer[300];
        std::strcpy(buffer, path.c_str());
        BOOL result = 0;
        in_app([&] { result = find_unique(buffer); });
        return {result, buffer};
    }
};

TEST_F(LongNamesShort, LongNameTestLooksAtTheFileNameOnly) {
    start();
    auto is_long = module_export<decltype(&LFN_ISLONGNAME)>("VTLLFN", "LFN_ISLONGNAME");
    struct Case {
        const char* path;
        BOOL expected;
    } cases[] = {
        {"a.b.c.d", 1},          // two dots before the last one
        {"a.b.txt", 0},          // one dot before the last one
        {"my file.txt", 1},      // a space in the base
        {"REPORT.T T", 1},       // a space in the extension
        {"ABCDEFGHI.TXT", 1},    // a 9-character base
        {"ABCDEFGH.TXT", 0},
        {"NOTES.TEXT", 1},       // a 4-character extension
        {"README", 0},
        {"", 0},
        {"C:\\Long Folder\\NOTES.TXT", 0},  // only the last part counts
        {"C:\\DOCS\\Report for May.doc", 1},
        {"C:/DOCS/a.b.c.d", 1},
        {"C:a.b.c.d", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(is_long(c.path), c.expected) << c.path;
}

TEST_F(LongNamesShort, UniqueNameReplacesTheEndOfTheBaseByACountedTail) {
    put_host_file("U/ABCDEF~1.TXT");
    std::filesystem::create_directories(host_path("U/ABCDEF~2.TXT"));  // directories count
    start();
    EXPECT_EQ(unique("C:\\U\\ABCDEFGH.TXT"), std::make_pair(1, std::string("C:\\U\\ABCDEF~3.TXT")));
    for (int i = 3; i <= 9; ++i) put_host_file("U/ABCDEF~" + std::to_string(i) + ".TXT");
    EXPECT_EQ(unique("C:\\U\\ABCDEFGH.TXT"), std::make_pair(1, std::string("C:\\U\\ABCDE~10.TXT")));
    EXPECT_EQ(unique("C:\\U\\OTHER.TXT"), std::make_pair(1, std::string("C:\\U\\OTHER~1.TXT")));
}

TEST_F(LongNamesShort, UniqueNameCountsHiddenFilesAsTaken) {
    // A name that only a hidden file has is not free: a file saved under it
    // would replace the hidden one.
    put_host_file("U/SECRET~1.TXT");
    start();
    in_app([] { ASSERT_EQ(_dos_setfileattr("C:\\U\\SECRET~1.TXT", _A_HIDDEN), 0u); });
    EXPECT_EQ(unique("C:\\U\\SECRET.TXT").second, "C:\\U\\SECRET~2.TXT");
}

TEST_F(LongNamesShort, UniqueNameOfShortEmptyAndBareNames) {
    put_host_file("DATA/X");
    start();
    in_app([] { ASSERT_EQ(_dos_chdir("\\DATA"), 0u); });
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\DATA\\AB", "C:\\DATA\\AB~1"},       // the tail is appended to a short base
        {"C:\\DATA\\.TXT", "C:\\DATA\\~1.TXT"},   // an empty base
        {"NAME.TXT", "NAME~1.TXT"},               // no directory part: the current directory
        {"C:X", "C:X~1"},                         // only a drive
        {"C:\\DATA\\A.B.C.TXT", "C:\\DATA\\A.B.C~1.TXT"},
    };
    for (const Case& c : cases) EXPECT_EQ(unique(c.path), std::make_pair(1, std::string(c.expected))) << c.path;
    // A candidate longer than a path may be is not made: the buffer stays.
    std::string deep = "C:\\" + std::string(252, 'D') + "\\ABCD";  // 260 characters
    EXPECT_EQ(unique(deep).first, 0);
    EXPECT_EQ(unique(deep).second, deep);
}

TEST_F(LongNamesShort, UniqueNameGivesUpWhenEveryCandidateIsTaken) {
    // A pattern matches every name of the directory, so each candidate is
    // found: the search ends at its bound and reports failure.
    put_host_file("ALL/ANY.TXT");
    start();
    auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(unique("C:\\ALL\\*.TXT"), std::make_pair(0, std::string("C:\\ALL\\*.TXT")));
    RecordProperty("seconds", std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count()));
}

TEST_F(LongNamesShort, WithoutLongNameSupportShortNamesAreFilteredAndMadeUnique) {
    put_host_file("DOCS/README.TXT");
    start();
    auto find_short = lfn.findShort;
    std::string first, second, plain;
    in_app([&] { first = find_short("C:\\DOCS\\my file[1].text"); });
    EXPECT_EQ(first, "C:\\DOCS\\myfile~1.tex");
    put_host_file("DOCS/MYFILE~1.TEX");
    in_app([&] {
        second = find_short("C:\\DOCS\\my file[1].text");
        // Not a long name: filtered only, with its case; no tail.
        plain = find_short("C:\\DOCS\\a+b=c.t;x");
    });
    EXPECT_EQ(second, "C:\\DOCS\\myfile~2.tex");
    EXPECT_EQ(plain, "C:\\DOCS\\a_b_c.t_x");
}

TEST_F(LongNamesShort, WithLongNameSupportTheSystemMakesTheBase) {
    put_host_file("DOCS/README.TXT");
    start(kWin95);
    auto create_short = module_export<decltype(&LFN_CREATESHORTNAME)>("VTLLFN", "LFN_CREATESHORTNAME");
    struct Case {
        std::string name;
        const char* expected;
    } cases[] = {
        {"Report for May", "REPORTFO"},
        {"my.file.name", "MYFILENA"},  // every dot goes before the system sees it
        {"ab", "AB"},
        {std::string(700, 'q'), "QQQQQQQQ"},  // longer than the work buffer
    };
    for (const Case& c : cases) {
        char out[13];
        std::memset(out, '#', sizeof out);
        BOOL result = 0;
        in_app([&] { result = create_short(c.name.c_str(), out); });
        EXPECT_EQ(result, 1);
        EXPECT_STREQ(out, c.expected) << c.name.substr(0, 20);
    }
    std::string shortened;
    in_app([&] { shortened = lfn.findShort("C:\\DOCS\\Report for May.text"); });
    EXPECT_EQ(shortened, "C:\\DOCS\\REPORT~1.tex");
}

}  // namespace
}  // namespace vtl::test
