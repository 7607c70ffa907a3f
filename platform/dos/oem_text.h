// Names between the host (UTF-8) and DOS (OEM, code page 437), and DOS's
// upper case of OEM characters.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/types.h"

namespace vtl::platform::dos {

// Converts a host name to OEM. False when a character has no exact OEM
// equivalent or the bytes are not UTF-8; such characters become '_'.
bool host_to_oem(std::string_view host, std::string& oem);
// Converts an OEM name to UTF-8. False when a character has no exact
// equivalent that a host name can carry.
bool oem_to_host(std::string_view oem, std::string& host);

// Upper case as DOS makes it: letters with a capital in the set get it,
// accented ones without take the plain letter.
BYTE oem_upper_char(BYTE c);
std::string oem_upper(std::string_view s);

// The ANSI (Windows) and OEM forms of a whole name.
std::string ansi_to_oem_text(std::string_view ansi);
std::string oem_to_ansi_text(std::string_view oem);

}  // namespace vtl::platform::dos
