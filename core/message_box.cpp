// The message box routine of the core.
#include "core/message_box.h"

#include <cstdarg>

#include "core/globals.h"
#include "resources/vtllib.h"

namespace vtl::core {

namespace {

// Formats a text and shows it with the library's caption. Both public routines gather their
// arguments into a va_list and pass it to show_formatted, whose MessageBox result they return.
constexpr int kMaxFormat = 300;
constexpr int kMaxText = 2048;

int show_formatted(LPCSTR format, UINT flags, va_list args) {
    // wvsprintf stops at 1024 characters, well inside the buffer.
    char text[kMaxText + 1];
    int length = wvsprintf(text, format, args);
    if (length < 0) text[0] = 0;
    // GetActiveWindow can give 0; MB_TASKMODAL then still blocks the task's other top-level
    // windows.
    return MessageBox(GetActiveWindow(), text, kProductName, flags | MB_TASKMODAL);
}

}  // namespace

int message_box(UINT id, UINT flags, ...) {
    char format[kMaxFormat + 1] = "";
    // A text that is not in the string table shows nothing.
    if (LoadString(g.instance, id, format, sizeof format) <= 0) return 0;
    va_list args;
    va_start(args, flags);
    int result = show_formatted(format, flags, args);
    va_end(args);
    return result;
}

int message_box_text(LPCSTR format, UINT flags, ...) {
    va_list args;
    va_start(args, flags);
    int result = show_formatted(format ? format : "", flags, args);
    va_end(args);
    return result;
}

void show_not_available() { message_box(IDS_NOTAVAILABLE, MB_OK | MB_ICONINFORMATION); }

}  // namespace vtl::core
