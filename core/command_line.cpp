// Command lines for WinExec, names with blanks kept together.
#include "core/command_line.h"

#include <cstring>

namespace vtl::core {

namespace {

// Appends text at *at, in quotes when asked; false when it does not fit
// before end (one byte is kept for the terminator).
bool append(char*& at, const char* end, LPCSTR text, bool quote) {
    size_t length = std::strlen(text);
    if (length + (quote ? 2 : 0) >= static_cast<size_t>(end - at)) return false;
    if (quote) *at++ = '"';
    std::memcpy(at, text, length);
    at += length;
    if (quote) *at++ = '"';
    *at = 0;
    return true;
}

bool has_blank(LPCSTR text) { return std::strchr(text, ' ') != nullptr; }

}  // namespace

bool build_command_line(LPSTR out, int size, LPCSTR program, LPCSTR argument) {
    if (!out || size <= 0) return false;
    out[0] = 0;
    if (!program) return false;
    char* at = out;
    const char* end = out + size;
    if (append(at, end, program, has_blank(program)) &&
        (!argument || (append(at, end, " ", false) && append(at, end, argument, has_blank(argument)))))
        return true;
    out[0] = 0;
    return false;
}

}  // namespace vtl::core
