// The kind of a control, told by its class name (ignoring case), with the
// numbers the dialog helpers use for window kinds.
#pragma once

#include "platform/win.h"

namespace vtl::support::detail {

enum class WindowKind : WORD { Edit = 0, Button = 1, ComboBox = 2, ListBox = 3, Static = 4, Other = 5 };

WindowKind window_kind_of(HWND window);

}  // namespace vtl::support::detail
