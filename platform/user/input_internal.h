// Internals of the input model that the rest of USER and the test harness
// use.
#pragma once

#include "platform/win.h"
#include "platform/host_probe.h"

namespace vtl::platform {

using host::forget_last_click;

// Whether the Alt key now going up was pressed with no other key or button
// in between (which opens the menu bar).
bool alt_pressed_alone();

using host::caret_shown;
using host::caret_window;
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
