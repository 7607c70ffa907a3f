// Hook chains: per task and system-wide, newest first. Each type keeps one
// flat array laid out in calling order: the task hooks (newest first), then
// the system-wide ones (newest first). The array changes only when a hook is
// set or removed. A hook removed while a chain runs stays in place, marked
// dead, until no chain runs, so that a hook may remove itself (or install
// another) from inside its own call.
#include "user/hooks.h"

#include <algorithm>
#include <vector>

#include "kernel/component.h"
#include "kernel/machine.h"

namespace vtl::platform {
namespace {

constexpr int kFirstType = WH_MSGFILTER;
constexpr int kLastType = WH_SHELL;
constexpr int kTypes = kLastType - kFirstType + 1;

// 32 bytes, so that a place in the chain is a shift away from its hook.
struct Hook {
    HOOKPROC proc = nullptr;
    HHOOK id = 0;
    HINSTANCE instance = 0;
    bool dead = false;
    Task* task = nullptr;       // null for a system-wide hook
    Task* installer = nullptr;  // the task that installed it
};
static_assert(sizeof(Hook) == 32);

struct Chain {
    std::vector<Hook> hooks;  // task hooks first, then system-wide ones
    size_t task_hooks = 0;    // how many of them are task hooks
    // The position of the hook called last, so that its CallNextHookEx
    // continues from there without searching for its handle.
    size_t current = 0;
};

struct HookState {
    bool active = false;  // from boot to shutdown
    Chain chains[kTypes];
    DWORD next_serial = 1;
    int running = 0;  // chains being called now
    bool need_purge = false;
};

// Static storage, so that a call reaches its chain without loading a
// pointer first.
HookState g_state;

void note_installed(int index, const Chain& c) {
    if (c.hooks.empty())
        g_installed_hook_types &= ~(1u << index);
    else
        g_installed_hook_types |= 1u << index;
}

Chain* chain(int type) {
    if (!g_state.active || type < kFirstType || type > kLastType) return nullptr;
    return &g_state.chains[type - kFirstType];
}

Chain* chain_of_handle(HHOOK hook) {
    // The hook's type travels in the top byte of its handle.
    int index = static_cast<int>(hook >> 24) - 1;
    if (!g_state.active || index < 0 || index >= kTypes) return nullptr;
    return &g_state.chains[index];
}

void purge() {
    if (!g_state.active || g_state.running > 0 || !g_state.need_purge) return;
    for (auto& c : g_state.chains) {
        size_t dead_task_hooks = static_cast<size_t>(
            std::count_if(c.hooks.begin(), c.hooks.begin() + static_cast<long>(c.task_hooks),
                          [](const Hook& h) { return h.dead; }));
        c.task_hooks -= dead_task_hooks;
        std::erase_if(c.hooks, [](const Hook& h) { return h.dead; });
        note_installed(static_cast<int>(&c - g_state.chains), c);
    }
    g_state.need_purge = false;
}

// The first live hook at or after pos that runs for the current task: its
// own task hooks, then every system-wide hook. The size of the chain when
// there is none.
inline size_t next_live(const Chain& c, size_t pos) {
    // Hooks are marked dead only until the purge that follows, so without
    // one pending every system-wide hook is live.
    if (pos >= c.task_hooks && !g_state.need_purge) return pos;
    if (pos < c.task_hooks) {
        const Task* t = current_task();
        while (pos < c.task_hooks && (c.hooks[pos].dead || c.hooks[pos].task != t)) ++pos;
    }
    size_t n = c.hooks.size();
    while (pos < n && c.hooks[pos].dead) ++pos;
    return pos;
}

[[gnu::noinline]] LRESULT call_at(Chain& c, size_t pos, int code, WPARAM wParam, LPARAM lParam) {
    HOOKPROC proc = c.hooks[pos].proc;
    c.current = pos;
    g_state.running++;
    struct Leave {
        ~Leave() {
            g_state.running--;
            if (g_state.need_purge) purge();
        }
    } leave;
    return proc(code, wParam, lParam);
}

// Calls the chain from pos on; 0 when no hook is left.
inline LRESULT call_from(Chain& c, size_t pos, int code, WPARAM wParam, LPARAM lParam) {
    pos = next_live(c, pos);
    if (pos >= c.hooks.size()) return 0;
    return call_at(c, pos, code, wParam, lParam);
}

void end_task(Task* t) {
    if (!g_state.active) return;
    for (auto& c : g_state.chains)
        for (auto& h : c.hooks)
            if (h.installer == t || h.task == t) {
                h.dead = true;
                g_state.need_purge = true;
            }
    purge();
}

ComponentRegistration g_hooks_component(
    kOrderUser + 1, "hooks",
    [] {
        g_state = HookState();
        g_state.active = true;
        g_installed_hook_types = 0;
        on_task_end(end_task);
    },
    [] {
        g_state = HookState();
        g_installed_hook_types = 0;
    });

}  // namespace

unsigned g_installed_hook_types = 0;

LRESULT call_hooks(int type, int code, WPARAM wParam, LPARAM lParam) {
    // A type with a hook installed has a chain that is not empty (the bits
    // are cleared at shutdown).
    if (!hooks_installed(type)) return 0;
    Chain& c = g_state.chains[type - kFirstType];
    // Only system-wide hooks and none marked dead: the first one runs.
    if (c.task_hooks == 0 && !g_state.need_purge) return call_at(c, 0, code, wParam, lParam);
    return call_from(c, 0, code, wParam, lParam);
}

}  // namespace vtl::platform

