// The character tables of code pages 1252 (ANSI) and 437 (OEM), and what
// follows from them: conversion, case, character classes and sort weights.
#include "kernel/codepage.h"

#include <array>
#include <cstdint>

namespace vtl::platform::codepage {
namespace {

// Unicode values of ANSI 0x80..0xFF. The five places code page 1252 leaves
// undefined keep their own value (as C1 controls).
constexpr std::array<char16_t, 128> kAnsiUpperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // F8
};

// Unicode values of OEM 0x80..0xFF.
constexpr std::array<char16_t, 128> kOemUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The lower half is plain ASCII and needs no table; subtracting 0x80 turns 0x80..0xFF into the
// table index 0..127.
constexpr char16_t ansi_unicode(BYTE c) { return c < 0x80 ? c : kAnsiUpperHalf[c - 0x80]; }
constexpr char16_t oem_unicode(BYTE c) { return c < 0x80 ? c : kOemUpperHalf[c - 0x80]; }

// What an ANSI letter or digit is made of, without its accents: "E" for
// E acute, "AE" for the ligature. Null for other characters and for the
// letters that have no base (thorn, micro sign).
constexpr const char* ansi_base(BYTE c) {
    // Plain letters and digits give null as well, so a caller that wants them tests for them
    // first, as letter() and collation_elements() do.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return nullptr;
    switch (c) {
        case 0x83: return "f";
        case 0x8A: return "S";
        case 0x8C: return "OE";
        case 0x8E: return "Z";
        case 0x9A: return "s";
        case 0x9C: return "oe";
        case 0x9E: return "z";
        case 0x9F: return "Y";
        case 0xAA: return "a";
        // The ordinal signs and the superscript digits have bases too. The ordinals thereby count
        // as letters, while the superscripts sort next to their digits.
        case 0xB2: return "2";
        case 0xB3: return "3";
        case 0xB9: return "1";
        case 0xBA: return "o";
        case 0xC6: return "AE";
        case 0xC7: return "C";
        case 0xD0: return "D";
        case 0xD1: return "N";
        case 0xD7: return nullptr;  // multiplication sign
        case 0xD8: return "O";
        case 0xDD: return "Y";
        case 0xDE: return nullptr;  // thorn
        case 0xDF: return "ss";
        case 0xE6: return "ae";
        case 0xE7: return "c";
        case 0xF0: return "d";
        case 0xF1: return "n";
        case 0xF7: return nullptr;  // division sign
        case 0xF8: return "o";
        case 0xFD: return "y";
        case 0xFE: return nullptr;  // thorn
        case 0xFF: return "y";
        default: break;
    }
    // The regular runs of accented vowels, upper case at 0xC0, lower at 0xE0.
    BYTE u = c >= 0xE0 ? static_cast<BYTE>(c - 0x20) : c;
    // Both cases share one set of range tests: 0xE9 folds to 0xC9, falls in 0xC8..0xCB and, being
    // lower, gives "e". Bytes from 0x80 to 0xBF are not moved and match none of the ranges.
    bool lower = c >= 0xE0;
    if (u >= 0xC0 && u <= 0xC5) return lower ? "a" : "A";
    if (u >= 0xC8 && u <= 0xCB) return lower ? "e" : "E";
    if (u >= 0xCC && u <= 0xCF) return lower ? "i" : "I";
    if (u >= 0xD2 && u <= 0xD6) return lower ? "o" : "O";
    if (u >= 0xD9 && u <= 0xDC) return lower ? "u" : "U";
    return nullptr;
}

constexpr bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Letters of their own, sorted after z.
constexpr bool is_thorn(BYTE c) { return c == 0xDE || c == 0xFE; }
constexpr bool is_micro(BYTE c) { return c == 0xB5; }

// The base must begin with a letter, not merely exist: superscript two has the base "2" and is no
// letter. Thorn and the micro sign have no base and are asked for by name.
constexpr bool letter(BYTE c) {
    if (is_ascii_letter(static_cast<char>(c)) || is_thorn(c) || is_micro(c)) return true;
    const char* base = ansi_base(c);
    return base && is_ascii_letter(base[0]);
}

constexpr BYTE to_upper(BYTE c) {
    if (c >= 'a' && c <= 'z') return static_cast<BYTE>(c - 0x20);
    // Accented capitals lie 0x20 below their small letters, so 0xE9 becomes 0xC9. The division
    // sign 0xF7 is left out because it would turn into the multiplication sign, and 0xFF because
    // 0xDF is the sharp s; its capital sits at 0x9F and is handled below.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<BYTE>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

constexpr BYTE to_lower(BYTE c) {
    if (c >= 'A' && c <= 'Z') return static_cast<BYTE>(c + 0x20);
    // The mirror of to_upper(). The range stops at 0xDE because the sharp s at 0xDF would
    // otherwise become 0xFF, and it skips the multiplication sign at 0xD7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<BYTE>(c + 0x20);
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return c;
    }
}

// Look-alikes for characters that one of the sets lacks (besides the
// letters, which lose their accents).
constexpr char16_t look_alike(char16_t u) {
    // conversion() follows these steps repeatedly until the target set has the character, so a
    // result may itself be looked up again. The steps must never form a circle, or that loop would
    // not end.
    switch (u) {
        case 0x201A: case 0x00B8: return ',';
        case 0x201E: case 0x201C: case 0x201D: case 0x00A8: return '"';
        case 0x2018: case 0x2019: case 0x00B4: return '\'';
        case 0x2026: return '.';
        case 0x2020: case 0x2021: return '+';
        case 0x02C6: return '^';
        case 0x2030: return '%';
        case 0x2039: case 0x2264: return '<';
        case 0x203A: case 0x2265: return '>';
        // From ANSI the bullet stops at 0x2219, which the OEM set has at 0xF9. From OEM, 0x2219 is
        // itself lacking and goes one step further, to the middle dot at ANSI 0xB7.
        case 0x2022: return 0x2219;  // bullet -> bullet operator
        case 0x2219: return 0x00B7;  // bullet operator -> middle dot
        case 0x2013: case 0x2014: case 0x00AD: case 0x00AF: case 0x2500: return '-';
        case 0x02DC: case 0x2248: return '~';
        case 0x00A6: case 0x2502: case 0x2551: return '|';
        case 0x2550: case 0x2261: return '=';
        case 0x00A9: return 'c';
        case 0x00AE: return 'r';
        case 0x00D7: return 'x';
        case 0x2310: return 0x00AC;  // reversed not sign -> not sign
        case 0x03B1: return 'a';
        case 0x0393: return 'G';
        case 0x03C0: return 'p';
        case 0x03A3: return 'S';
        case 0x03C3: return 's';
        case 0x03C4: return 't';
        case 0x03A6: return 'F';
        case 0x0398: return 'T';
        case 0x03A9: return 'O';
        case 0x03B4: return 'd';
        case 0x03C6: return 'f';
        case 0x03B5: return 'e';
        case 0x221E: return '8';
        case 0x2229: case 0x207F: return 'n';
        case 0x221A: return 'v';
        default: break;
    }
    // Other box-drawing corners and junctions.
    if (u >= 0x2500 && u <= 0x257F) return '+';
    // Zero ends the search in conversion(), which then writes '_'. Shading blocks such as 0x2591
    // lie above the box-drawing range and end here.
    return 0;
}

using Table = std::array<BYTE, 256>;

// The character of a set whose Unicode value is u, or 0 when it has none.
template <class ToUnicode>
constexpr BYTE find_in(ToUnicode to_unicode, char16_t u) {
    // ASCII look-alikes are found here without a search. The result 0 can stand for "none" because
    // conversion() never asks for the value 0.
    if (u < 0x80) return static_cast<BYTE>(u);
    for (int c = 0x80; c < 0x100; ++c)
        if (to_unicode(static_cast<BYTE>(c)) == u) return static_cast<BYTE>(c);
    return 0;
}

// Builds the whole table for one direction. Each upper-half character tries, in this order, its
// exact equivalent, its base letter if asked for, its chain of look-alikes, and at last '_'.
template <class FromUnicode, class ToUnicode>
constexpr Table conversion(FromUnicode from_unicode, ToUnicode to_unicode, bool strip_ansi_accents) {
    Table t{};
    // The lower half maps to itself, control characters and the zero byte included, so a converted
    // string keeps its terminator.
    for (int c = 0; c < 0x80; ++c) t[c] = static_cast<BYTE>(c);
    for (int c = 0x80; c < 0x100; ++c) {
        char16_t u = from_unicode(static_cast<BYTE>(c));
        BYTE out = find_in(to_unicode, u);
        // ansi_base() reads c as an ANSI byte, so the flag may be set only when the source set is
        // ANSI. A table entry holds one byte, so just the first letter of a pair is kept: the
        // ligature at 0x8C becomes 'O'.
        if (!out && strip_ansi_accents && ansi_base(static_cast<BYTE>(c))) out = ansi_base(static_cast<BYTE>(c))[0];
        for (char16_t alike = u; !out && (alike = look_alike(alike)) != 0;) out = find_in(to_unicode, alike);
        t[c] = out ? out : '_';
    }
    return t;
}

// Both tables are computed at compile time, so the functions below are plain lookups that need no
// setup.
constexpr Table kAnsiToOem = conversion(ansi_unicode, oem_unicode, true);
constexpr Table kOemToAnsi = conversion(oem_unicode, ansi_unicode, false);

// The bases are far enough apart that the groups cannot mix: signs stay at or below 0x0100, digits
// take 0x0200..0x0209 and letters start at 0x0300. Adding 1 to signs keeps the weight of the zero
// byte above 0.
enum : WORD { kSignWeight = 0x0001, kDigitWeight = 0x0200, kLetterWeight = 0x0300 };

// Takes ASCII letters only. Case is dropped here and told by the tertiary weight instead: 'E' and
// 'e' both give 0x0304.
constexpr WORD letter_weight(char base) {
    char lower = base >= 'a' ? base : static_cast<char>(base + 0x20);
    return static_cast<WORD>(kLetterWeight + (lower - 'a'));
}

}  // namespace

