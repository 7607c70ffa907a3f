// The current cursor, its show count and clipping, and DefWindowProc's
// answer to WM_SETCURSOR (cursors themselves are GDI objects).
#include "kernel/component.h"
#include "kernel/machine.h"
#include "user/input_internal.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

// Keeps one cursor state for the whole system and picks a cursor from the hit-test code under the
// mouse. The API functions at the end read and change that state directly. default_set_cursor goes
// through SetCursor, so its choices end up in the same place.
struct CursorState {
    HCURSOR current = 0;
    int show_count = 0;
    bool clipped = false;
    RECT clip{};
};

CursorState g_cursor;

ComponentRegistration g_component(kOrderUser + 5, "cursor", [] {
    g_cursor = CursorState{};
    g_cursor.current = LoadCursor(0, IDC_ARROW);
}, [] { g_cursor = CursorState{}; });

// Opposite edges and corners share a double arrow. Other codes, such as HTCAPTION or HTMENU, get
// the plain arrow.
HCURSOR cursor_for_hit(int hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT: return LoadCursor(0, IDC_SIZEWE);
        case HTTOP:
        case HTBOTTOM: return LoadCursor(0, IDC_SIZENS);
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: return LoadCursor(0, IDC_SIZENWSE);
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: return LoadCursor(0, IDC_SIZENESW);
    }
    return LoadCursor(0, IDC_ARROW);
}

bool is_button_down(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
}

}  // namespace

// The parent is asked first, and its TRUE ends the matter. This function returns FALSE even after
// setting a cursor, so a parent that only uses the default does not stop its child from choosing.
LRESULT default_set_cursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = find_window(hwnd);
    if (!w) return FALSE;
    // A parent may choose the cursor for its children.
    if ((w->style & WS_CHILD) && w->parent && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    // Hit codes can be negative: HTERROR (-2) travels as 0xFFFE and needs the signed cast to
    // compare equal.
    int hit = static_cast<SHORT>(LOWORD(lParam));
    if (hit == HTERROR) {
        if (is_button_down(HIWORD(lParam))) MessageBeep(0);
        return FALSE;
    }
    if (hit == HTCLIENT) {
        // Without a class cursor the current one stays, which leaves the choice to the program.
        if (HCURSOR c = w->cls ? w->cls->wc.hCursor : 0) SetCursor(c);
        return FALSE;
    }
    SetCursor(cursor_for_hit(hit));
    return FALSE;
}

}  // namespace vtl::platform

using namespace vtl::platform;

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    HCURSOR old = g_cursor.current;
    g_cursor.current = cursor;
    return old;
}

HCURSOR WINAPI GetCursor() { return g_cursor.current; }

int WINAPI ShowCursor(BOOL show) {
    // Calls add up: two hides take the count from 0 to -2, and two shows are needed to return to
    // 0.
    g_cursor.show_count += show ? 1 : -1;
    return g_cursor.show_count;
}

void WINAPI ClipCursor(LPCRECT rect) {
    g_cursor.clipped = rect != nullptr;
    if (rect) g_cursor.clip = *rect;
}

void WINAPI GetClipCursor(LPRECT rect) {
    if (!rect) return;
    auto& cfg = machine_config();
    *rect = g_cursor.clipped ? g_cursor.clip : RECT{0, 0, cfg.screen_width, cfg.screen_height};
}
