// The platform's one set of text rules for names: case by code page 1252,
// blanks trimmed at both ends.
#include <gtest/gtest.h>

#include "kernel/ansi_text.h"

namespace vtl::platform::text {
namespace {

TEST(AnsiText, NamesCompareIgnoringTheCaseOfEveryAnsiLetter) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
        bool starts;
    };
    const Case cases[] = {
        {"Notepad.EXE", "NOTEPAD.exe", true, true},
        {"r\xE9sum\xE9", "R\xC9SUM\xC9", true, true},  // accented letters have a partner in the other case
        {"\x9A\x9C\xFF", "\x8A\x8C\x9F", true, true},
        {"resume", "r\xE9sum\xE9", false, false},      // an accent is not a case
        {"EDIT.COM", "edit", false, true},
        {"EDIT", "edit.com", false, false},
        {"", "", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equal_ignoring_case(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(starts_ignoring_case(c.a, c.b), c.starts) << c.a << " / " << c.b;
    }
    EXPECT_EQ(upper("a\xE9\xFF\xDF"), "A\xC9\x9F\xDF") << "sharp s has no upper case";
    EXPECT_EQ(lower("A\xC9\x9F"), "a\xE9\xFF");
    EXPECT_EQ(upper_ascii("a\xE9"), "A\xE9");
}

TEST(AnsiText, TrimmingTakesTheGivenBlanksFromBothEndsOnly) {
    EXPECT_EQ(trim(" \t a b \t "), "a b");
    EXPECT_EQ(trim(" \t "), "");
    EXPECT_EQ(trim("\r\nx\n", "\r\n"), "x");
    EXPECT_EQ(trim(" x\r", "\r"), " x");
}

}  // namespace
}  // namespace vtl::platform::text