BYTE ansi_to_oem(BYTE c) { return kAnsiToOem[c]; }

BYTE oem_to_ansi(BYTE c) { return kOemToAnsi[c]; }

BYTE ansi_upper(BYTE c) { return to_upper(c); }
BYTE ansi_lower(BYTE c) { return to_lower(c); }
bool ansi_is_alpha(BYTE c) { return letter(c); }
bool ansi_is_digit(BYTE c) { return c >= '0' && c <= '9'; }
// A capital is a letter that to_lower() changes. The ordinal signs 0xAA and 0xBA change in neither
// direction, so they are letters that are neither upper nor lower case.
bool ansi_is_upper(BYTE c) { return letter(c) && to_lower(c) != c; }
bool ansi_is_lower(BYTE c) {
    if (!letter(c)) return false;
    if (to_upper(c) != c) return true;
    // Lower-case letters without an upper-case partner in the set: f with
    // hook, micro sign, sharp s.
    return c == 0x83 || c == 0xB5 || c == 0xDF;
}

// The caller must provide room for two elements even if one is used. The tests run from plain
// letters and digits to special cases, because ansi_base() gives null for plain ones and they
// would end up weighted as signs.
int collation_elements(BYTE c, CollationElement out[2]) {
    BYTE tertiary = ansi_is_upper(c) ? 1 : 0;
    if (is_ascii_letter(static_cast<char>(c))) {
        out[0] = {letter_weight(static_cast<char>(c)), 0, tertiary};
        return 1;
    }
    if (c >= '0' && c <= '9') {
        out[0] = {static_cast<WORD>(kDigitWeight + (c - '0')), 0, 0};
        return 1;
    }
    // The letters a to z use offsets 0 to 25, so thorn at 26 and the micro sign at 27 come after
    // z.
    if (is_thorn(c) || is_micro(c)) {
        out[0] = {static_cast<WORD>(kLetterWeight + (is_thorn(c) ? 26 : 27)), 0, tertiary};
        return 1;
    }
    // E acute (0xC9) becomes {0x0304, 0xE9, 1} and its small form {0x0304, 0xE9, 0}. Superscript
    // two becomes {0x0202, 0xB2, 0}, equal to '2' in the primary weight only.
    if (const char* base = ansi_base(c)) {
        // The accent is told by the lower-case character itself, so that a
        // letter and its capital differ only in case.
        BYTE accent = to_lower(c);
        int n = 0;
        for (; base[n] && n < 2; ++n) {
            WORD primary = is_ascii_letter(base[n]) ? letter_weight(base[n])
                                                    : static_cast<WORD>(kDigitWeight + (base[n] - '0'));
            // Only the first element carries the accent byte. The capital AE at 0xC6 gives
            // {0x0300, 0xE6, 1} and {0x0304, 0, 1}, so it matches the two letters "AE" in primary
            // weights but differs in the secondary ones.
            out[n] = {primary, static_cast<BYTE>(n == 0 ? accent : 0), tertiary};
        }
        return n;
    }
    // Remaining characters are ordered by their code, below the digits.
    out[0] = {static_cast<WORD>(kSignWeight + c), 0, 0};
    return 1;
}

}  // namespace vtl::platform::codepage

