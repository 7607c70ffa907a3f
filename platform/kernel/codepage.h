// The machine's two character sets, character by character: ANSI (code
// page 1252) and OEM (code page 437). The string functions of KERNEL and
// USER are built on these.
#pragma once

#include <string>
#include <string_view>

#include "platform/host_text.h"
#include "platform/win/types.h"

namespace vtl::platform::codepage {

// Conversion between the sets. A character with an equivalent in the other
// set maps to it; one without maps to a close look-alike (the letter
// without its accent, '-' '|' '+' for box lines, '\'' and '"' for typographic
// quotes, ...) and otherwise to '_'. Characters below 0x80 are the same in
// both sets and map to themselves.
BYTE ansi_to_oem(BYTE c);
BYTE oem_to_ansi(BYTE c);

// Between ANSI and Unicode (platform/host_text.h).
using host::ansi_to_unicode;
using host::append_utf8;
using host::next_utf8;
using host::unicode_to_ansi;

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
