// Text by the rules of the machine's ANSI character set (code page 1252),
// as the platform's parts compare and fold names: module, class, program
// and file names, INI keys, help keywords. Upper and lower case follow
// AnsiUpper and AnsiLower, so accented letters change case too.
#pragma once

#include <string>
#include <string_view>

namespace vtl::platform::text {

// The text without the blanks at either end.
inline std::string trim(std::string_view s, std::string_view blanks = " \t") {
    size_t a = s.find_first_not_of(blanks);
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(blanks);
    return std::string(s.substr(a, b - a + 1));
}

std::string upper(std::string s);
// Upper case by the ASCII letters only, for names that a stored format
// keeps that way: resource names, as the resource compiler writes them.
inline std::string upper_ascii(std::string s) {
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}
std::string lower(std::string s);
// Whether a and b are the same ignoring case; with prefix, whether a
// starts with b.
bool equal_ignoring_case(std::string_view a, std::string_view b);
bool starts_ignoring_case(std::string_view a, std::string_view b);

}  // namespace vtl::platform::text
