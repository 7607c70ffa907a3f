// Focus, activation and capture, with their messages in the Windows order.
#include <algorithm>
#include <vector>

#include "kernel/component.h"
#include "kernel/machine.h"
#include "user/hooks.h"
#include "user/input_internal.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

struct FocusState {
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    // Top-level windows in the order they were last active, the latest
    // first (the window pointer tells a reused handle from the window).
    std::vector<std::pair<HWND, const Window*>> history;
};

FocusState g_state;

ComponentRegistration g_component(kOrderUser + 3, "focus", [] { g_state = FocusState{}; }, [] { g_state = FocusState{}; });

// The root itself counts. The climb stops at the first window that is not a child, so owned popups
// lie outside their owner's tree.
bool in_tree(HWND root, HWND h) {
    for (Window* w = find_window(h); w; w = (w->style & WS_CHILD) ? find_window(w->parent) : nullptr)
        if (w->handle == root) return true;
    return false;
}

void send_activate_app(Task* task, BOOL active, Task* other) {
    if (!task) return;
    std::vector<HWND> tops;
    // Handles are collected before anything is sent, because a WM_ACTIVATEAPP handler may create
    // or destroy top-level windows and so change the list being walked.
    for (HWND h : desktop_window()->children)
        if (Window* w = find_window(h); w && w->task == task) tops.push_back(h);
    for (HWND h : tops) send_message(h, WM_ACTIVATEAPP, static_cast<WPARAM>(active), other ? other->handle : 0);
}

// Whether no window but topmost ones lies above a top-level window.
bool in_front(HWND hwnd) {
    for (HWND h : desktop_window()->children) {
        if (h == hwnd) return true;
        Window* c = find_window(h);
        if (c && !(c->exstyle & WS_EX_TOPMOST) && (c->style & WS_VISIBLE)) return false;
    }
    return false;
}

bool can_take_over(const Window* c, const Window* from) {
    return c && c != from && !c->destroying && c->owner != from->handle && is_top_level(c) &&
           (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED);
}

void remember_active(Window* w) {
    auto& h = g_state.history;
    h.erase(std::remove_if(h.begin(), h.end(), [&](auto& e) { return e.first == w->handle || find_window(e.first) != e.second; }),
            h.end());
    h.insert(h.begin(), {w->handle, w});
}

// The window that becomes active when w goes away or is hidden: its owner
// when that can be active, else the window that was active before it, else
// the first visible, enabled top-level window.
HWND successor_of(Window* w) {
    if (Window* o = find_window(w->owner); o && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED) && !o->destroying)
        return o->handle;
    for (auto [h, was] : g_state.history)
        if (Window* c = find_window(h); c == was && can_take_over(c, w)) return h;
    for (HWND h : desktop_window()->children)
        if (can_take_over(find_window(h), w)) return h;
    return 0;
}

}  // namespace