using namespace vtl::platform;

HHOOK WINAPI SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE instance, HTASK task) {
    auto* c = chain(idHook);
    if (!c || !proc) return 0;
    Task* t = nullptr;
    if (task) {
        t = find_task(task);
        if (!t) return 0;
    }
    Hook h;
    h.id = (static_cast<DWORD>(idHook - kFirstType + 1) << 24) | (g_state.next_serial++ & 0xFFFFFF);
    h.proc = proc;
    h.instance = instance;
    h.task = t;
    h.installer = current_task();
    // Newest first within its own part of the chain.
    size_t at = t ? 0 : c->task_hooks;
    c->hooks.insert(c->hooks.begin() + static_cast<long>(at), h);
    if (t) c->task_hooks++;
    note_installed(idHook - kFirstType, *c);
    // A hook running now keeps its place when one is put before it.
    if (c->current >= at && g_state.running > 0) c->current++;
    return h.id;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
    auto* c = chain_of_handle(hook);
    if (!c) return FALSE;
    for (auto& h : c->hooks)
        if (h.id == hook && !h.dead) {
            h.dead = true;
            g_state.need_purge = true;
            purge();
            return TRUE;
        }
    return FALSE;
}

namespace {

[[gnu::noinline]] LRESULT call_next(Chain& c, HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    size_t n = c.hooks.size();
    size_t at = c.current;
    // The caller is nearly always the hook called last; otherwise (a hook
    // that chains for another, or after nested chains) find its place.
    if (at >= n || c.hooks[at].id != hook) {
        at = 0;
        while (at < n && c.hooks[at].id != hook) ++at;
        if (at >= n) return 0;
    }
    // A task hook continues in the task pass, a system hook among the
    // system-wide hooks.
    return call_from(c, at + 1, code, wParam, lParam);
}

}  // namespace

LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    auto* c = chain_of_handle(hook);
    if (!c) return 0;
    // The last hook of its chain, called last, has no hook after it.
    size_t last = c->hooks.size() - 1;
    if (c->current == last && c->hooks.data()[last].id == hook) return 0;
    return call_next(*c, hook, code, wParam, lParam);
}

BOOL WINAPI CallMsgFilter(LPMSG msg, int code) {
    if (call_hooks(WH_SYSMSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg))) return TRUE;
    return call_hooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) ? TRUE : FALSE;
}
