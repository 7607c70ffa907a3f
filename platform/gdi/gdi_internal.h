// What the window manager needs of GDI.
#pragma once

#include "platform/win.h"

namespace vtl::platform {

// The brush of a system colour (COLOR_WINDOW, ...), owned by GDI.
HBRUSH sys_color_brush(int index);
// The window a device context draws on (0 for memory and screen DCs).
HWND dc_window(HDC hdc);

}  // namespace vtl::platform
