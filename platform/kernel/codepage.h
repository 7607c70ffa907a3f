// The machine's two character sets, character by character: ANSI (code
// page 1252) and OEM (code page 437). The string functions of KERNEL and
// USER are built on these.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/types.h"

namespace vtl::platform::codepage {

// Conversion between the sets. A character with an equivalent in the other
// set maps to it; one without maps to a close look-alike (the letter
// without its accent, '-' '|' '+' for box lines, '\'' and '"' for typographic
// quotes, ...) and otherwise to '_'. Characters below 0x80 are the same in
// both sets and map to themselves.
BYTE ansi_to_oem(BYTE c);
BYTE oem_to_ansi(BYTE c);

// Between ANSI and Unicode. The five places code page 1252 leaves
// undefined have no Unicode character; unicode_to_ansi is false for every
// character the code page lacks.
char16_t ansi_to_unicode(BYTE c);
bool unicode_to_ansi(char32_t u, BYTE& c);
// Decodes one UTF-8 character at s[i] and advances i; 0 for bytes that are
// not UTF-8 (one byte is skipped then).
char32_t next_utf8(std::string_view s, size_t& i);
void append_utf8(std::string& out, char32_t u);

// Case and classes of ANSI characters. Accented letters are letters; a
// letter without a partner in the other case (sharp s, y with diaeresis in
// upper case, micro sign) stays as it is.
BYTE ansi_upper(BYTE c);
BYTE ansi_lower(BYTE c);
bool ansi_is_alpha(BYTE c);
bool ansi_is_digit(BYTE c);
bool ansi_is_upper(BYTE c);
bool ansi_is_lower(BYTE c);

// The sort weights of one character, for lstrcmp and lstrcmpi. Strings are
// compared first by their primary weights (which letter, digit or sign),
// then by the secondary ones (which accent), then by the tertiary ones
// (lower case before upper case). Ligatures and the sharp s expand to two
// elements ("AE", "OE", "ss").
struct CollationElement {
    WORD primary;
    BYTE secondary;
    BYTE tertiary;
};
// Fills out with the elements of c; returns their number (1 or 2).
int collation_elements(BYTE c, CollationElement out[2]);

}  // namespace vtl::platform::codepage
