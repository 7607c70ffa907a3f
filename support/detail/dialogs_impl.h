// The library-wide state of the dialog and window helpers, which starts
// afresh with each machine.
#pragma once

#include "platform/win.h"

namespace vtl::support {

namespace detail {
void reset_dialog_table();
void reset_ctl3d_binding();
void reset_property_table();
void reset_hourglass();
void reset_mask_window();
}  // namespace detail

// Forgets the table of the 3-D dialogs and the CTL3D binding of an earlier
// machine: the part of the helpers that the tabbed dialogs are built on
// (dialogs3d/).
inline void reset_3d_dialogs() {
    detail::reset_dialog_table();
    detail::reset_ctl3d_binding();
}

// Forgets the helpers' tables of an earlier machine (the windows, blocks
// and the loaded library belong to that machine).
inline void reset_dialog_helpers() {
    reset_3d_dialogs();
    detail::reset_property_table();
    detail::reset_hourglass();
    detail::reset_mask_window();
}

}  // namespace vtl::support
