// The system's own images: the bitmaps of LoadBitmap(0, OBM_...), the icons
// of LoadIcon(0, IDI_...) and the cursors of LoadCursor(0, IDC_...), drawn
// by the platform itself.
#pragma once

#include "gdi/objects.h"

namespace vtl::platform {

bool make_system_bitmap(int id, Surface& out);
bool make_system_icon(int id, IconObject& out);
bool make_system_cursor(int id, IconObject& out);

}  // namespace vtl::platform
