// What the module table needs of other parts of the machine, and what the
// machine needs of it.
#pragma once

#include "platform/win.h"

namespace vtl::platform {

// Tells every library that the system ends and closes every module.
void unload_all_modules();

}  // namespace vtl::platform
