// The parts of GDI that keep per-machine state, reset when a machine boots
// and freed when it shuts down (gdi_boot.cpp calls them in order).
#pragma once

namespace vtl::platform {

void reset_objects();
void free_objects();
void reset_device_contexts();
void free_device_contexts();
void reset_icons();
void free_icons();

}  // namespace vtl::platform
