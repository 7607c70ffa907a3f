// The support library's life in a machine: its instance, and the
// library-wide state that each family keeps and that starts afresh when the
// library starts (LibMain in the module; the unit tests, which link the
// library's objects, call these themselves around each machine).
#pragma once

#include "platform/win.h"

namespace vtl::support {

// Stores the instance (whose string table the library's texts come from),
// forgets the state of any earlier machine and loads the locale record.
void library_start(HINSTANCE instance);
// Frees what the library keeps outside the machine's memory, and the
// segment the file layer keeps for its next open.
void library_stop();
HINSTANCE library_instance();

namespace detail {
// Each family's part of library_start and library_stop.
void reset_error_frames();
void reset_string_lists();
void release_string_list_indexes();
}  // namespace detail

}  // namespace vtl::support
