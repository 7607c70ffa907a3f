// Small helpers for ASCII text: resource names and keywords ignore case.
#pragma once

#include <string>

namespace vtl::rc {

// Changes a to z alone, whatever the locale; accented characters keep their value.
inline char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string ascii_upper(std::string s) {
    for (auto& c : s) c = ascii_upper(c);
    return s;
}

// Both texts must end together, so "ICO" does not equal "ICON".
inline bool equals_ignore_case(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return i == a.size() && b[i] == '\0';
}

inline bool ends_with_ignore_case(const std::string& s, const char* suffix) {
    std::string tail(suffix);
    // The length is compared first, as the subtraction would wrap around for a text shorter than
    // the suffix.
    return s.size() >= tail.size() && equals_ignore_case(s.substr(s.size() - tail.size()), suffix);
}

}  // namespace vtl::rc