namespace vtl::host {

using namespace vtl::platform::codepage;

char16_t ansi_to_unicode(BYTE c) { return ansi_unicode(c); }

// Returns false and leaves c untouched when the set has no such character; nothing is replaced by
// a look-alike here.
bool unicode_to_ansi(char32_t u, BYTE& c) {
    if (u < 0x80) {
        c = static_cast<BYTE>(u);
        return true;
    }
    for (int i = 0; i < 128; ++i) {
        char16_t v = kAnsiUpperHalf[static_cast<size_t>(i)];
        // The places the code page leaves undefined hold their own value in the table. They are
        // skipped, so 0x81 converts to U+0081 but U+0081 does not convert back.
        bool undefined = v >= 0x80 && v < 0xA0;
        if (!undefined && v == u) {
            c = static_cast<BYTE>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Writes one to three bytes, enough for values up to 0xFFFF and so for whatever ansi_to_unicode()
// gives. The euro sign 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

// The caller must ensure i < s.size(). At least one byte is consumed on each call, so a loop over
// a damaged string still ends. Malformed input gives 0, the same result as a real zero byte.
char32_t next_utf8(std::string_view s, size_t& i) {
    BYTE b = static_cast<BYTE>(s[i++]);
    if (b < 0x80) return b;
    // Continuation bytes and the leads 0xC0 and 0xC1, which could only begin overlong forms, get
    // -1.
    int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes.
    char32_t u = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        BYTE c = static_cast<BYTE>(s[i]);
        // i stays on the offending byte, so the next call reads it as the start of a new
        // character.
        if ((c & 0xC0) != 0x80) return 0;
        u = (u << 6) | (c & 0x3F);
        ++i;
    }
    return u;
}

}  // namespace vtl::host
