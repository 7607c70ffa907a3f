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
// Whether the caret's pixels are inverted on the screen now (it blinks).
bool caret_on_screen();
// The caret leaves the screen while its window paints or scrolls and comes
// back after; the focus moving away takes it off too.
void caret_suspend(HWND hwnd);
void caret_resume(HWND hwnd);
void caret_focus_changed();

// DefWindowProc's answer to WM_SETCURSOR.
LRESULT default_set_cursor(HWND hwnd, WPARAM wParam, LPARAM lParam);

}  // namespace vtl::platform
