// Presses in a mini window's frame: the menu box opens the window's menu
// (a second press soon after closes the window), the caption and the
// edges move and size it, through the library's tracking loop when the
// window asks for fast tracking.
#include "controls/miniwin_record.h"

namespace vtl::controls {
namespace {

constexpr WPARAM kOpenMenu = 0x0010;

WORD track_flags_for(WPARAM hit, const MiniRecord* m) {
    switch (hit) {
        case HTCAPTION: return (m->flags & MWF_FASTTRACK) ? TRACK_MOVE : 0;
        case HTTOP: return TRACK_TOP;
        case HTBOTTOM: return TRACK_BOTTOM;
        case HTLEFT: return TRACK_LEFT;
        case HTRIGHT: return TRACK_RIGHT;
        case HTTOPLEFT: return TRACK_TOP | TRACK_LEFT;
        case HTTOPRIGHT: return TRACK_TOP | TRACK_RIGHT;
        case HTBOTTOMLEFT: return TRACK_BOTTOM | TRACK_LEFT;
        case HTBOTTOMRIGHT: return TRACK_BOTTOM | TRACK_RIGHT;
    }
    return 0;
}

void press_box(HWND hwnd, MiniRecord* m) {
    DWORD now = GetTickCount();
    if (m->box_pressed_before && now - m->last_box_press <= GetDoubleClickTime()) {
        PostMessage(hwnd, WM_CLOSE, 0, 0);
        return;
    }
    m->last_box_press = now;
    m->box_pressed_before = 1;
    m->box_pressed = 1;
    paint_mini_frame(hwnd, m);
    SendMessage(hwnd, WM_SYSCOMMAND, kOpenMenu, 0);
    if ((m = mini_of(hwnd)) == nullptr) return;
    m->box_pressed = 0;
    paint_mini_frame(hwnd, m);
}

// Moves the window to a screen rectangle (a child in its parent's
// coordinates).
void move_to(HWND hwnd, RECT r) {
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) {
        if (HWND parent = GetParent(hwnd)) MapWindowPoints(0, parent, reinterpret_cast<POINT*>(&r), 2);
    }
    MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace

void mini_button_down(HWND hwnd, MiniRecord* m, WPARAM hit, LPARAM lParam) {
    if (hit == HTSYSMENU) {
        press_box(hwnd, m);
        return;
    }
    WORD flags = track_flags_for(hit, m);
    if (!flags) {
        // Without fast tracking the caption moves the system's way.
        if (hit == HTCAPTION) DefWindowProc(hwnd, WM_NCLBUTTONDOWN, hit, lParam);
        return;
    }
    if (!(m->flags & (MWF_FASTTRACK | MWF_TRACKEDGES))) {
        DefWindowProc(hwnd, WM_NCLBUTTONDOWN, hit, lParam);
        return;
    }
    RECT r;
    GetWindowRect(hwnd, &r);
    if (m->flags & MWF_FASTTRACK) flags |= TRACK_LIVE;
    TRACK_CREATE(hwnd, &r, flags, m->style);
    // A track that was cancelled puts a live-moved window back.
    if (IsWindow(hwnd)) move_to(hwnd, r);
}

}  // namespace vtl::controls
