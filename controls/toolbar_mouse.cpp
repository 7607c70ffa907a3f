// Pressing toolbar buttons: the notifications to the parent, the sunken
// look while the pointer stays on the pressed button, and the capture.
#include "controls/toolbar_record.h"

namespace vtl::controls {
namespace {

void notify(ToolbarRecord* t, const ToolbarButton* b, WORD code) {
    // Posted, so the owner acts after the mouse handler has finished; lParam carries the toolbar's
    // handle in its low word and the code in its high word.
    PostMessage(GetParent(t->hwnd), WM_COMMAND, b->id, MAKELONG(t->hwnd, code));
}

}  // namespace

// Leaves t->pressed set; toolbar_button_up and toolbar_cancel_mode clear it themselves.
void stop_tracking(ToolbarRecord* t) {
    if (t->pressed) t->pressed->pressed = 0;
    t->tracking = 0;
    if (GetCapture() == t->hwnd) ReleaseCapture();
}

void toolbar_button_down(ToolbarRecord* t, POINT client) {
    ToolbarButton* b = button_at(t, client);
    if (!b) return;
    leave_tip_mode(t);
    // Posted before the enabled test, so a disabled button still reports TBN_PRESSED but is not
    // tracked.
    notify(t, b, TBN_PRESSED);
    if (!b->enabled) return;
    t->tracking = 1;
    t->pressed = b;
    b->pressed = 1;
    SetCapture(t->hwnd);
    repaint_button(t, b, false, true);
}

void toolbar_mouse_move(ToolbarRecord* t, POINT client) {
    if (!t->tracking) {
        // Each move restarts the timer under the same id, so it fires only after 500 ms of rest:
        // moves at 0 and 300 ms make it fire at 800.
        if (t->tips_enabled && t->active && !t->tip_mode) SetTimer(t->hwnd, kTipTimer, 500, nullptr);
        return;
    }
    ToolbarButton* b = t->pressed;
    if (!b) return;
    WORD on = button_at(t, client) == b ? 1 : 0;
    if (on == b->pressed) return;
    b->pressed = on;
    repaint_button(t, b, false, true);
}

void toolbar_button_up(ToolbarRecord* t) {
    if (!t->tracking) return;
    ToolbarButton* b = t->pressed;
    if (b) {
        notify(t, b, TBN_RELEASED);
        // The flag is still 1 only if the pointer was last on the button, and stop_tracking clears
        // it, so the click is decided first.
        if (b->pressed) notify(t, b, TBN_CLICKED);
    }
    stop_tracking(t);
    t->pressed = nullptr;
    if (b) repaint_button(t, b, false, true);
}

void toolbar_right_button_down(ToolbarRecord* t, POINT client) {
    if (button_at(t, client)) leave_tip_mode(t);
}

void toolbar_cancel_mode(ToolbarRecord* t) {
    if (!t->tracking) return;
    ToolbarButton* b = t->pressed;
    stop_tracking(t);
    t->pressed = nullptr;
    if (b) repaint_button(t, b, false, false);
}

}  // namespace vtl::controls
