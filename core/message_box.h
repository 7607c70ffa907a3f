// The core's message boxes: a text of the library's string table (or a
// format text) formatted with wsprintf arguments, caption "Vantrel",
// owned by the active window, always task-modal.
#pragma once

#include "platform/win.h"

namespace vtl::core {

// String-table entry id (at most 300 characters) formatted with the
// arguments (at most 2048 characters); the MessageBox result.
int message_box(UINT id, UINT flags, ...);
// The same with a format text instead of a string id.
int message_box_text(LPCSTR format, UINT flags, ...);
// "This function is not available yet."
void show_not_available();

}  // namespace vtl::core
