// What the module table needs of other parts of the machine, and what the
// machine needs of it.
#pragma once

#include "platform/win.h"

namespace vtl::platform {

// Removes the window classes a module registered (when it is unloaded); a
// class whose windows still exist is kept for them, with DefWindowProc.
void unregister_module_classes(HMODULE module);
// Windows whose procedure lies in the code of a module about to be closed
// are given DefWindowProc, so that a window another task still has never
// calls code that is gone.
void forget_module_procedures(HMODULE module);
// Tells every library that the system ends and closes every module.
void unload_all_modules();

}  // namespace vtl::platform
