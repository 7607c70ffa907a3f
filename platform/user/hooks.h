// The hook chains.
#pragma once

#include <cstddef>

#include "platform/win.h"

namespace vtl::platform {

constexpr int kHookTypes = WH_SHELL - WH_MSGFILTER + 1;

// What a caller of a chain needs to reach its first hook without walking
// the chain, kept up to date whenever a hook is set, removed or purged.
struct HookHeads {
    // Per type (index 0 for WH_MSGFILTER), what to call first when a hook
    // is installed: the first hook itself when it is the one for every
    // task (the chain holds only system-wide hooks, none removed while a
    // chain runs), otherwise a procedure that walks the chain.
    HOOKPROC first[kHookTypes] = {};
    // The place of the hook called last from a walk of the chain, so that
    // its CallNextHookEx continues from there without searching for its
    // handle. A hint only: the handle found there is checked (a hook called
    // directly is the first of its chain, where a search starts anyway).
    size_t current[kHookTypes] = {};
    // By the top byte of a handle, where it carries its type (1 for
    // WH_MSGFILTER; 0 and those above the last type are never used): the
    // last hook of the chain, 0 when it is empty. No hook follows it. One
    // entry for every byte, so that a handle needs no range check.
    HHOOK tail[256] = {};
    int running = 0;          // chains being called now
    bool need_purge = false;  // hooks removed while a chain ran
};
extern HookHeads g_hook_heads __attribute__((visibility("hidden")));

// One bit per hook type (bit 0 for WH_MSGFILTER) that has a hook installed,
// so that every send can skip the hooks at the cost of one test.
extern unsigned g_installed_hook_types __attribute__((visibility("hidden")));
inline bool hooks_installed(int type) {
    return type >= WH_MSGFILTER && type <= WH_SHELL && (g_installed_hook_types >> (type - WH_MSGFILTER) & 1u);
}

// Drops the hooks removed while chains ran, once none runs.
void purge_removed_hooks();

// Counts a chain as running while its hooks are called, also when a hook's
// stack unwinds (a task ended inside it): a hook removed meanwhile stays in
// place until no chain runs.
struct RunningHookChain {
    RunningHookChain() { ++g_hook_heads.running; }
    ~RunningHookChain() {
        --g_hook_heads.running;
        if (g_hook_heads.need_purge) [[unlikely]]
            purge_removed_hooks();  // when no chain runs any longer
    }
    RunningHookChain(const RunningHookChain&) = delete;
    RunningHookChain& operator=(const RunningHookChain&) = delete;
};

// Calls the chain of a hook type that has a hook installed, for the current
// task (task hooks, then system-wide ones, newest first). Returns the first
// hook's result.
inline LRESULT call_installed_hooks(int type, int code, WPARAM wParam, LPARAM lParam) {
    HOOKPROC first = g_hook_heads.first[type - WH_MSGFILTER];
    RunningHookChain running;
    return first(code, wParam, lParam);
}

// The same for any type; 0 when no hook is installed.
inline LRESULT call_hooks(int type, int code, WPARAM wParam, LPARAM lParam) {
    if (!hooks_installed(type)) return 0;
    return call_installed_hooks(type, code, wParam, lParam);
}

}  // namespace vtl::platform
