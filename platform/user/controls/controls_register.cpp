// Registers the standard control classes when the machine boots.
#include "kernel/component.h"
#include "user/controls/controls.h"

namespace vtl::platform::controls {
namespace {

ComponentRegistration g_component(kOrderControls, "controls", [] {
    register_button_class();
    register_static_class();
    register_edit_class();
    register_listbox_classes();
    register_combobox_class();
    register_scrollbar_class();
}, nullptr);

}  // namespace
}  // namespace vtl::platform::controls
