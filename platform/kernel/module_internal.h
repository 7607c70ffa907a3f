// What the module table needs of other parts of the machine, and what the
// machine needs of it.
#pragma once

#include "platform/win.h"

namespace vtl::platform {

// Removes the window classes a module registered (when it is unloaded).
void unregister_module_classes(HMODULE module);
// Tells every library that the system ends and closes every module.
void unload_all_modules();

}  // namespace vtl::platform
