// Helpers shared by the parts of the window manager.
#pragma once

#include "user/window.h"

namespace vtl::platform {

// The module handle behind a module or instance handle (0 when unknown).
HMODULE module_handle_of(HINSTANCE instance);

MINMAXINFO default_min_max_info(const Window* w);
// Where a minimised window sits on the desktop.
RECT icon_rect_for(const Window* w);
// Sends WM_NCCALCSIZE and sets the client rectangle from the window rectangle.
void recalc_client(Window* w);
void send_size_and_move(Window* w);
// The frame the non-client area takes for a style (DefWindowProc's rule).
RECT frame_insets(DWORD style, DWORD exstyle, bool has_menu);

}  // namespace vtl::platform
