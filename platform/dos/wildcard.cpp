/*
 * Matches file names against patterns in two separate ways. For 8.3 names, pattern and name are
 * both laid out as 11 fixed characters and compared position by position, so "*" is already gone
 * when fcb_matches runs. Long names are compared as upper-cased strings by a matcher that handles
 * "*" itself.
 */
#include "dos/wildcard.h"


#include "dos/oem_text.h"

namespace vtl::platform::dos {
namespace {

// Copies one part of a pattern (up to a dot or the end) into out[0..width).
void fill_part(std::string_view& p, char* out, size_t width) {
    size_t n = 0;
    while (!p.empty() && p.front() != '.') {
        char c = p.front();
        p.remove_prefix(1);
        if (c == '*') {
            while (n < width) out[n++] = '?';
        } else if (n < width) {
            out[n++] = static_cast<char>(oem_upper_char(static_cast<unsigned char>(c)));
        }
    }
}

bool glob(std::string_view p, std::string_view s) {
    // Iterative matching with one back-track point for the last "*".
    size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == s[si])) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last "*" takes one more character and matching resumes behind it.
            // For "A*B" against "AXBB" the star takes "X", then "XB", and the final B matches.
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace

FcbName fcb_pattern(std::string_view pattern) {
    FcbName out;
    out.fill(' ');
    fill_part(pattern, out.data(), 8);
    if (!pattern.empty()) {
        // What remains starts with the dot. Without one the extension stays blank, so "*" matches
        // only names without an extension, while "*.*" becomes eleven "?".
        pattern.remove_prefix(1);
        fill_part(pattern, out.data() + 8, 3);
    }
    return out;
}

FcbName fcb_name(std::string_view short_name) {
    FcbName out;
    out.fill(' ');
    // Splitting these two at their first dot would leave the base empty, so their dots are stored
    // as base characters.
    if (short_name == "." || short_name == "..") {
        for (size_t i = 0; i < short_name.size(); ++i) out[i] = '.';
        return out;
    }
    size_t dot = short_name.find('.');
    std::string_view base = short_name.substr(0, dot);
    // Case is kept as given, while fcb_pattern upper-cases; the name must already be in upper case
    // to match.
    for (size_t i = 0; i < base.size() && i < 8; ++i) out[i] = base[i];
    if (dot != std::string_view::npos) {
        std::string_view ext = short_name.substr(dot + 1);
        for (size_t i = 0; i < ext.size() && i < 3; ++i) out[8 + i] = ext[i];
    }
    return out;
}

bool fcb_matches(const FcbName& pattern, const FcbName& name) {
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

bool long_wildcard_matches(std::string_view pattern, std::string_view name) {
    std::string p = oem_upper(pattern), s = oem_upper(name);
    if (glob(p, s)) return true;
    // "*.*" fails on "README" in the first try for want of a dot; cut to "*", it matches.
    if (p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 && s.find('.') == std::string::npos)
        return glob(std::string_view(p).substr(0, p.size() - 2), s);
    return false;
}

bool has_wildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

}  // namespace vtl::platform::dos
