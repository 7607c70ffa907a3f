// Scripts are written in UTF-8 or in the machine's ANSI code page (1252);
// resources hold ANSI text.
#pragma once

#include <string>

namespace vtl::rc {

// Converts the bytes of a string literal to code page 1252. Valid UTF-8 is
// converted (error names the first character without a 1252 code); anything
// else is taken to be 1252 already and kept as it is.
bool to_ansi(const std::string& bytes, std::string& out, std::string& error);

}  // namespace vtl::rc
