// Subclassing of controls and dialogs for the 3-D look.
#pragma once

#include "platform/win.h"

namespace vtl::ctl3d {

// Subclasses a window once; false when it is not a window. A dialog
// subclassed with children_on_init subclasses its controls of every kind
// when WM_INITDIALOG arrives, before its own procedure sees the message.
bool subclass(HWND hwnd, bool children_on_init = false);
bool is_subclassed(HWND hwnd);
// Subclasses the direct children of a dialog whose CTL3D_ kind is in kinds.
bool subclass_children(HWND dialog, DWORD kinds);

}  // namespace vtl::ctl3d
