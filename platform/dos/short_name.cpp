/*
 * Checks names against the 8.3 and long-name rules and builds the numbered short aliases of long
 * names. Both character rules come from one table made at first use. canonical_short_name passes a
 * name through is_valid_short_name, which also refuses devices, before putting it in upper case.
 * For an alias, alias_basis reduces the long name once and alias_with_tail adds a number to the
 * result, so further numbers can be tried on the same basis. The functions work on the text alone;
 * whether an alias is free is for the caller to find out.
 */
#include "dos/short_name.h"

#include <array>
#include <cstring>

#include "dos/oem_text.h"

namespace vtl::platform::dos {

namespace {

// Which characters each kind of name may hold, one table look-up a character.
struct NameCharacters {
    std::array<bool, 256> short_name{};
    std::array<bool, 256> long_name{};
    NameCharacters() {
        for (int c = 0; c < 256; ++c) {
            bool letter_or_digit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            // strchr finds the terminator as well, so 0 has to be kept out by hand; for long names
            // the 0x20 limit does that.
            short_name[c] = c >= 0x80 || letter_or_digit || (c != 0 && std::strchr("!#$%&'()-@^_`{}~", c));
            long_name[c] = c >= 0x20 && !std::strchr("\\/:*?\"<>|", c);
        }
    }
};

const NameCharacters& name_characters() {
    static const NameCharacters table;
    return table;
}

}  // namespace

bool is_short_name_char(BYTE c) { return name_characters().short_name[c]; }

bool is_device_name(std::string_view name) {
    // The extension does not matter: "nul.txt" is the device NUL.
    std::string_view base = name.substr(0, name.find('.'));
    if (base.size() < 3 || base.size() > 6) return false;
    static const std::array<std::string_view, 12> devices = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                                             "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
    for (std::string_view d : devices) {
        if (d.size() != base.size()) continue;
        size_t i = 0;
        while (i < d.size() && oem_upper_char(static_cast<BYTE>(base[i])) == static_cast<BYTE>(d[i])) ++i;
        if (i == d.size()) return true;
    }
    return false;
}

bool is_valid_short_name(std::string_view name) {
    // Split at the first dot, so a second one lands in the extension and fails the character test:
    // "A.B.C" has the extension "B.C".
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;
    for (char c : base)
        if (!is_short_name_char(static_cast<BYTE>(c))) return false;
    for (char c : ext)
        if (!is_short_name_char(static_cast<BYTE>(c))) return false;
    return !is_device_name(name);
}

bool canonical_short_name(std::string_view name, std::string& canonical) {
    // One dot goes: "readme." passes as README, while "readme.." still ends in a dot and is
    // refused. canonical is untouched on failure.
    if (!name.empty() && name.back() == '.' && name != "." && name != "..") name.remove_suffix(1);
    if (!is_valid_short_name(name)) return false;
    canonical = oem_upper(name);
    return true;
}

AliasBasis alias_basis(std::string_view oem_long_name) {
    std::string s;
    for (char c : oem_long_name)
        if (c != ' ') s.push_back(c);
    size_t first = s.find_first_not_of('.');
    s = first == std::string::npos ? std::string{} : s.substr(first);
    size_t last_dot = s.rfind('.');
    std::string base_text = last_dot == std::string::npos ? s : s.substr(0, last_dot);
    std::string ext_text = last_dot == std::string::npos ? std::string{} : s.substr(last_dot + 1);
    // The limit counts characters kept, so dropped dots do not use it up: "a.b+c.html" gives the
    // base AB_C and the extension HTM.
    auto clean = [](std::string_view text, size_t limit) {
        std::string out;
        for (char c : text) {
            if (out.size() == limit) break;
            if (c == '.') continue;
            BYTE u = oem_upper_char(static_cast<BYTE>(c));
            out.push_back(is_short_name_char(u) ? static_cast<char>(u) : '_');
        }
        return out;
    };
    AliasBasis b{clean(base_text, 8), clean(ext_text, 3)};
    // A name of nothing but dots and blanks would leave no base.
    if (b.base.empty()) b.base.push_back('_');
    return b;
}

std::string alias_with_tail(const AliasBasis& basis, unsigned n) {
    std::string digits = std::to_string(n);
    // LONGFILE with n = 1 keeps 6 characters, LONGFI~1; with n = 12 it keeps 5, LONGF~12.
    std::string name = basis.base.substr(0, alias_base_kept(static_cast<unsigned>(digits.size()))) + "~" + digits;
    if (!basis.ext.empty()) name += "." + basis.ext;
    return name;
}

bool is_valid_long_name(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    const auto& allowed = name_characters().long_name;
    for (char ch : name)
        if (!allowed[static_cast<BYTE>(ch)]) return false;
    // A name of dots and blanks alone is refused, since trim_long_name would leave nothing of it.
    return name.find_first_not_of(". ") != std::string_view::npos;
}

std::string trim_long_name(std::string_view name) {
    if (name == "." || name == "..") return std::string(name);
    size_t end = name.find_last_not_of(". ");
    return end == std::string_view::npos ? std::string{} : std::string(name.substr(0, end + 1));
}

}  // namespace vtl::platform::dos
