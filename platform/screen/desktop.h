// The desktop: its colour, and the titles under the icons of minimised
// windows; and the icons themselves, which their windows draw.
#pragma once

#include "platform/win.h"

namespace vtl::platform {

// The desktop's WM_PAINT.
void paint_desktop(HWND desktop);
// Invalidates the desktop where icon titles appeared, went, moved or
// changed since they were last drawn.
void refresh_icon_titles();

// A minimised window's WM_ICONERASEBKGND (the desktop's colour under the
// icon) and WM_PAINTICON (its class icon).
void erase_icon_background(HWND hwnd, HDC hdc);
void paint_icon_window(HWND hwnd);

}  // namespace vtl::platform
