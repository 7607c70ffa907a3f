// Hook chains: per task and system-wide, newest first. A hook removed while
// a chain runs stays in place, marked dead, until no chain runs, so that a
// hook may remove itself (or install another) from inside its own call.
#include "user/hooks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "kernel/component.h"
#include "kernel/machine.h"

namespace vtl::platform {
namespace {

constexpr int kFirstType = WH_MSGFILTER;
constexpr int kLastType = WH_SHELL;
constexpr int kTypes = kLastType - kFirstType + 1;

struct Hook {
    HHOOK id = 0;
    int type = 0;
    HOOKPROC proc = nullptr;
    HINSTANCE instance = 0;
    Task* task = nullptr;       // null for a system-wide hook
    Task* installer = nullptr;  // the task that installed it
    bool dead = false;
};

struct HookState {
    std::vector<std::unique_ptr<Hook>> chains[kTypes];  // newest first
    DWORD next_serial = 1;
    int running = 0;  // chains being called now
    bool need_purge = false;
};

HookState* g_hooks = nullptr;

std::vector<std::unique_ptr<Hook>>* chain(int type) {
    if (!g_hooks || type < kFirstType || type > kLastType) return nullptr;
    return &g_hooks->chains[type - kFirstType];
}

void purge() {
    if (!g_hooks || g_hooks->running > 0 || !g_hooks->need_purge) return;
    for (auto& c : g_hooks->chains)
        c.erase(std::remove_if(c.begin(), c.end(), [](const std::unique_ptr<Hook>& h) { return h->dead; }), c.end());
    g_hooks->need_purge = false;
}

// The hooks of a chain in calling order for a task: its own hooks, then
// the system-wide ones. Returns the index of the first live hook at or
// after position pos of that order (positions 0..n-1 are the task pass,
// n..2n-1 the system pass), or -1.
long next_live(const std::vector<std::unique_ptr<Hook>>& c, const Task* t, long pos) {
    long n = static_cast<long>(c.size());
    for (long p = pos; p < n; ++p) {
        const Hook* h = c[p].get();
        if (!h->dead && h->task && h->task == t) return p;
    }
    for (long p = pos > n ? pos - n : 0; p < n; ++p) {
        const Hook* h = c[p].get();
        if (!h->dead && !h->task) return n + p;
    }
    return -1;
}

LRESULT call_at(std::vector<std::unique_ptr<Hook>>& c, long pos, int code, WPARAM wParam, LPARAM lParam) {
    Hook* h = c[static_cast<size_t>(pos) % c.size()].get();
    g_hooks->running++;
    struct Leave {
        ~Leave() {
            if (g_hooks) {
                g_hooks->running--;
                if (g_hooks->need_purge) purge();
            }
        }
    } leave;
    return h->proc(code, wParam, lParam);
}

void end_task(Task* t) {
    if (!g_hooks) return;
    for (auto& c : g_hooks->chains)
        for (auto& h : c)
            if (h->installer == t || h->task == t) {
                h->dead = true;
                g_hooks->need_purge = true;
            }
    purge();
}

ComponentRegistration g_hooks_component(
    kOrderUser + 1, "hooks",
    [] {
        delete g_hooks;
        g_hooks = new HookState();
        on_task_end(end_task);
    },
    [] {
        delete g_hooks;
        g_hooks = nullptr;
    });

}  // namespace

bool hooks_installed(int type) {
    auto* c = chain(type);
    return c && !c->empty();
}

LRESULT call_hooks(int type, int code, WPARAM wParam, LPARAM lParam) {
    auto* c = chain(type);
    if (!c || c->empty()) return 0;
    long pos = next_live(*c, current_task(), 0);
    if (pos < 0) return 0;
    return call_at(*c, pos, code, wParam, lParam);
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
    auto h = std::make_unique<Hook>();
    // The hook's type travels in the top byte of its handle, so that
    // CallNextHookEx looks in one chain only.
    h->id = (static_cast<DWORD>(idHook - kFirstType + 1) << 24) | (g_hooks->next_serial++ & 0xFFFFFF);
    h->type = idHook;
    h->proc = proc;
    h->instance = instance;
    h->task = t;
    h->installer = current_task();
    HHOOK id = h->id;
    c->insert(c->begin(), std::move(h));
    return id;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
    if (!g_hooks) return FALSE;
    int index = static_cast<int>(hook >> 24) - 1;
    if (index < 0 || index >= kTypes) return FALSE;
    for (auto& h : g_hooks->chains[index])
            if (h->id == hook && !h->dead) {
                h->dead = true;
                g_hooks->need_purge = true;
                purge();
                return TRUE;
            }
    return FALSE;
}

LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    if (!g_hooks) return 0;
    Task* t = current_task();
    int index = static_cast<int>(hook >> 24) - 1;
    if (index < 0 || index >= kTypes) return 0;
    {
        auto& c = g_hooks->chains[index];
        long n = static_cast<long>(c.size());
        for (long i = 0; i < n; ++i) {
            if (c[i]->id != hook) continue;
            // A task hook continues in the task pass, a system hook in the
            // system pass.
            long pos = (c[i]->task ? i : n + i) + 1;
            long next = next_live(c, t, pos);
            if (next < 0) return 0;
            return call_at(c, next, code, wParam, lParam);
        }
    }
    return 0;
}

BOOL WINAPI CallMsgFilter(LPMSG msg, int code) {
    if (call_hooks(WH_SYSMSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg))) return TRUE;
    return call_hooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) ? TRUE : FALSE;
}
