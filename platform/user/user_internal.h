// Helpers shared by the parts of the window manager.
#pragma once

#include "user/window.h"

namespace vtl::platform {

// The module handle behind a module or instance handle (0 when unknown).
HMODULE module_handle_of(HINSTANCE instance);

MINMAXINFO default_min_max_info(const Window* w);
// Where a minimised window sits on the desktop.
RECT icon_rect_for(const Window* w);
// The place of the slot-th icon, left to right along the bottom of the
// screen, then the row above.
RECT icon_slot_rect(int slot);
// Sends WM_NCCALCSIZE and sets the client rectangle from the window rectangle.
void recalc_client(Window* w);
void send_size_and_move(Window* w);
// The frame the non-client area takes for a style (DefWindowProc's rule).
RECT frame_insets(DWORD style, DWORD exstyle, bool has_menu);

// The system menu's Move and Size by keyboard: the arrow keys move the
// tracking rectangle (or, for Size, first choose the edges that follow
// them), Enter places the window, Esc leaves it where it was.
void track_by_keyboard(HWND hwnd, bool size);
// The Task List (Ctrl+Esc, Switch To...).
void show_task_list();

}  // namespace vtl::platform
