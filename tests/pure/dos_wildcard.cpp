// DOS's 8.3 wildcards and the long-name ones, as find first answers them.
#include <gtest/gtest.h>

#include "dos/wildcard.h"

namespace vtl::platform::dos {
namespace {

struct Case {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(DosWildcard, ShortPatternsMatchAsDosExpandsThem) {
    const Case cases[] = {
        {"*", "README", true},        {"*", "README.TXT", false},   // "*" is a name without extension
        {"*.*", "README", true},      {"*.*", "README.TXT", true},  {"*.TXT", "NOTES.TXT", true},
        {"*.TXT", "NOTES.TX", false}, {"*.txt", "NOTES.TXT", true}, {"A?C.*", "ABC.DOC", true},
        {"A?C.*", "AC.DOC", false},   {"A?", "A", true},            {"A?", "AB", true},  // "?" at the end may be nothing
        {"A?", "ABC", false},         {"A*B.TXT", "AXYZ.TXT", true},  // what follows "*" in its part is ignored
        {"LONGFILENAME.TXT", "LONGFILE.TXT", true},                   // too long: cut as DOS does
        {"*.", "README", true},       {"*.", "README.TXT", false},  {"???????.?", "FILE.C", true},
        {"*.*", ".", true},           {"*.*", "..", true},          {"*", ".", true},
        {"?", ".", true},             {"?", "..", false},           {"DATA.*", "DATA", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos_wildcard_matches(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST(DosWildcard, LongPatternsMatchAnyRunAndIgnoreCase) {
    const Case cases[] = {
        {"*", "Long File Name.txt", true},   {"*.*", "README", true},           {"*.TXT", "notes.txt", true},
        {"*.txt", "notes.txt.bak", false},   {"Long*Name*", "Long File Name.txt", true},
        {"?ong*", "Long", true},             {"?ong*", "ong", false},           {"report.*", "report", true},
        {"a*b*c", "aXbYc", true},            {"a*b*c", "aXbY", false},          {"*~1*", "LONGFI~1.TXT", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(long_wildcard_matches(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

}  // namespace
}  // namespace vtl::platform::dos
