// Hook chains: per task and system-wide, newest first. Each type keeps one
// flat array laid out in calling order: the task hooks (newest first), then
// the system-wide ones (newest first). The array changes only when a hook is
// set or removed. A hook removed while a chain runs stays in place, marked
// dead, until no chain runs, so that a hook may remove itself (or install
// another) from inside its own call. Each change refreshes the chain's head
// (hooks.h), through which callers reach the first hook directly.
#include "user/hooks.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "kernel/component.h"
#include "kernel/machine.h"

namespace vtl::platform {
namespace {

constexpr int kFirstType = WH_MSGFILTER;
constexpr int kLastType = WH_SHELL;
static_assert(kLastType - kFirstType + 1 == kHookTypes);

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
    size_t dead = 0;          // how many are marked dead
};

struct HookState {
    bool active = false;  // from boot to shutdown
    Chain chains[kHookTypes];
    DWORD next_serial = 1;
};

// Static storage, so that a call reaches its chain without loading a
// pointer first.
HookState g_state;

int index_of(const Chain& c) { return static_cast<int>(&c - g_state.chains); }

LRESULT call_from(int index, size_t pos, int code, WPARAM wParam, LPARAM lParam);

// What a chain calls first when it must be walked (task hooks, or hooks
// removed while a chain runs).
template <int Index>
LRESULT CALLBACK walk_chain(int code, WPARAM wParam, LPARAM lParam) {
    return call_from(Index, 0, code, wParam, lParam);
}

template <size_t... I>
constexpr std::array<HOOKPROC, kHookTypes> make_walkers(std::index_sequence<I...>) {
    return {walk_chain<static_cast<int>(I)>...};
}
constexpr std::array<HOOKPROC, kHookTypes> kWalkers = make_walkers(std::make_index_sequence<kHookTypes>());

// Brings the head and the installed bit of a chain up to date.
void refresh(const Chain& c) {
    int index = index_of(c);
    if (c.hooks.empty()) {
        g_installed_hook_types &= ~(1u << index);
        g_hook_heads.first[index] = nullptr;
        g_hook_heads.tail[index + 1] = 0;
        return;
    }
    g_installed_hook_types |= 1u << index;
    g_hook_heads.first[index] = c.task_hooks == 0 && c.dead == 0 ? c.hooks.front().proc : kWalkers[index];
    g_hook_heads.tail[index + 1] = c.hooks.back().id;
}

Chain* chain(int type) {
    if (!g_state.active || type < kFirstType || type > kLastType) return nullptr;
    return &g_state.chains[type - kFirstType];
}

// The index of a handle's chain, -1 when it names none.
int chain_index_of_handle(HHOOK hook) {
    // The hook's type travels in the top byte of its handle.
    int index = static_cast<int>(hook >> 24) - 1;
    if (!g_state.active || index < 0 || index >= kHookTypes) return -1;
    return index;
}

Chain* chain_of_handle(HHOOK hook) {
    int index = chain_index_of_handle(hook);
    return index < 0 ? nullptr : &g_state.chains[index];
}

void mark_dead(Chain& c, Hook& h) {
    h.dead = true;
    c.dead++;
    g_hook_heads.need_purge = true;
    refresh(c);
}

void purge() {
    if (!g_state.active || g_hook_heads.running > 0 || !g_hook_heads.need_purge) return;
    for (auto& c : g_state.chains) {
        if (c.dead == 0) continue;
        size_t dead_task_hooks = static_cast<size_t>(
            std::count_if(c.hooks.begin(), c.hooks.begin() + static_cast<long>(c.task_hooks),
                          [](const Hook& h) { return h.dead; }));
        c.task_hooks -= dead_task_hooks;
        std::erase_if(c.hooks, [](const Hook& h) { return h.dead; });
        c.dead = 0;
        refresh(c);
    }
    g_hook_heads.need_purge = false;
}

// The first live hook at or after pos that runs for the current task: its
// own task hooks, then every system-wide hook. The size of the chain when
// there is none. Out of line, as it is needed only with task hooks or
// hooks removed while a chain runs.
[[gnu::noinline]] size_t next_live_walk(const Chain& c, size_t pos) {
    if (pos < c.task_hooks) {
        const Task* t = current_task();
        while (pos < c.task_hooks && (c.hooks[pos].dead || c.hooks[pos].task != t)) ++pos;
    }
    size_t n = c.hooks.size();
    while (pos < n && c.hooks[pos].dead) ++pos;
    return pos;
}

// Calls the hook at pos of the chain of a type (by its index); 0 past the
// chain's end.
inline LRESULT call_at(int index, size_t pos, int code, WPARAM wParam, LPARAM lParam) {
    const Chain& c = g_state.chains[index];
    if (pos >= c.hooks.size()) return 0;
    HOOKPROC proc = c.hooks[pos].proc;
    g_hook_heads.current[index] = pos;
    RunningHookChain running;
    return proc(code, wParam, lParam);
}

[[gnu::noinline]] LRESULT call_from_walk(int index, size_t pos, int code, WPARAM wParam, LPARAM lParam) {
    return call_at(index, next_live_walk(g_state.chains[index], pos), code, wParam, lParam);
}

// Calls the chain of a type (by its index) from pos on; 0 when no hook is
// left.
LRESULT call_from(int index, size_t pos, int code, WPARAM wParam, LPARAM lParam) {
    const Chain& c = g_state.chains[index];
    if (pos < c.task_hooks || c.dead != 0) [[unlikely]]
        return call_from_walk(index, pos, code, wParam, lParam);
    return call_at(index, pos, code, wParam, lParam);
}

void end_task(Task* t) {
    if (!g_state.active) return;
    for (auto& c : g_state.chains)
        for (auto& h : c.hooks)
            if (!h.dead && (h.installer == t || h.task == t)) mark_dead(c, h);
    purge();
}

void reset() {
    g_state = HookState();
    g_hook_heads = HookHeads();
    g_installed_hook_types = 0;
}

ComponentRegistration g_hooks_component(
    kOrderUser + 1, "hooks",
    [] {
        reset();
        g_state.active = true;
        on_task_end(end_task);
    },
    [] { reset(); });

}  // namespace

