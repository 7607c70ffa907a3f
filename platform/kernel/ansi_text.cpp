/*
 * Folds and compares text one byte at a time through the codepage functions; both comparisons fold
 * to upper case, and equality is a prefix match between texts of equal length.
 */
#include "kernel/ansi_text.h"

#include "kernel/codepage.h"

namespace vtl::platform::text {
namespace {

// Where char is signed, accented letters (0x80 and up) are negative; this gives their character
// code, so 0xE9 is 233 and not -23.
BYTE byte_of(char c) { return static_cast<BYTE>(c); }

}  // namespace

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(codepage::ansi_upper(byte_of(c)));
    return s;
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(codepage::ansi_lower(byte_of(c)));
    return s;
}

bool starts_ignoring_case(std::string_view a, std::string_view b) {
    // Keeps a[i] in range below. An empty b matches any a.
    if (a.size() < b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
        if (codepage::ansi_upper(byte_of(a[i])) != codepage::ansi_upper(byte_of(b[i]))) return false;
    return true;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && starts_ignoring_case(a, b);
}

}  // namespace vtl::platform::text
