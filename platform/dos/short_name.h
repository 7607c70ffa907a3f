// DOS 8.3 names (OEM character set): validity, the canonical form a
// program's name takes, and the short aliases of long names.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/types.h"

namespace vtl::platform::dos {

// Letters, digits, characters from 0x80 up and ! # $ % & ' ( ) - @ ^ _ ` { } ~.
bool is_short_name_char(BYTE c);
// One to eight name characters, then optionally a dot and one to three
// extension characters; any case. Device names (CON, NUL, COM1, ...) are
// not valid names of files.
bool is_valid_short_name(std::string_view name);
bool is_device_name(std::string_view name);
// The name a program's name component stands for: upper case, a trailing
// dot dropped ("readme." is README). False when it is not a valid short name.
bool canonical_short_name(std::string_view name, std::string& canonical);

// The basis of an alias: the long name in upper case without blanks and
// leading dots, characters a short name cannot hold turned into '_'; the
// base from the text before the last dot (its dots dropped), the extension
// the first three characters after it.
struct AliasBasis {
    std::string base;
    std::string ext;
};
AliasBasis alias_basis(std::string_view oem_long_name);
// "LONGFI~1.TXT": as much of the base as leaves room for "~n" in eight.
std::string alias_with_tail(const AliasBasis& basis, unsigned n);
// How many characters of the base an alias keeps beside a number of that
// many digits.
inline size_t alias_base_kept(unsigned digits) { return digits + 1 >= 8 ? 1 : 7 - digits; }

// A long name as the long-name services accept it (OEM): not empty, at
// most 255 characters, no control characters and none of \ / : * ? " < > |.
bool is_valid_long_name(std::string_view name);
// What the long-name services make of a name: trailing dots and blanks go.
std::string trim_long_name(std::string_view name);

}  // namespace vtl::platform::dos
