// What the control library's parts share: its instance and the
// registrations of its classes.
#pragma once

#include "platform/win.h"

namespace vtl::controls {

// The library's own instance, set when it is loaded.
HINSTANCE library_instance();
void set_library_instance(HINSTANCE instance);

// The tooltip popup's class, registered with the library's instance at the
// first tip and unregistered with the library's other classes.
bool ensure_tip_class();
void unregister_tip_class();

// Forgets every registration and window state, as at the library's load.
void reset_toolbar_state();
void reset_miniwin_state();
void reset_tracking_state();
void reset_bitmap_display_state();

}  // namespace vtl::controls
