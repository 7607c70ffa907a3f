// Tracking a window's own scroll bars: a press on a part sends the window
// WM_HSCROLL or WM_VSCROLL, dragging the thumb sends SB_THUMBTRACK, and
// releasing the button ends with SB_THUMBPOSITION and SB_ENDSCROLL.
#include "user/scroll_bars.h"

namespace vtl::platform {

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
    SetCapture(hwnd);
    int pos = s.pos;
    MSG m;
    while (IsWindow(hwnd) && GetCapture() == hwnd) {
        if (!GetMessage(&m, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (m.message == WM_MOUSEMOVE && part == SB_THUMBTRACK) {
            POINT p = MAKEPOINT(m.lParam);
            ClientToScreen(hwnd, &p);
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
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!IsWindow(hwnd)) return;
    if (part == SB_THUMBTRACK) SendMessage(hwnd, msg, SB_THUMBPOSITION, MAKELONG(static_cast<WORD>(pos), 0));
    SendMessage(hwnd, msg, SB_ENDSCROLL, 0);
}

}  // namespace vtl::platform
