// Internals of the input model that the rest of USER and the test harness
// use.
#pragma once

#include "platform/win.h"

namespace vtl::platform {

// Forgets the last button press, so that the next press is not taken as
// the second click of a double click.
void forget_last_click();

// Whether the Alt key now going up was pressed with no other key or button
// in between (which opens the menu bar).
bool alt_pressed_alone();

// The window the caret belongs to (0 for none) and whether it shows.
HWND caret_window();
bool caret_shown();

// DefWindowProc's answer to WM_SETCURSOR.
LRESULT default_set_cursor(HWND hwnd, WPARAM wParam, LPARAM lParam);

}  // namespace vtl::platform
