// The modules the core starts with a full VTL_INIT and stops again.
#pragma once

#include "platform/win.h"

namespace vtl::core {

// Event bus, long names, controls, viewer table, Transdial, the hook and
// the registration of event 17, in this order.
void start_modules(HWND owner, LPCSTR dataDirectory);
// Stops what start_modules started; nothing when it did not run.
void stop_modules();

}  // namespace vtl::core
