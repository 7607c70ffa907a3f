// KERNEL's string functions on ANSI strings: case, character classes,
// conversion to and from OEM, comparison, copying.
//
// Comparison follows the Windows word sort: strings are compared ignoring
// case by the weights of their characters (signs and punctuation, ordered
// by code, before digits before letters; an accented letter weighs as its
// base letter, ligatures as two letters), then by accents (the plain letter
// first), then by case (lower before upper) for lstrcmp. Strings equal at
// every level but not byte for byte are finally ordered by code, so that
// lstrcmp returns 0 only for equal strings.
#include <cstring>

#include "kernel/codepage.h"
#include "platform/win.h"

namespace cp = vtl::platform::codepage;

namespace {

BYTE byte_of(char c) { return static_cast<BYTE>(c); }

// A character smuggled in the low word of a pointer whose high part is zero.
bool is_packed_char(LPCSTR s) { return (reinterpret_cast<std::uintptr_t>(s) >> 16) == 0; }
LPSTR pack_char(char c) { return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(byte_of(c))); }

template <class Convert>
void convert_in_place(LPSTR s, UINT length, Convert convert) {
    for (UINT i = 0; i < length; ++i) s[i] = static_cast<char>(convert(byte_of(s[i])));
}

// Converts up to and including the terminator; src and dst may be equal.
template <class Convert>
void convert_string(LPCSTR src, LPSTR dst, Convert convert) {
    if (!src || !dst) return;
    for (;; ++src, ++dst) {
        *dst = static_cast<char>(convert(byte_of(*src)));
        if (!*src) break;
    }
}

// Walks the collation elements of a string one by one.
class Elements {
public:
    explicit Elements(LPCSTR s) : s_(s ? s : "") {}
    // False at the end of the string.
    bool next(cp::CollationElement& e) {
        if (index_ == count_) {
            if (!*s_) return false;
            count_ = cp::collation_elements(byte_of(*s_++), buffer_);
            index_ = 0;
        }
        e = buffer_[index_++];
        return true;
    }

private:
    LPCSTR s_;
    cp::CollationElement buffer_[2]{};
    int count_ = 0;
    int index_ = 0;
};

int sign(int v) { return (v > 0) - (v < 0); }

// Compares two strings at one level of weights.
template <class Weight>
int compare_level(LPCSTR a, LPCSTR b, Weight weight) {
    Elements ea(a), eb(b);
    for (;;) {
        cp::CollationElement x{}, y{};
        bool more_a = ea.next(x), more_b = eb.next(y);
        if (!more_a || !more_b) return more_a - more_b;
        if (int d = weight(x) - weight(y)) return sign(d);
    }
}

int compare(LPCSTR a, LPCSTR b, bool with_case) {
    if (int d = compare_level(a, b, [](const cp::CollationElement& e) { return int(e.primary); })) return d;
    if (int d = compare_level(a, b, [](const cp::CollationElement& e) { return int(e.secondary); })) return d;
    if (!with_case) return 0;
    if (int d = compare_level(a, b, [](const cp::CollationElement& e) { return int(e.tertiary); })) return d;
    return sign(std::strcmp(a ? a : "", b ? b : ""));
}

}  // namespace

char WINAPI AnsiUpperChar(char c) { return static_cast<char>(cp::ansi_upper(byte_of(c))); }
char WINAPI AnsiLowerChar(char c) { return static_cast<char>(cp::ansi_lower(byte_of(c))); }

LPSTR WINAPI AnsiUpper(LPSTR s) {
    if (is_packed_char(s)) return pack_char(AnsiUpperChar(static_cast<char>(reinterpret_cast<std::uintptr_t>(s))));
    convert_string(s, s, cp::ansi_upper);
    return s;
}

LPSTR WINAPI AnsiLower(LPSTR s) {
    if (is_packed_char(s)) return pack_char(AnsiLowerChar(static_cast<char>(reinterpret_cast<std::uintptr_t>(s))));
    convert_string(s, s, cp::ansi_lower);
    return s;
}

// A length of 0 converts nothing (Windows 3.1 would take it as 64 KiB).
UINT WINAPI AnsiUpperBuff(LPSTR s, UINT length) {
    if (!s) return 0;
    convert_in_place(s, length, cp::ansi_upper);
    return length;
}

UINT WINAPI AnsiLowerBuff(LPSTR s, UINT length) {
    if (!s) return 0;
    convert_in_place(s, length, cp::ansi_lower);
    return length;
}

// One byte per character in code page 1252.
LPSTR WINAPI AnsiNext(LPCSTR s) {
    if (!s) return nullptr;
    return const_cast<LPSTR>(*s ? s + 1 : s);
}

LPSTR WINAPI AnsiPrev(LPCSTR start, LPCSTR s) {
    if (!s) return nullptr;
    return const_cast<LPSTR>(s > start ? s - 1 : start);
}

void WINAPI AnsiToOem(LPCSTR src, LPSTR dst) { convert_string(src, dst, cp::ansi_to_oem); }
void WINAPI OemToAnsi(LPCSTR src, LPSTR dst) { convert_string(src, dst, cp::oem_to_ansi); }

void WINAPI AnsiToOemBuff(LPCSTR src, LPSTR dst, UINT length) {
    if (!src || !dst) return;
    for (UINT i = 0; i < length; ++i) dst[i] = static_cast<char>(cp::ansi_to_oem(byte_of(src[i])));
}

void WINAPI OemToAnsiBuff(LPCSTR src, LPSTR dst, UINT length) {
    if (!src || !dst) return;
    for (UINT i = 0; i < length; ++i) dst[i] = static_cast<char>(cp::oem_to_ansi(byte_of(src[i])));
}

BOOL WINAPI IsCharAlpha(char c) { return cp::ansi_is_alpha(byte_of(c)); }
BOOL WINAPI IsCharAlphaNumeric(char c) { return cp::ansi_is_alpha(byte_of(c)) || cp::ansi_is_digit(byte_of(c)); }
BOOL WINAPI IsCharUpper(char c) { return cp::ansi_is_upper(byte_of(c)); }
BOOL WINAPI IsCharLower(char c) { return cp::ansi_is_lower(byte_of(c)); }

int WINAPI lstrcmp(LPCSTR a, LPCSTR b) { return compare(a, b, true); }
int WINAPI lstrcmpi(LPCSTR a, LPCSTR b) { return compare(a, b, false); }

LPSTR WINAPI lstrcpy(LPSTR dst, LPCSTR src) {
    if (!dst || !src) return nullptr;
    std::memmove(dst, src, std::strlen(src) + 1);
    return dst;
}

// Copies at most size - 1 characters and always terminates (when size > 0).
LPSTR WINAPI lstrcpyn(LPSTR dst, LPCSTR src, int size) {
    if (!dst || !src) return nullptr;
    if (size <= 0) return dst;
    size_t n = 0;
    while (n + 1 < static_cast<size_t>(size) && src[n]) ++n;
    std::memmove(dst, src, n);
    dst[n] = '\0';
    return dst;
}

LPSTR WINAPI lstrcat(LPSTR dst, LPCSTR src) {
    if (!dst || !src) return nullptr;
    std::memmove(dst + std::strlen(dst), src, std::strlen(src) + 1);
    return dst;
}

int WINAPI lstrlen(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }
