// The finder's found list as data: the text search over a file's bytes,
// the item stamps, and the found-list file written and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/found_list.h"
#include "core/line_search.h"

namespace {

using vtl::core::FoundFile;
using vtl::core::FoundLine;
using vtl::core::ItemStamp;
using vtl::core::LineSearch;

std::vector<std::pair<DWORD, std::string>> found(const std::vector<std::string>& texts, bool caseSensitive,
                                                  const std::string& contents) {
    std::vector<std::pair<DWORD, std::string>> out;
    for (const FoundLine& line : LineSearch(texts, caseSensitive).search(contents)) out.emplace_back(line.number, line.text);
    return out;
}

TEST(CoreLineSearch, EveryTextIsTriedOnEveryLineAndALineIsListedOnce) {
    using L = std::vector<std::pair<DWORD, std::string>>;
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        bool caseSensitive;
        std::string contents;
        L lines;
    };
    const Case cases[] = {
        {"a short text beside a longer one", {"alpha", "b"}, false, "x\r\ny\r\nb\r\nalphabet\r\n", L{{3, "b"}, {4, "alphabet"}}},
        {"case folded", {"Alpha"}, false, "ALPHA\nalpha\nAlpha\nbeta\n", L{{1, "ALPHA"}, {2, "alpha"}, {3, "Alpha"}}},
        {"case kept", {"Alpha"}, true, "ALPHA\nalpha\nAlpha\n", L{{3, "Alpha"}}},
        {"last line without line feed", {"end"}, false, "one\nthe end", L{{2, "the end"}}},
        {"white space round the line removed", {"x"}, false, "\t  a x b  \r\n", L{{1, "a x b"}}},
        {"a line is cut at a NUL byte", {"b"}, false, std::string("a\0b\nab\n", 7), L{{2, "ab"}}},
        {"long lines are whole lines", {"needle"}, false, std::string(70000, 'x') + "needle\nneedle\n",
         L{{1, std::string(70000, 'x') + "needle"}, {2, "needle"}}},
        {"a CR alone ends no line", {"b"}, false, "a\rb\n", L{{1, "a\rb"}}},
        {"no texts", {""}, false, "anything\n", L{}},
        {"accented letters fold in code page 1252", {"\xe9t\xe9"}, false, "\xc9T\xc9\n", L{{1, "\xc9T\xc9"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(found(c.texts, c.caseSensitive, c.contents), c.lines);
    }
}

TEST(CoreLineSearch, ACancelKeepsTheLinesFoundBeforeIt) {
    std::string contents;
    for (int i = 1; i <= 100; ++i) contents += "hit\n";
    auto lines = LineSearch({"hit"}, false).search(contents, [](DWORD line) { return line < 30; }, 10);
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines.back().number, 29u);
}

TEST(CoreFoundItems, TheStampEndsThePathWhateverThePathHolds) {
    struct Case {
        const char* item;
        bool ok;
        const char* path;
        unsigned time, date, size;
    };
    const Case cases[] = {
        {"c:\\docs\\a.txt\t(100 200 300)", true, "c:\\docs\\a.txt", 100, 200, 300},
        {"c:\\my docs\\letter (draft).txt\t(1 2 3)", true, "c:\\my docs\\letter (draft).txt", 1, 2, 3},
        {"c:\\a.txt   (65535 65535 4294967295)  ", true, "c:\\a.txt", 65535, 65535, 4294967295u},
        {"c:\\a.txt\t(65536 1 1)", false, "", 0, 0, 0},
        {"c:\\a.txt\t(1 2 4294967296)", false, "", 0, 0, 0},
        {"c:\\a.txt\t(1 2)", false, "", 0, 0, 0},
        {"c:\\a.txt\t(1  2 3)", false, "", 0, 0, 0},
        {"c:\\a.txt\t(1 x 3)", false, "", 0, 0, 0},
        {"c:\\a.txt(1 2 3)", false, "", 0, 0, 0},
        {"\t(1 2 3)", false, "", 0, 0, 0},
        {"c:\\a.txt", false, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ItemStamp stamp;
        ASSERT_EQ(vtl::core::parse_item_stamp(c.item, stamp), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(stamp.path, c.path);
        EXPECT_EQ(stamp.time, c.time);
        EXPECT_EQ(stamp.date, c.date);
        EXPECT_EQ(stamp.size, c.size);
        EXPECT_EQ(vtl::core::item_path(c.item), c.path);
    }
    EXPECT_EQ(vtl::core::make_item_text("C:\\Docs\\Letter.TXT", 1, 2, 3), "c:\\docs\\letter.txt\t(1 2 3)");
}

const char kHeader[] =
    ";\n; WARNING:\n;\n; DO NOT modify this file's structure.\n; Only text appearing after the \"nn...:\" can be "
    "changed.\n;\n; To replace the modified lines...\n;     1. Save this file\n;     2. Select Find from the main "
    "popup menu\n;     3. Select Replace\n;\n";

TEST(CoreFoundListFile, TheFinderWritesTheFileAsMadeByHand) {
    std::vector<FoundFile> files = {
        {"c:\\docs\\notes.txt\t(100 200 300)", true, {{4, "alphabet"}, {12, "an alpha"}, {12345, "far down"}}},
        {"c:\\docs\\empty.txt\t(1 2 3)", false, {}},
        {"c:\\src\\main.c\t(5 6 7)", true, {{123456789, "alpha();"}}},
    };
    const std::string expected =
        ";\r\n; WARNING:\r\n;\r\n; DO NOT modify this file's structure.\r\n; Only text appearing after the "
        "\"nn...:\" can be changed.\r\n;\r\n; To replace the modified lines...\r\n;     1. Save this file\r\n;     "
        "2. Select Find from the main popup menu\r\n;     3. Select Replace\r\n;\r\n"
        "File: c:\\docs\\NOTES.TXT\t(100 200 300)\r\n"
        "4......:alphabet\r\n"
        "12.....:an alpha\r\n"
        "12345..:far down\r\n"
        "\r\n"
        "File: c:\\src\\MAIN.C\t(5 6 7)\r\n"
        "123456789:alpha();\r\n"
        "\r\n"
        "File: c:\\docs\\empty.txt\t(1 2 3)\r\n";
    EXPECT_EQ(vtl::core::format_found_list(kHeader, files), expected);

    bool hasLines = false;
    auto back = vtl::core::parse_found_list(expected, hasLines);
    EXPECT_TRUE(hasLines);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].item, "c:\\docs\\NOTES.TXT\t(100 200 300)");
    ASSERT_EQ(back[0].lines.size(), 3u);
    EXPECT_EQ(back[0].lines[2].number, 12345u);
    EXPECT_EQ(back[0].lines[2].text, "far down");
    EXPECT_EQ(back[1].lines[0].number, 123456789u);
    EXPECT_FALSE(back[2].hasLines);
    EXPECT_EQ(back[2].item, "c:\\docs\\empty.txt\t(1 2 3)");
}

TEST(CoreFoundListFile, AFileEditedAsPeopleDoIsReadAsTheFinderMeantIt) {
    const std::string edited = std::string() +
        "; my own note\n"
        "7......:a line before any file is ignored\n"
        "FILE:   c:\\A.TXT\t(1 2 3)   \n"
        "  4.......:  kept leading, trailing cut   \n"
        "a stray line without colon\n"
        "\n"
        "   \t\n"
        "0.......:zero\n"
        "99999999999.:too large\n"
        "c:\\plain.txt\t(4 5 6)\n"
        "fIlE:c:\\b.txt\t(7 8 9)\n"
        "5.......:last line without line feed\r\n" +
        std::string("6:") + std::string(3000, 'y') + "\x1A";
    bool hasLines = false;
    auto files = vtl::core::parse_found_list(edited, hasLines);
    EXPECT_TRUE(hasLines);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].item, "c:\\A.TXT\t(1 2 3)");
    ASSERT_EQ(files[0].lines.size(), 3u);
    EXPECT_EQ(files[0].lines[0].number, 4u);
    EXPECT_EQ(files[0].lines[0].text, "  kept leading, trailing cut");
    EXPECT_EQ(files[0].lines[1].number, 0u) << "0 is kept as 0";
    EXPECT_EQ(files[0].lines[2].number, 0u) << "too large for 32 bits is kept as 0";
    EXPECT_EQ(files[1].item, "c:\\plain.txt\t(4 5 6)");
    EXPECT_FALSE(files[1].hasLines);
    EXPECT_EQ(files[2].item, "c:\\b.txt\t(7 8 9)");
    ASSERT_EQ(files[2].lines.size(), 2u);
    EXPECT_EQ(files[2].lines[0].text, "last line without line feed");
    EXPECT_EQ(files[2].lines[1].text, std::string(3000, 'y')) << "a long line is read whole, never cut";

    hasLines = false;
    EXPECT_TRUE(vtl::core::parse_found_list(";\r\n;only comments\r\n", hasLines).empty());
    EXPECT_FALSE(hasLines);
}

}  // namespace
