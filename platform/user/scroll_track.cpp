// Tracking a window's own scroll bars: a press on a part sends the window
// WM_HSCROLL or WM_VSCROLL, dragging the thumb sends SB_THUMBTRACK, and
// releasing the button ends with SB_THUMBPOSITION and SB_ENDSCROLL. A press
// held on an arrow or a page area repeats while the pointer stays on it.
#include "user/scroll_bars.h"

namespace vtl::platform {
namespace {

// The bar being tracked (the mouse is captured, so there is one at most).
struct WindowBarTrack {
    HWND hwnd = 0;
    int bar = SB_VERT;
    int part = -1;
    RECT rect{};
    POINT pointer{};  // screen coordinates
};

WindowBarTrack g_track;

void repeat_step(HWND hwnd) {
    if (hwnd != g_track.hwnd) return;
    bool vertical = g_track.bar == SB_VERT;
    if (scroll_part_at(g_track.rect, vertical, scroll_state(hwnd, g_track.bar), g_track.pointer) != g_track.part) return;
    SendMessage(hwnd, vertical ? WM_VSCROLL : WM_HSCROLL, static_cast<WPARAM>(g_track.part), 0);
}

}  // namespace

void track_window_scroll_bar(HWND hwnd, int hit, POINT screen_pt) {
    int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
    UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    bool vertical = bar == SB_VERT;
    RECT r = window_bar_rect(hwnd, bar);
    ScrollBarState s = scroll_state(hwnd, bar);
    if (s.disabled == ESB_DISABLE_BOTH) return;
    int part = scroll_part_at(r, vertical, s, screen_pt);
    if (part < 0) return;
    if (part != SB_THUMBTRACK) SendMessage(hwnd, msg, static_cast<WPARAM>(part), 0);
    if (!IsWindow(hwnd)) return;
    SetCapture(hwnd);
    WindowBarTrack outer = g_track;
    g_track = WindowBarTrack{hwnd, bar, part, r, screen_pt};
    if (part != SB_THUMBTRACK) start_scroll_repeat(hwnd, repeat_step);
    int pos = s.pos;
    MSG m;
    while (IsWindow(hwnd) && GetCapture() == hwnd) {
        if (!GetMessage(&m, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (m.message == WM_MOUSEMOVE) {
            POINT p = MAKEPOINT(m.lParam);
            ClientToScreen(hwnd, &p);
            g_track.pointer = p;
            if (part != SB_THUMBTRACK) continue;
            int now = scroll_pos_at(r, vertical, scroll_state(hwnd, bar), p);
            if (now != pos) {
                pos = now;
                SendMessage(hwnd, msg, SB_THUMBTRACK, MAKELONG(static_cast<WORD>(pos), 0));
            }
        } else if (m.message == WM_LBUTTONUP) {
            break;
        } else if (m.message < WM_MOUSEFIRST || m.message > WM_MOUSELAST) {
            DispatchMessage(&m);
        }
    }
    stop_scroll_repeat(hwnd);
    g_track = outer;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!IsWindow(hwnd)) return;
    if (part == SB_THUMBTRACK) SendMessage(hwnd, msg, SB_THUMBPOSITION, MAKELONG(static_cast<WORD>(pos), 0));
    SendMessage(hwnd, msg, SB_ENDSCROLL, 0);
}

}  // namespace vtl::platform
