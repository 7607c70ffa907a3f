// Operations on one button of a toolbar, addressed by its command id.
#include "controls/toolbar_record.h"
#include "support/memory.h"

namespace vtl::controls {

// UpdateWindow sends WM_PAINT straight to FNTBPROC, so with now set paint_toolbar has run before
// this returns; otherwise the button waits for the next WM_PAINT.
void repaint_button(ToolbarRecord* t, const ToolbarButton* b, bool erase, bool now) {
    InvalidateRect(t->hwnd, &b->rect, erase);
    if (now) UpdateWindow(t->hwnd);
}

}  // namespace vtl::controls

using namespace vtl::controls;

namespace {

struct Target {
    ToolbarRecord* toolbar;
    ToolbarButton* button;
};

// find_button takes a null toolbar and gives a null button, so a button that is found proves the
// record too and callers test only b.
Target target(HWND hwnd, WORD id) {
    ToolbarRecord* t = toolbar_of(hwnd);
    return Target{t, find_button(t, id)};
}

}  // namespace

void WINAPI TOOLBAR_ENABLE(HWND hwnd, WORD id, BOOL enable) {
    auto [t, b] = target(hwnd, id);
    // Brought to 0 or 1 first, so that an enable of 5 equals a stored 1 and returns early.
    WORD value = enable ? 1 : 0;
    if (!b || b->enabled == value) return;
    b->enabled = value;
    relayout(t);
    repaint_button(t, b, false, false);
}

void WINAPI TOOLBAR_ENABLEITEMS(HWND hwnd, const WORD* ids, int count, BOOL enable) {
    for (int i = 0; ids && i < count; ++i) TOOLBAR_ENABLE(hwnd, ids[i], enable);
}

BOOL WINAPI TOOLBAR_ISENABLED(HWND hwnd, WORD id) {
    auto [t, b] = target(hwnd, id);
    return b ? b->enabled : 0;
}

void WINAPI TOOLBAR_SHOW(HWND hwnd, WORD id, BOOL show) {
    auto [t, b] = target(hwnd, id);
    WORD value = show ? 1 : 0;
    if (!b || b->visible == value) return;
    b->visible = value;
    relayout(t);
    // Every button after it may have moved.
    InvalidateRect(hwnd, nullptr, TRUE);
}

LONG WINAPI TOOLBAR_SETBUTTONDROPDOWN(HWND hwnd, WORD id, BOOL dropdown) {
    auto [t, b] = target(hwnd, id);
    if (!b) return 0;
    WORD value = dropdown ? 1 : 0;
    if (b->dropdown != value) {
        b->dropdown = value;
        layout_toolbar(t, 2000, true);
    }
    return 1;
}

void WINAPI TOOLBAR_PRESSBUTTON(HWND hwnd, WORD id, BOOL pressed) {
    auto [t, b] = target(hwnd, id);
    if (!b) return;
    b->pressed = pressed ? 1 : 0;
    // An owner that showed a drop-down menu ends the press here: the mouse
    // is never left captured by the toolbar.
    if (t->tracking) {
        // Ended by hand, since stop_tracking would clear the flag of the tracked button and undo a
        // pressed of 1 just set on it.
        t->tracking = 0;
        t->pressed = nullptr;
        if (GetCapture() == hwnd) ReleaseCapture();
    }
    repaint_button(t, b, false, true);
}

int WINAPI TOOLBAR_GETBITMAP(HWND hwnd, WORD id) {
    auto [t, b] = target(hwnd, id);
    return b ? b->image : -1;
}

BOOL WINAPI TOOLBAR_SETBITMAP(HWND hwnd, WORD id, int image) {
    auto [t, b] = target(hwnd, id);
    if (!b) return 0;
    // The image is held as a WORD, so the argument is narrowed before comparing: 65537 counts as
    // image 1.
    if (b->image != static_cast<WORD>(image)) {
        b->image = static_cast<WORD>(image);
        repaint_button(t, b, false, true);
    }
    return 1;
}

BOOL WINAPI TOOLBAR_SETTOOLTIP(HWND hwnd, WORD id, LPCSTR text) {
    auto [t, b] = target(hwnd, id);
    if (!b) return 0;
    vtl::support::pool_free(b->tip);
    // An owner that calls this while handling TBN_TIPWANTED gets its new text into that popup,
    // since tip_timer_tick reads the tip after the message returns.
    b->tip = vtl::support::pool_strdup(text);
    return 1;
}

// The layout gives no rectangle to separators or hidden buttons, so a hidden one reports the place
// it last had.
BOOL WINAPI TOOLBAR_RECTFROMID(HWND hwnd, WORD id, LPRECT rc) {
    auto [t, b] = target(hwnd, id);
    if (!b || !rc) return 0;
    *rc = b->rect;
    return 1;
}

WORD WINAPI TOOLBAR_CMNDFROMPT(HWND hwnd, const POINT* pt) {
    ToolbarRecord* t = toolbar_of(hwnd);
    ToolbarButton* b = t && pt ? button_at(t, *pt) : nullptr;
    return b ? b->id : 0xFFFF;
}

void WINAPI TOOLBAR_ENABLETOOLTIPS(HWND hwnd, BOOL enable) {
    ToolbarRecord* t = toolbar_of(hwnd);
    if (!t) return;
    // tip_timer_tick does not look at tips_enabled, so a running timer has to be stopped here.
    if (!enable) leave_tip_mode(t);
    t->tips_enabled = enable ? 1 : 0;
}

void WINAPI TOOLBAR_SETACTIVE(HWND hwnd, BOOL active) {
    ToolbarRecord* t = toolbar_of(hwnd);
    if (!t) return;
    if (!active) leave_tip_mode(t);
    t->active = active ? 1 : 0;
}
