// ANSI string functions: case, classes, stepping, comparison and copying.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win.h"

namespace {

// Checks the single-byte string functions reached through platform/win.h, with text in code page
// 1252. Several tests drive a function from a table and print the failing entry. packed and
// unpacked move one byte into and out of a pointer value, for the calls where AnsiUpper and
// AnsiLower get a character in place of an address. The ordering tests look only at the sign of a
// result, through expect_ascending for a whole sorted list and through sign for single pairs.
LPSTR packed(BYTE c) { return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(c)); }
BYTE unpacked(LPSTR p) { return static_cast<BYTE>(reinterpret_cast<std::uintptr_t>(p)); }

struct CasePair {
    BYTE lower;
    BYTE upper;
};

TEST(KernelStrings, CaseMapsLettersOfCodePage1252) {
    const CasePair pairs[] = {{'a', 'A'}, {'z', 'Z'}, {0xE9, 0xC9}, {0xE0, 0xC0}, {0xFE, 0xDE},
                              {0xFF, 0x9F}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}};
    // Both directions are checked, so a pair such as 0xFF and 0x9F has to map back to itself even
    // though the two bytes lie far apart.
    for (auto [lower, upper] : pairs) {
        EXPECT_EQ(BYTE(AnsiUpperChar(char(lower))), upper) << int(lower);
        EXPECT_EQ(BYTE(AnsiLowerChar(char(upper))), lower) << int(upper);
    }
    // No partner in the other case, or not a letter at all.
    for (BYTE c : {BYTE(0xDF), BYTE(0xB5), BYTE(0xF7), BYTE(0xD7), BYTE('1'), BYTE('[')}) {
        EXPECT_EQ(BYTE(AnsiUpperChar(char(c))), c) << int(c);
        EXPECT_EQ(BYTE(AnsiLowerChar(char(c))), c) << int(c);
    }
}

TEST(KernelStrings, AnsiUpperAndLowerConvertStringsInPlace) {
    // The literal is split before the last e because a hex escape takes every hex digit that
    // follows, and "\xdfe" would be read as one oversized character.
    char s[] = "Caf\xe9 Stra\xdf" "e";
    EXPECT_EQ(AnsiUpper(s), s);
    // The byte 0xDF has no capital in the code page, so it stays as it is while the letters around
    // it change.
    EXPECT_STREQ(s, "CAF\xc9 STRA\xdf" "E");
    EXPECT_EQ(AnsiLower(s), s);
    EXPECT_STREQ(s, "caf\xe9 stra\xdf" "e");
}

TEST(KernelStrings, AnsiUpperAndLowerTakeACharacterInTheLowWord) {
    EXPECT_EQ(unpacked(AnsiUpper(packed('a'))), 'A');
    EXPECT_EQ(unpacked(AnsiUpper(packed(0xE9))), 0xC9);
    EXPECT_EQ(unpacked(AnsiLower(packed(0xC9))), 0xE9);
    // A null pointer is the packed form of character zero, which has no other case, so null comes
    // back.
    EXPECT_EQ(AnsiUpper(nullptr), nullptr);
}

TEST(KernelStrings, BuffFormsConvertExactlyTheGivenLength) {
    char s[] = {'a', 'b', '\0', 'c', 'd'};
    // The length, not the terminator, bounds the work: the zero byte at index 2 is passed over and
    // c and d are still converted.
    EXPECT_EQ(AnsiUpperBuff(s, 5), 5u);
    EXPECT_EQ(std::string(s, 5), std::string("AB\0CD", 5));
    // A length of 1 lowers only the first letter and leaves the B behind it alone.
    EXPECT_EQ(AnsiLowerBuff(s, 1), 1u);
    EXPECT_EQ(std::string(s, 5), std::string("aB\0CD", 5));
}

struct CharClass {
    BYTE c;
    bool alpha, alnum, upper, lower;
};

TEST(KernelStrings, CharacterClassesFollowCodePage1252) {
    const CharClass table[] = {
        {'a', 1, 1, 0, 1},  {'Z', 1, 1, 1, 0},  {'5', 0, 1, 0, 0},  {'!', 0, 0, 0, 0},
        {' ', 0, 0, 0, 0},  {0xE9, 1, 1, 0, 1}, {0xC9, 1, 1, 1, 0}, {0xDF, 1, 1, 0, 1},
        {0x8A, 1, 1, 1, 0}, {0xD7, 0, 0, 0, 0}, {0xF7, 0, 0, 0, 0}, {0xA9, 0, 0, 0, 0},
    };
    for (auto& t : table) {
        char c = char(t.c);
        // The result is reduced to bool first because a BOOL may be any nonzero value for true.
        EXPECT_EQ(bool(IsCharAlpha(c)), t.alpha) << int(t.c);
        EXPECT_EQ(bool(IsCharAlphaNumeric(c)), t.alnum) << int(t.c);
        EXPECT_EQ(bool(IsCharUpper(c)), t.upper) << int(t.c);
        EXPECT_EQ(bool(IsCharLower(c)), t.lower) << int(t.c);
    }
}

TEST(KernelStrings, AnsiNextAndPrevStopAtTheEnds) {
    const char s[] = "ab";
    EXPECT_EQ(AnsiNext(s), s + 1);
    // s + 2 is the terminator, and stepping on from there must not leave the string.
    EXPECT_EQ(AnsiNext(s + 2), s + 2);
    EXPECT_EQ(AnsiPrev(s, s + 2), s + 1);
    EXPECT_EQ(AnsiPrev(s, s), s);
}

// Reduces a comparison result to -1, 0 or 1, so that tables need not depend on its size: for v =
// -7 it is 0 - 1 = -1.
int sign(int v) { return (v > 0) - (v < 0); }

// Each string sorts strictly before the next.
void expect_ascending(int (*cmp)(LPCSTR, LPCSTR), const std::vector<const char*>& order) {
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(cmp(order[i], order[i]), 0) << order[i];
        // Every later string is tried, not just the neighbour, and in both argument orders, so an
        // inconsistent ordering can't hide behind correct adjacent pairs.
        for (size_t j = i + 1; j < order.size(); ++j) {
            EXPECT_LT(cmp(order[i], order[j]), 0) << '"' << order[i] << "\" vs \"" << order[j] << '"';
            EXPECT_GT(cmp(order[j], order[i]), 0) << '"' << order[j] << "\" vs \"" << order[i] << '"';
        }
    }
}

TEST(KernelStrings, LstrcmpSortsByLetterThenAccentThenLowerBeforeUpper) {
    // Accent and case only break ties between equal letters: "r\xe9sum\xe9" follows "resume" but
    // still precedes "resumes". The ligature 0xE6 falls between "ae" and "af".
    expect_ascending(lstrcmp, {"", " ", "!", "-", "0", "9", "a", "A", "ab", "Ab", "abc", "ABC", "ae", "\xe6", "\xc6",
                               "af", "b", "B", "e", "\xe9", "\xc9", "f", "resume", "r\xe9sum\xe9", "R\xe9sum\xe9",
                               "resumes", "z", "\xfe"});
}

struct Comparison {
    const char* a;
    const char* b;
    int expected;
};

TEST(KernelStrings, LstrcmpiIgnoresCaseButNotAccents) {
    // Accents still decide when the letters are equal, punctuation sorts before digits and digits
    // before letters. A null pointer compares equal to the empty string.
    const Comparison table[] = {
        {"a", "B", -1},         {"abc", "ABC", 0},     {"\xe9", "\xc9", 0},  {"e", "\xe9", -1},
        {"\xe9t\xe9", "ETE", 1}, {"\xe9", "f", -1},     {"a-", "a1", -1},     {"a1", "aa", -1},
        {"", "a", -1},          {nullptr, "", 0},      {"STRASSE", "stra\xdf" "e", -1},
    };
    for (auto& t : table) EXPECT_EQ(sign(lstrcmpi(t.a, t.b)), t.expected) << t.a << " vs " << t.b;
}

TEST(KernelStrings, CopyingCutsAtTheBufferAndToleratesNullPointers) {
    char buf[8] = "xxxxxxx";
    // The count includes the terminator, so 4 leaves room for three letters.
    EXPECT_EQ(lstrcpyn(buf, "abcdef", 4), buf);
    EXPECT_STREQ(buf, "abc");
    // A count of 0 writes nothing, not even a terminator, so the earlier "abc" survives.
    lstrcpyn(buf, "zz", 0);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(lstrcat(buf, "de"), buf);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(lstrcpy(buf, "q"), buf);
    EXPECT_STREQ(buf, "q");
    EXPECT_EQ(lstrlen(buf), 1);

    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
    EXPECT_EQ(lstrcpy(buf, nullptr), nullptr);
    EXPECT_EQ(lstrcat(buf, nullptr), nullptr);
    EXPECT_EQ(lstrcpyn(nullptr, "x", 4), nullptr);
    // The failed calls above must not have touched the buffer.
    EXPECT_STREQ(buf, "q");
}

}  // namespace
