// Name patterns: DOS's 8.3 wildcards of find first and next, and the
// looser ones of the long-name find.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vtl::platform::dos {

// A name or pattern in the 11-character form of a directory entry: the
// base padded with blanks to eight, the extension to three.
using FcbName = std::array<char, 11>;

// The pattern as DOS expands it: upper case; "*" fills the rest of its
// part with "?"; characters beyond eight (or three) are ignored, as is all
// after a second dot.
FcbName fcb_pattern(std::string_view pattern);
// A short name (or "." and "..") in that form.
FcbName fcb_name(std::string_view short_name);
// "?" matches any character, the padding blank too, so "A?" matches "A".
bool fcb_matches(const FcbName& pattern, const FcbName& name);
inline bool dos_wildcard_matches(std::string_view pattern, std::string_view short_name) {
    return fcb_matches(fcb_pattern(pattern), fcb_name(short_name));
}

// Long-name wildcards, ignoring case: "*" any run of characters, "?" one
// character; a final ".*" also matches names without a dot, so "*.*"
// matches everything.
bool long_wildcard_matches(std::string_view pattern, std::string_view name);
bool has_wildcards(std::string_view name);

}  // namespace vtl::platform::dos
