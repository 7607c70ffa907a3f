/*
 * Maps text to code page 1252. to_ansi first decodes the whole input as UTF-8 into code points,
 * then looks up the 1252 byte of each one. One malformed sequence makes it copy the entire input
 * through unchanged, so a string is never converted in part and kept in part.
 */
#include "charset.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace vtl::rc {

namespace {

// Code points of 0x80..0x9F in code page 1252 (0 where the code is unused).
constexpr std::uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Returns the 1252 byte or -1. U+20AC is entry 0 of the table and gives 0x80. The zero entries
// match nothing, because code point 0 has already returned as ASCII.
int ansi_code(std::uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp) return 0x80 + i;
    return -1;
}

// Decodes UTF-8; false when the bytes are not valid UTF-8.
bool decode_utf8(const std::string& s, std::vector<std::uint32_t>& out) {
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) return false;
        // The shift leaves only the payload bits of the lead byte: C3 A9 gives 3, then 3 << 6 |
        // 0x29 = 0xE9.
        std::uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, surrogates and values past the Unicode range: C0 80 decodes to
        // 0, below the two-byte minimum of 0x80.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.push_back(cp);
        i += extra + 1;
    }
    return true;
}

}  // namespace

bool to_ansi(const std::string& bytes, std::string& out, std::string& error) {
    std::vector<std::uint32_t> cps;
    if (!decode_utf8(bytes, cps)) {
        out = bytes;
        return true;
    }
    out.clear();
    for (auto cp : cps) {
        int code = ansi_code(cp);
        if (code < 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "character U+%04X has no code in the ANSI character set", cp);
            error = buf;
            return false;
        }
        out.push_back(static_cast<char>(code));
    }
    return true;
}

}  // namespace vtl::rc
