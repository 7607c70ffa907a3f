// ScrollWindow: a window's client area scrolled through its DC, the part
// uncovered invalidated, and the children moved with it.
#include <vector>

#include "gdi/gdi_internal.h"
#include "user/input_internal.h"
#include "user/window.h"

using namespace vtl::platform;

void WINAPI ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip) {
    Window* w = find_window(hwnd);
    if (!w) return;
    caret_suspend(hwnd);
    HDC hdc = GetDC(hwnd);
    Region uncovered = scroll_dc_pixels(hdc, dx, dy, scroll, clip);
    ReleaseDC(hwnd, hdc);
    caret_resume(hwnd);
    if (!(w = find_window(hwnd))) return;
    // What was waiting to be painted moves with the pixels.
    if (!scroll && w->update_pending) {
        w->update.offset(dx, dy);
        w->update.intersect(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top});
        if (w->update.empty()) w->update_pending = false;
    }
    if (!uncovered.empty()) invalidate_window_region(w, &uncovered, true, false, false);
    if (scroll) return;
    // Without a rectangle the whole client area scrolls, children with it.
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        Window* child = find_window(c);
        if (!child) continue;
        SetWindowPos(c, 0, child->rect.left + dx, child->rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!children.empty()) note_windows_changed();
}
