// Window DCs, which USER makes from GDI's device contexts: where a window's
// DC lies on the screen and what of it shows, as the window tree stands.
#pragma once

#include "gdi/region.h"
#include "platform/win.h"

namespace vtl::platform {

// What of a window shows on the screen (screen coordinates): the window
// (or its client area), without its children and the windows above it.
Region window_visible_region(HWND hwnd, bool client_only);
// BeginPaint's DC: the client DC clipped to the update region (client
// coordinates).
HDC paint_dc(HWND hwnd, const Region& paint);

}  // namespace vtl::platform
