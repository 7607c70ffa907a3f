// The scroll bar control: it reports presses on its arrows, its page areas
// and its thumb to the parent as WM_HSCROLL or WM_VSCROLL (code, and the
// position with the control's handle in lParam); the parent moves it. A
// press held on an arrow or a page area repeats while the pointer stays on it.
#include "user/controls/control_util.h"
#include "user/controls/controls.h"
#include "user/scroll_bars.h"

namespace vtl::platform::controls {
namespace {

// Turns mouse and key input on a scroll bar window into scroll messages for its parent, and draws
// the bar from the position and range in scroll_state. A press picks a part, takes the capture
// and, except on the thumb, sends one step at once and starts the repeat that runs repeat_step.
// Mouse moves refresh the pointer that repeat_step tests, or report new thumb positions, and the
// release ends the tracking. The code here reads the shared position but does not write it.
struct ScrollBar : ControlBase {
    int part = -1;  // the part held down, while tracking
    // The last thumb position, starting from the one at the press; moves that give the same value
    // send nothing, and the release reports it once more.
    int track_pos = 0;
    POINT pointer{};  // where the pointer is while tracking (client coordinates)
};

StateTable<ScrollBar>& bars() {
    static StateTable<ScrollBar> t;
    return t;
}

bool vertical(HWND h) { return (style_of(h) & SBS_VERT) != 0; }
bool size_box(HWND h) { return (style_of(h) & SBS_SIZEBOX) != 0; }

// The position is cut to 16 bits to share lParam with the handle, so -1 travels as 0xFFFF.
void tell_parent(HWND h, int code, int pos) {
    UINT msg = vertical(h) ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(notify_target(h), msg, static_cast<WPARAM>(code), MAKELONG(static_cast<WORD>(pos), h));
}

// Looks the state up anew on each run, since the window may be gone, and ends the repeat once the
// press is over or another window has the capture.
void repeat_step(HWND h) {
    auto state = bars().get(h);
    if (!state || state->part < 0 || state->part == SB_THUMBTRACK || GetCapture() != h) {
        stop_scroll_repeat(h);
        return;
    }
    RECT r;
    GetClientRect(h, &r);
    // The position is read afresh because the parent may have moved the bar after the last step. A
    // page press stops stepping once the thumb lies under the pointer.
    ScrollBarState& s = scroll_state(h, SB_CTL);
    if (scroll_part_at(r, vertical(h), s, state->pointer) == state->part) tell_parent(h, state->part, s.pos);
}

void draw(HWND h, HDC dc) {
    RECT r;
    GetClientRect(h, &r);
    FillRect(dc, &r, control_brush(h, dc, CTLCOLOR_SCROLLBAR));
    if (!size_box(h)) draw_scroll_bar(dc, r, vertical(h), scroll_state(h, SB_CTL));
}

// One set of codes serves both directions, as the line and page codes have the same values for
// horizontal bars; -1 means the key does not scroll.
int key_code(WPARAM vk) {
    switch (vk) {
        case VK_UP:
        case VK_LEFT: return SB_LINEUP;
        case VK_DOWN:
        case VK_RIGHT: return SB_LINEDOWN;
        case VK_PRIOR: return SB_PAGEUP;
        case VK_NEXT: return SB_PAGEDOWN;
        case VK_HOME: return SB_TOP;
        case VK_END: return SB_BOTTOM;
    }
    return -1;
}

LRESULT CALLBACK scrollbar_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The state must exist before the lookup below, or WM_NCCREATE itself would find none.
    if (msg == WM_NCCREATE) bars().create(h);
    auto state = bars().get(h);
    if (!state) return DefWindowProc(h, msg, wParam, lParam);
    ScrollBar& b = *state;
    switch (msg) {
        case WM_NCDESTROY:
            bars().destroy(h);
            break;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (size_box(h)) return 0;
            RECT r;
            GetClientRect(h, &r);
            ScrollBarState& s = scroll_state(h, SB_CTL);
            if (s.disabled == ESB_DISABLE_BOTH) return 0;
            if (style_of(h) & WS_TABSTOP) SetFocus(h);
            b.part = scroll_part_at(r, vertical(h), s, MAKEPOINT(lParam));
            if (b.part < 0) return 0;
            SetCapture(h);
            b.track_pos = s.pos;
            b.pointer = MAKEPOINT(lParam);
            // Capture and pointer are set by now because repeat_step needs both.
            if (b.part != SB_THUMBTRACK) {
                start_scroll_repeat(h, repeat_step);
                tell_parent(h, b.part, s.pos);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (b.part >= 0) b.pointer = MAKEPOINT(lParam);
            if (b.part == SB_THUMBTRACK && GetCapture() == h) {
                RECT r;
                GetClientRect(h, &r);
                int pos = scroll_pos_at(r, vertical(h), scroll_state(h, SB_CTL), MAKEPOINT(lParam));
                if (pos != b.track_pos) {
                    b.track_pos = pos;
                    tell_parent(h, SB_THUMBTRACK, pos);
                }
            }
            return 0;
        case WM_LBUTTONUP: {
            if (b.part < 0) return 0;
            int part = b.part;
            // Cleared before the capture is released and the parent is called, so that code they
            // run finds no press in progress.
            b.part = -1;
            stop_scroll_repeat(h);
            if (GetCapture() == h) ReleaseCapture();
            if (part == SB_THUMBTRACK) tell_parent(h, SB_THUMBPOSITION, b.track_pos);
            // The parent may have destroyed the control while handling the thumb message.
            if (!b.dead) tell_parent(h, SB_ENDSCROLL, 0);
            return 0;
        }
        case WM_KEYDOWN: {
            int code = key_code(wParam);
            if (code < 0) break;
            tell_parent(h, code, scroll_state(h, SB_CTL).pos);
            return 0;
        }
        case WM_KEYUP:
            if (key_code(wParam) >= 0) tell_parent(h, SB_ENDSCROLL, 0);
            return 0;
        case WM_ENABLE:
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        // Claims the erasing as done, since draw fills the whole client area itself.
        case WM_ERASEBKGND:
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            draw(h, dc);
            EndPaint(h, &ps);
            return 0;
        }
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void register_scrollbar_class() {
    register_control_class("scrollbar", scrollbar_proc, CS_DBLCLKS | CS_PARENTDC);
}

}  // namespace vtl::platform::controls