HookHeads g_hook_heads;
unsigned g_installed_hook_types = 0;

void purge_removed_hooks() { purge(); }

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
    refresh(*c);
    // A hook running now keeps its place when one is put before it.
    size_t& current = g_hook_heads.current[idHook - kFirstType];
    if (current >= at && g_hook_heads.running > 0) current++;
    return h.id;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
    auto* c = chain_of_handle(hook);
    if (!c) return FALSE;
    for (auto& h : c->hooks)
        if (h.id == hook && !h.dead) {
            mark_dead(*c, h);
            purge();
            return TRUE;
        }
    return FALSE;
}

namespace {

[[gnu::noinline]] LRESULT call_next(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    int index = chain_index_of_handle(hook);
    if (index < 0) return 0;
    const Chain& c = g_state.chains[index];
    size_t n = c.hooks.size();
    size_t at = g_hook_heads.current[index];
    // The caller is nearly always the hook called last; otherwise (a hook
    // that chains for another, or after nested chains) find its place.
    if (at >= n || c.hooks[at].id != hook) {
        at = 0;
        while (at < n && c.hooks[at].id != hook) ++at;
        if (at >= n) return 0;
    }
    // A task hook continues in the task pass, a system hook among the
    // system-wide hooks.
    return call_from(index, at + 1, code, wParam, lParam);
}

}  // namespace

LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    // The last hook of its chain has none after it, wherever it was called
    // from (hooks removed while a chain runs keep their place and handle).
    // Handle 0 matches the unused tail of type 0 and gets 0 as well.
    if (g_hook_heads.tail[hook >> 24] == hook) [[likely]]
        return 0;
    return call_next(hook, code, wParam, lParam);
}

BOOL WINAPI CallMsgFilter(LPMSG msg, int code) {
    if (call_hooks(WH_SYSMSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg))) return TRUE;
    return call_hooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) ? TRUE : FALSE;
}
