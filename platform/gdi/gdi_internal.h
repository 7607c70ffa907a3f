// What the window manager needs of GDI.
#pragma once

#include <string>

#include "gdi/region.h"
#include "platform/win.h"

namespace vtl::platform {

// The brush of a system colour (COLOR_WINDOW, ...), owned by GDI.
HBRUSH sys_color_brush(int index);
// The window a device context draws on (0 for memory and screen DCs).
HWND dc_window(HDC hdc);
// BeginPaint's DC: the client DC clipped to the update region (client
// coordinates).
HDC paint_dc(HWND hwnd, const Region& paint);
// The region behind a region handle (null for anything else).
Region* region_of(HRGN rgn);
// Tells GDI that windows moved, were shown, hidden or restacked, so that
// DCs held across the change recompute what of their window shows.
void note_windows_changed();

// Notes a drawing call in the log that the controls' tests read
// (gdi_stubs_user.h): the operation, where in the DC's coordinates, and
// the text drawn.
void note_drawing(HDC hdc, const char* op, const RECT& rect, std::string text = {});

}  // namespace vtl::platform
