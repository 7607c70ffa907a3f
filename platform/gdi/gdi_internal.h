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
// The region behind a region handle (null for anything else).
Region* region_of(HRGN rgn);
// Tells GDI that windows moved, were shown, hidden or restacked, so that
// DCs held across the change recompute what of their window shows.
void note_windows_changed();

// Moves the pixels of a DC (ScrollDC, ScrollWindow) within the scroll
// rectangle (logical; null: the clip box) and the clip rectangle; returns
// the region uncovered, in device coordinates.
Region scroll_dc_pixels(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip);

// Notes a drawing call in the log that the controls' tests read
// (gdi_stubs_user.h): the operation, where in the DC's coordinates, and
// the text drawn.
void note_drawing(HDC hdc, const char* op, const RECT& rect, std::string text = {});

}  // namespace vtl::platform
