// Icons and cursors as GDI draws them.
#pragma once

#include "gdi/objects.h"

namespace vtl::platform {

const IconObject* icon_object(HICON icon);
// Reads an .ICO or .CUR file (as RT_GROUP_ICON and RT_GROUP_CURSOR hold
// it), taking the image that suits the screen best.
bool icon_from_file(const unsigned char* data, size_t size, bool cursor, IconObject& out);
// An icon image made from a mask and a colour image of the same size.
HICON add_icon(IconObject icon);

}  // namespace vtl::platform