void activate_window(HWND hwnd, bool mouse, bool keep_focus) {
    HWND old = g_state.active;
    if (old == hwnd) {
        // A click on the active window brings it in front of windows shown
        // above it without being activated (icons among them).
        if (hwnd && mouse && !in_front(hwnd)) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    Window* nw = find_window(hwnd);
    if (hwnd && (!nw || !is_top_level(nw))) return;
    CBTACTIVATESTRUCT cbt{mouse ? TRUE : FALSE, old};
    if (hwnd && call_hooks(WH_CBT, HCBT_ACTIVATE, hwnd, reinterpret_cast<LPARAM>(&cbt))) return;
    Window* ow = find_window(old);
    Task* old_task = ow ? ow->task : nullptr;
    nw = find_window(hwnd);
    Task* new_task = nw ? nw->task : nullptr;
    if (ow) {
        send_message(old, WM_NCACTIVATE, FALSE, 0);
        if (IsWindow(old)) send_message(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hwnd, IsIconic(old) ? 1 : 0));
    }
    if (old_task != new_task) send_activate_app(old_task, FALSE, new_task);
    g_state.active = hwnd;
    if (!hwnd || !IsWindow(hwnd)) {
        if (g_state.focus && !keep_focus) SetFocus(0);
        return;
    }
    if (Window* w = find_window(hwnd); w && !on_top_already(w))
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (Window* w = find_window(hwnd)) remember_active(w);
    if (Window* w = find_window(hwnd))
        for (Window* o = find_window(w->owner); o; o = find_window(o->owner)) o->last_active_popup = hwnd;
    if (old_task != new_task) send_activate_app(new_task, TRUE, old_task);
    if (!IsWindow(hwnd) || g_state.active != hwnd) return;
    send_message(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (!IsWindow(hwnd) || g_state.active != hwnd) return;
    send_message(hwnd, WM_ACTIVATE, mouse ? WA_CLICKACTIVE : WA_ACTIVE, MAKELONG(old, IsIconic(hwnd) ? 1 : 0));
}

void window_destroyed(Window* w) {
    HWND hwnd = w->handle;
    if (g_state.capture && in_tree(hwnd, g_state.capture)) g_state.capture = 0;
    if (g_state.focus && in_tree(hwnd, g_state.focus)) {
        // The focus goes to the parent of a destroyed child, unless the parent is being destroyed
        // too. WM_SETFOCUS carries 0 because the window that had it is going away.
        HWND parent = (w->style & WS_CHILD) ? w->parent : 0;
        Window* p = find_window(parent);
        g_state.focus = (p && !p->destroying) ? parent : 0;
        if (g_state.focus) send_message(g_state.focus, WM_SETFOCUS, 0, 0);
    }
    if (g_state.active == hwnd) activate_window(successor_of(w), false, false);
}

// Used when the active window is hidden or minimised; for any other window it does nothing.
void activate_successor(Window* w) {
    if (g_state.active == w->handle) activate_window(successor_of(w), false, false);
}

}  // namespace vtl::platform

using namespace vtl::platform;

HWND WINAPI SetFocus(HWND hwnd) {
    HWND old = g_state.focus;
    if (hwnd == old) return old;
    if (hwnd) {
        Window* w = find_window(hwnd);
        if (!w) return 0;
        if (call_hooks(WH_CBT, HCBT_SETFOCUS, hwnd, old)) return 0;
        Window* top = top_level_of(w);
        if (top && top->handle != g_state.active) {
            activate_window(top->handle, false, true);
            if (!IsWindow(hwnd)) return 0;
            old = g_state.focus;
            if (old == hwnd) return old;
        }
    } else if (old && call_hooks(WH_CBT, HCBT_SETFOCUS, 0, old)) {
        return 0;
    }
    if (old && IsWindow(old)) send_message(old, WM_KILLFOCUS, hwnd, 0);
    if (hwnd && !IsWindow(hwnd)) return old;
    g_state.focus = hwnd;
    caret_focus_changed();
    if (hwnd) send_message(hwnd, WM_SETFOCUS, old, 0);
    return old;
}

HWND WINAPI GetFocus() { return IsWindow(g_state.focus) ? g_state.focus : 0; }

HWND WINAPI SetActiveWindow(HWND hwnd) {
    HWND old = g_state.active;
    Window* w = find_window(hwnd);
    if (!w) return 0;
    w = top_level_of(w);
    activate_window(w->handle, false, false);
    return old;
}

HWND WINAPI GetActiveWindow() { return IsWindow(g_state.active) ? g_state.active : 0; }

HWND WINAPI SetCapture(HWND hwnd) {
    HWND old = g_state.capture;
    // An invalid or 0 handle releases the capture.
    g_state.capture = IsWindow(hwnd) ? hwnd : 0;
    return old;
}

void WINAPI ReleaseCapture() { g_state.capture = 0; }

HWND WINAPI GetCapture() { return IsWindow(g_state.capture) ? g_state.capture : 0; }

HWND WINAPI GetLastActivePopup(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    Window* p = find_window(w->last_active_popup);
    // The remembered popup counts only while it is visible and owned directly by this window;
    // otherwise the window answers for itself.
    if (p && (p->style & WS_VISIBLE) && p->owner == hwnd) return p->handle;
    return hwnd;
}
