// The hook chains.
#pragma once

#include "platform/win.h"

namespace vtl::platform {

// Calls the chain of a hook type for the current task (task hooks, then
// system-wide ones, newest first). Returns the first hook's result, or 0
// when no hook is installed.
LRESULT call_hooks(int type, int code, WPARAM wParam, LPARAM lParam);
bool hooks_installed(int type);

}  // namespace vtl::platform
