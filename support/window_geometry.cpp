// Placing and sizing windows, and dialog units.
#include "support/dialogs.h"

namespace {

// A window's rectangle in screen coordinates, or the screen's.
RECT window_rect(HWND window) {
    RECT r;
    GetWindowRect(window ? window : GetDesktopWindow(), &r);
    return r;
}

// Keeps a start coordinate of an extent on a screen of the given size.
int keep_on_screen(int at, int extent, int screen) {
    if (at < 0) return 0;
    if (at + extent > screen) return screen - extent;
    return at;
}

int centred(int start, int outer, int inner) {
    return static_cast<SHORT>(start + static_cast<SHORT>(outer - inner) / 2);
}

LONG dialog_base_x() { return LOWORD(GetDialogBaseUnits()); }
LONG dialog_base_y() { return HIWORD(GetDialogBaseUnits()); }

}  // namespace

WINEXPORT BOOL WINAPI WIN_SIZETO(HWND window, HWND target) {
    RECT outer = window_rect(window);
    RECT goal = window_rect(target);
    RECT client;
    GetClientRect(window, &client);
    POINT old_bottom{0, client.bottom};
    ClientToScreen(window, &old_bottom);
    int height = goal.bottom - old_bottom.y + (outer.bottom - outer.top) + 8;
    SetWindowPos(window, 0, 0, 0, outer.right - outer.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The children whose top lies in the strip between the old and the new
    // bottom of the client area are the ones the resize revealed (enabled)
    // or hid (disabled).
    GetClientRect(window, &client);
    POINT new_bottom{0, client.bottom};
    ClientToScreen(window, &new_bottom);
    if (new_bottom.y == old_bottom.y) return TRUE;
    bool grew = new_bottom.y > old_bottom.y;
    int strip_top = grew ? old_bottom.y : new_bottom.y;
    int strip_bottom = grew ? new_bottom.y : old_bottom.y;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r = window_rect(child);
        if (r.top >= strip_top && r.top < strip_bottom) EnableWindow(child, grew);
    }
    return TRUE;
}

WINEXPORT BOOL WINAPI CENTERWINDOW(HWND window, HWND over) {
    RECT r = window_rect(window);
    RECT o = window_rect(over);
    int width = r.right - r.left, height = r.bottom - r.top;
    HDC dc = GetDC(window);
    int screen_width = GetDeviceCaps(dc, HORZRES), screen_height = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(window, dc);
    int x = keep_on_screen(centred(o.left, o.right - o.left, width), width, screen_width);
    int y = keep_on_screen(centred(o.top, o.bottom - o.top, height), height, screen_height);
    return SetWindowPos(window, 0, x, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
}

WINEXPORT void WINAPI DPTODU(HWND /*unused*/, LPPOINT point) {
    if (!point) return;
    LONG x = static_cast<SHORT>(point->x), y = static_cast<SHORT>(point->y);
    point->x = static_cast<SHORT>((x * 4000 / dialog_base_x() + 500) / 1000);
    point->y = static_cast<SHORT>((y * 8000 / dialog_base_y() + 500) / 1000);
}

WINEXPORT void WINAPI DUTODP(LPPOINT point) {
    if (!point) return;
    LONG x = static_cast<SHORT>(point->x), y = static_cast<SHORT>(point->y);
    point->x = static_cast<SHORT>((x * dialog_base_x() * 250 + 500) / 1000);
    point->y = static_cast<SHORT>((y * dialog_base_y() * 125 + 500) / 1000);
}
