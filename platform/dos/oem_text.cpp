// OEM names through the machine's code page tables: an OEM character is
// carried exactly when it has an ANSI twin (code page 1252, whose upper
// half is Latin-1 apart from 0x80..0x9F) that converts back to it.
#include "dos/oem_text.h"

#include <array>

#include "kernel/codepage.h"

namespace vtl::platform::dos {
namespace {

namespace cp = vtl::platform::codepage;

// The one ANSI character of 0x80..0x9F that code page 437 has too.
constexpr BYTE kAnsiFlorin = 0x83;
constexpr char32_t kUnicodeFlorin = 0x0192;

// The Unicode value of an OEM character, or 0 when it is not carried.
char32_t oem_unicode(BYTE c) {
    if (c < 0x80) return c;
    BYTE a = cp::oem_to_ansi(c);
    if (cp::ansi_to_oem(a) != c) return 0;
    if (a == kAnsiFlorin) return kUnicodeFlorin;
    return a >= 0xA0 ? a : 0;
}

// The OEM character of a Unicode value, or 0 when the set has none.
BYTE unicode_oem(char32_t u) {
    if (u < 0x80) return static_cast<BYTE>(u);
    BYTE a = 0;
    if (u == kUnicodeFlorin) a = kAnsiFlorin;
    else if (u >= 0xA0 && u <= 0xFF) a = static_cast<BYTE>(u);
    else return 0;
    BYTE o = cp::ansi_to_oem(a);
    return o >= 0x80 && cp::oem_to_ansi(o) == a ? o : 0;
}

std::array<BYTE, 256> make_upper_table() {
    std::array<BYTE, 256> t{};
    for (int c = 0; c < 256; ++c) {
        BYTE b = static_cast<BYTE>(c);
        if (b >= 'a' && b <= 'z') b = static_cast<BYTE>(b - 'a' + 'A');
        else if (b >= 0x80 && oem_unicode(b)) b = cp::ansi_to_oem(cp::ansi_upper(cp::oem_to_ansi(b)));
        t[c] = b;
    }
    return t;
}

}  // namespace

bool host_to_oem(std::string_view host, std::string& oem) {
    oem.clear();
    oem.reserve(host.size());
    bool exact = true;
    for (size_t i = 0; i < host.size();) {
        BYTE b = static_cast<BYTE>(host[i]);
        if (b && b < 0x80) {  // ASCII is its own OEM form
            oem.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        char32_t u = cp::next_utf8(host, i);
        BYTE o = u ? unicode_oem(u) : 0;
        if (!o) {
            exact = false;
            o = '_';
        }
        oem.push_back(static_cast<char>(o));
    }
    return exact;
}

bool oem_to_host(std::string_view oem, std::string& host) {
    host.clear();
    for (char ch : oem) {
        char32_t u = oem_unicode(static_cast<BYTE>(ch));
        if (!u) return false;
        cp::append_utf8(host, u);
    }
    return true;
}

BYTE oem_upper_char(BYTE c) {
    static const std::array<BYTE, 256> table = make_upper_table();
    return table[c];
}

std::string oem_upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(oem_upper_char(static_cast<BYTE>(c)));
    return out;
}

std::string ansi_to_oem_text(std::string_view ansi) {
    std::string out(ansi);
    for (auto& c : out) c = static_cast<char>(cp::ansi_to_oem(static_cast<BYTE>(c)));
    return out;
}

std::string oem_to_ansi_text(std::string_view oem) {
    std::string out(oem);
    for (auto& c : out) c = static_cast<char>(cp::oem_to_ansi(static_cast<BYTE>(c)));
    return out;
}

}  // namespace vtl::platform::dos
