// Conversion between the ANSI (1252) and OEM (437) character sets.
#include <gtest/gtest.h>

#include <string>

#include "platform/win.h"

namespace {

// Converts single bytes and whole strings between the two character sets and compares the
// resulting bytes. The two helpers wrap one byte as a string, so the tables can be checked
// character by character.
BYTE to_oem(BYTE c) {
    char in[2] = {char(c), 0}, out[2] = {};
    AnsiToOem(in, out);
    return BYTE(out[0]);
}

BYTE to_ansi(BYTE c) {
    char in[2] = {char(c), 0}, out[2] = {};
    OemToAnsi(in, out);
    return BYTE(out[0]);
}

struct Pair {
    BYTE ansi;
    BYTE oem;
};

TEST(KernelCodePage, CharactersOfBothSetsConvertBothWays) {
    const Pair table[] = {{0xE9, 0x82}, {0xC4, 0x8E}, {0xDF, 0xE1}, {0xA3, 0x9C}, {0xBD, 0xAB}, {0xF1, 0xA4},
                          {0xB5, 0xE6}, {0xA0, 0xFF}, {0xB0, 0xF8}, {0x83, 0x9F}, {0xFF, 0x98}, {0xC7, 0x80}};
    for (auto [ansi, oem] : table) {
        EXPECT_EQ(to_oem(ansi), oem) << std::hex << int(ansi);
        EXPECT_EQ(to_ansi(oem), ansi) << std::hex << int(oem);
    }
    // Starts at 1 because zero ends a string and would never be converted by the helpers.
    for (int c = 1; c < 0x80; ++c) {
        EXPECT_EQ(to_oem(BYTE(c)), c);
        EXPECT_EQ(to_ansi(BYTE(c)), c);
    }
}

TEST(KernelCodePage, CharactersWithoutEquivalentTakeALookAlikeOrUnderscore) {
    // These are checked in one direction only, since several characters share a result: 0xC0 and
    // 0xC3 both become 'A', which cannot lead back to both.
    const Pair ansi_to_oem[] = {{0xC0, 'A'}, {0xC3, 'A'}, {0xF5, 'o'}, {0x8A, 'S'}, {0x93, '"'},
                                {0x92, '\''}, {0x96, '-'}, {0x95, 0xF9}, {0x80, '_'}, {0xDE, '_'}};
    for (auto [ansi, oem] : ansi_to_oem) EXPECT_EQ(to_oem(ansi), oem) << std::hex << int(ansi);
    // The columns keep the order of Pair, so here the expected result comes first and the input
    // second: OEM 0xC4 becomes '-'.
    const Pair oem_to_ansi[] = {{'-', 0xC4}, {'|', 0xB3}, {'+', 0xDA}, {'_', 0xB0}, {'p', 0xE3}, {0xB7, 0xFA}};
    for (auto [ansi, oem] : oem_to_ansi) EXPECT_EQ(to_ansi(oem), ansi) << std::hex << int(oem);
}

TEST(KernelCodePage, StringFormsStopAtTheTerminatorAndWorkInPlace) {
    char s[] = "Caf\xe9";
    AnsiToOem(s, s);
    EXPECT_STREQ(s, "Caf\x82");
    OemToAnsi(s, s);
    EXPECT_STREQ(s, "Caf\xe9");

    const char in[] = {'\xe9', '\0', '\xe9'};
    char out[3] = {'x', 'x', 'x'};
    // The buffer form goes by the count, so it passes the zero in the middle and converts the
    // third byte too.
    AnsiToOemBuff(in, out, 3);
    // The length is given because the literal holds a zero that would otherwise end the string.
    EXPECT_EQ(std::string(out, 3), std::string("\x82\0\x82", 3));
    // A count of 2 leaves the third byte in its OEM form.
    OemToAnsiBuff(out, out, 2);
    EXPECT_EQ(std::string(out, 3), std::string("\xe9\0\x82", 3));
}

}  // namespace
