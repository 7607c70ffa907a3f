/*
 * Ties the GDI's state to the machine's life: objects, device contexts and icons are reset at
 * boot, and freed in reverse.
 */
#include "gdi/gdi_boot.h"

#include "kernel/component.h"

namespace vtl::platform {
namespace {

ComponentRegistration g_component(
    kOrderGdi, "gdi",
    [] {
        reset_objects();
        reset_device_contexts();
        reset_icons();
    },
    [] {
        free_icons();
        free_device_contexts();
        free_objects();
    });

}  // namespace
}  // namespace vtl::platform
