// The hook chains.
#pragma once

#include "platform/win.h"

namespace vtl::platform {

// Calls the chain of a hook type for the current task (task hooks, then
// system-wide ones, newest first). Returns the first hook's result, or 0
// when no hook is installed.
LRESULT call_hooks(int type, int code, WPARAM wParam, LPARAM lParam);

// One bit per hook type (bit 0 for WH_MSGFILTER) that has a hook installed,
// so that every send can skip the hooks at the cost of one test.
extern unsigned g_installed_hook_types __attribute__((visibility("hidden")));
inline bool hooks_installed(int type) {
    return type >= WH_MSGFILTER && type <= WH_SHELL && (g_installed_hook_types >> (type - WH_MSGFILTER) & 1u);
}

}  // namespace vtl::platform
