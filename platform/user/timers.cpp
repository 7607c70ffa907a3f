// Timers: WM_TIMER is generated when a task looks at its queue and a timer
// of it is due, so at most one is pending per timer and it comes last.
// The window manager's own timers (the caret's blink, repeating scroll
// arrows) run a function in the window's task instead of posting a message.
#include <algorithm>
#include <vector>

#include "kernel/component.h"
#include "kernel/machine.h"
#include "user/queue_sources.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

// One list holds two kinds of timer: with system set, the function runs directly and no message is
// made; without it, the timer yields WM_TIMER. Lookups by window and id also compare the kind, so
// a program's timer and a system timer can share both without clashing.
struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    Task* task = nullptr;
    DWORD due = 0;
    SystemTimerFn system = nullptr;  // set for the window manager's own timers
};

struct TimerState {
    std::vector<Timer> timers;
    UINT next_id = 1;
};

// Null before the component starts and after it stops, which is why the functions here test it
// first.
TimerState* g_timers = nullptr;

// Drops both kinds of timer, so no entry keeps a pointer to a task that has ended.
void end_task(Task* t) {
    if (!g_timers) return;
    auto& v = g_timers->timers;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Timer& x) { return x.task == t; }), v.end());
}

ComponentRegistration g_component(
    kOrderUser + 2, "timers",
    [] {
        delete g_timers;
        g_timers = new TimerState();
        on_task_end(end_task);
    },
    [] {
        delete g_timers;
        g_timers = nullptr;
    });

// Picks the longest overdue timer; on a tie the one set earlier wins. The pointer goes stale once
// a timer is added or erased.
Timer* find_due(const Task* t, const MessageFilter& f) {
    if (!g_timers || !f.accepts(WM_TIMER)) return nullptr;
    DWORD now = clock_now();
    Timer* best = nullptr;
    for (auto& x : g_timers->timers) {
        if (x.system || x.task != t || x.due > now || !f.accepts_window(x.hwnd)) continue;
        if (!best || x.due < best->due) best = &x;
    }
    return best;
}

bool system_timer_due(const Task* t) {
    if (!g_timers) return false;
    DWORD now = clock_now();
    for (auto& x : g_timers->timers)
        if (x.system && x.task == t && x.due <= now) return true;
    return false;
}

// Runs the task's own timers that are due; each may set or kill timers.
void run_system_timers(Task* t) {
    // Searches afresh on each round, because the callback may add or erase entries and so
    // invalidate the iterator.
    while (g_timers) {
        DWORD now = clock_now();
        auto& v = g_timers->timers;
        auto it = std::find_if(v.begin(), v.end(), [&](const Timer& x) { return x.system && x.task == t && x.due <= now; });
        if (it == v.end()) return;
        // Rearmed before the call, so that a callback which looks at the queue again doesn't find
        // itself still due, and one which sets its own timer anew has the last word.
        it->due = now + std::max<UINT>(it->elapse, 1);
        SystemTimerFn fn = it->system;
        HWND hwnd = it->hwnd;
        UINT id = it->id;
        fn(hwnd, id);
    }
}

}  // namespace

// A due system timer counts whatever the filter, so timer_next may then run callbacks and still
// return no message.
bool timer_pending(const Task* t, const MessageFilter& f) { return system_timer_due(t) || find_due(t, f) != nullptr; }

bool timer_next(Task* t, const MessageFilter& f, MSG& out, bool remove) {
    run_system_timers(t);
    Timer* x = find_due(t, f);
    if (!x) return false;
    DWORD now = clock_now();
    out = MSG{x->hwnd, WM_TIMER, static_cast<WPARAM>(x->id), reinterpret_cast<LPARAM>(x->proc), now, cursor_position()};
    // Counted from now, not from the old due time, so missed ticks are dropped: due at 1000 with
    // elapse 50 but fetched at 1130, it is next due at 1180. Without remove it stays due and is
    // found again.
    if (remove) x->due = now + std::max<UINT>(x->elapse, 1);
    return true;
}

// Covers every task and both kinds. The bound is exclusive: with dues 100, 250 and 400, later_than
// 100 gives 250. When nothing qualifies, due is left untouched.
bool timers_next_due(DWORD& due, DWORD later_than) {
    bool found = false;
    if (!g_timers) return false;
    for (auto& x : g_timers->timers) {
        if (later_than != kAnyTime && x.due <= later_than) continue;
        if (!found || x.due < due) due = x.due;
        found = true;
    }
    return found;
}

void set_system_timer(HWND hwnd, UINT id, UINT elapse, SystemTimerFn fn) {
    Window* w = find_window(hwnd);
    if (!g_timers || !w || !fn) return;
    DWORD due = clock_now() + std::max<UINT>(elapse, 1);
    // An existing timer is changed in place, which lets a callback alter its own pace, as the
    // scroll repeat does after its first delay.
    for (auto& x : g_timers->timers)
        if (x.system && x.hwnd == hwnd && x.id == id) {
            x.elapse = elapse;
            x.system = fn;
            x.due = due;
            return;
        }
    g_timers->timers.push_back(Timer{hwnd, id, elapse, nullptr, w->task ? w->task : current_task(), due, fn});
    wake(w->task);
}

void kill_system_timer(HWND hwnd, UINT id) {
    if (!g_timers) return;
    auto& v = g_timers->timers;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Timer& x) { return x.system && x.hwnd == hwnd && x.id == id; }),
            v.end());
}

void kill_window_timers(HWND hwnd) {
    if (!g_timers) return;
    auto& v = g_timers->timers;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), v.end());
}

}  // namespace vtl::platform

using namespace vtl::platform;

UINT WINAPI SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
    if (!g_timers) return 0;
    Task* task = current_task();
    if (hwnd) {
        Window* w = find_window(hwnd);
        if (!w) return 0;
        task = w->task ? w->task : task;
    }
    DWORD now = clock_now();
    if (hwnd) {
        for (auto& x : g_timers->timers)
            if (!x.system && x.hwnd == hwnd && x.id == id) {
                // Setting a timer again restarts it.
                x.elapse = elapse;
                x.proc = proc;
                x.due = now + elapse;
                return id ? id : 1;
            }
    } else {
        // Without a window the caller's id is ignored and one from 1 to 0x7FFF is handed out;
        // KillTimer needs that id with a null window.
        id = g_timers->next_id++;
        if (g_timers->next_id > 0x7FFF) g_timers->next_id = 1;
    }
    g_timers->timers.push_back(Timer{hwnd, id, elapse, proc, task, now + elapse});
    wake(task);
    // Zero means failure, so a window's timer with id 0 reports 1, though it is stored and killed
    // under 0.
    return id ? id : 1;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT id) {
    if (!g_timers) return FALSE;
    auto& v = g_timers->timers;
    auto it = std::find_if(v.begin(), v.end(), [&](const Timer& x) { return !x.system && x.hwnd == hwnd && x.id == id; });
    if (it == v.end()) return FALSE;
    v.erase(it);
    return TRUE;
}

DWORD WINAPI GetTickCount() { return clock_now(); }
DWORD WINAPI GetCurrentTime() { return clock_now(); }
