// What DefWindowProc does for menus, scroll bars and the cursor: clicks on
// the menu bar, the system menu box, an icon and the window's scroll bars,
// the Alt key, F10 and Alt+letter, SC_KEYMENU and SC_MOUSEMENU, and
// WM_SETCURSOR.
#include "kernel/machine.h"
#include "user/input_internal.h"
#include "user/menu_internal.h"
#include "user/scroll_bars.h"

namespace vtl::platform {
namespace {

// Turns mouse and keyboard messages left to default processing into menu tracking.
// default_menu_and_input mostly answers a key or click by sending WM_SYSCOMMAND with SC_KEYMENU or
// SC_MOUSEMENU, which gives the window procedure a chance to act on it first. When that command
// arrives here in turn, key_menu or mouse_menu picks the bar or the system menu and fills a
// TrackRequest for track_menu. An empty optional means that the message was not dealt with here.
HWND top_of(HWND hwnd) {
    Window* w = top_level_of(find_window(hwnd));
    return w ? w->handle : 0;
}

void track_system_menu(HWND hwnd, bool by_mouse) {
    Window* w = find_window(hwnd);
    // A minimized window gets the menu even without WS_SYSMENU.
    if (!w || (!(w->style & WS_SYSMENU) && !(w->style & WS_MINIMIZE))) return;
    TrackRequest r;
    r.owner = hwnd;
    r.popup = GetSystemMenu(hwnd, FALSE);
    r.system = true;
    r.by_mouse = by_mouse;
    r.commands_as_syscommand = true;
    RECT anchor = system_menu_box_on_screen(hwnd);
    if (w->style & WS_MINIMIZE) {
        anchor = window_rect_on_screen(w);
        r.double_click_rect = anchor;
        r.double_click_command = SC_RESTORE;
        // The menu of an icon opens above it.
        r.at = POINT{anchor.left, anchor.top - 1};
        // The popup has to be laid out first, as its height decides where it starts. With the
        // icon's top at 400 and a height of 100, y is 399 - 102 = 297.
        SIZE s = layout_popup(r.popup, hwnd);
        r.at.y -= s.cy + 2;
    } else {
        r.double_click_rect = anchor;
        r.double_click_command = SC_CLOSE;
        r.at = POINT{anchor.left, anchor.bottom};
    }
    track_menu(r);
}

void track_bar(HWND hwnd, int item, bool by_mouse) {
    TrackRequest r;
    r.owner = hwnd;
    r.bar = true;
    r.bar_item = item;
    r.by_mouse = by_mouse;
    track_menu(r);
}

int bar_item_at(HWND hwnd, POINT pt) {
    // Without a menu the count is -1, so the loop does not run and the result is -1.
    for (int i = 0; i < GetMenuItemCount(GetMenu(hwnd)); ++i) {
        RECT r;
        if (menu_bar_item_screen_rect(hwnd, i, r) && PtInRect(&r, pt)) return i;
    }
    return -1;
}

int bar_item_with_mnemonic(HWND hwnd, char ch) {
    Menu* m = find_menu(GetMenu(hwnd));
    if (!m) return -1;
    // item_mnemonic gives upper case, so the typed letter must be raised too.
    char wanted = AnsiUpperChar(ch);
    for (size_t i = 0; i < m->items.size(); ++i)
        if (item_mnemonic(m->items[i]) == wanted) return static_cast<int>(i);
    return -1;
}

void key_menu(HWND hwnd, char ch) {
    Window* w = find_window(hwnd);
    if (!w || menu_is_tracking()) return;
    bool has_bar = GetMenu(hwnd) != 0 && !(w->style & WS_MINIMIZE);
    // Alt+Space asks for the system menu; so does a bare Alt or F10 (ch is 0) when there is no
    // usable bar.
    if (ch == ' ' || (ch == 0 && !has_bar)) {
        if (w->style & (WS_SYSMENU | WS_MINIMIZE)) track_system_menu(hwnd, false);
        return;
    }
    if (ch == 0) {
        // With -1 the bar is tracked but no item is opened yet.
        track_bar(hwnd, -1, false);
        return;
    }
    int item = has_bar ? bar_item_with_mnemonic(hwnd, ch) : -1;
    if (item < 0) {
        MessageBeep(0);
        return;
    }
    track_bar(hwnd, item, false);
}

void mouse_menu(HWND hwnd, POINT pt) {
    if (menu_is_tracking()) return;
    int item = bar_item_at(hwnd, pt);
    if (item >= 0) track_bar(hwnd, item, true);
    else track_system_menu(hwnd, true);
}

// A press on an icon: a drag would move it; a click shows its system menu
// when the button goes up.
void icon_pressed(HWND hwnd) {
    // Capture brings the button's release here even when the mouse has left the icon. Losing it
    // ends the loop without a click.
    SetCapture(hwnd);
    MSG m;
    bool clicked = false;
    while (GetCapture() == hwnd) {
        if (!GetMessage(&m, 0, 0, 0)) {
            // This inner loop has taken WM_QUIT off the queue, so it is posted again for the outer
            // message loop to end too.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (m.message == WM_LBUTTONUP) {
            clicked = true;
            break;
        }
        // Mouse messages are swallowed while the button is down; the others are dispatched, so
        // painting and timers go on.
        if (m.message < WM_MOUSEFIRST || m.message > WM_MOUSELAST) DispatchMessage(&m);
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    // A dispatched message may have destroyed the window in the meantime.
    if (clicked && IsWindow(hwnd)) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, 0);
}

}  // namespace

std::optional<LRESULT> default_menu_and_input(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SYSCOMMAND:
            // The low four bits can carry a hit-test code: SC_MOUSEMENU | HTSYSMENU is 0xF093, and
            // the mask brings back 0xF090.
            switch (wParam & 0xFFF0) {
                case SC_KEYMENU:
                    key_menu(hwnd, static_cast<char>(LOWORD(lParam)));
                    return 0;
                case SC_MOUSEMENU:
                    mouse_menu(hwnd, MAKEPOINT(lParam));
                    return 0;
            }
            return std::nullopt;
        case WM_NCLBUTTONDOWN:
            switch (static_cast<int>(wParam)) {
                case HTSYSMENU:
                case HTMENU:
                    SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | wParam, lParam);
                    return 0;
                case HTCAPTION:
                    if (!IsIconic(hwnd)) return std::nullopt;
                    icon_pressed(hwnd);
                    return 0;
                case HTHSCROLL:
                case HTVSCROLL:
                    track_window_scroll_bar(hwnd, static_cast<int>(wParam), MAKEPOINT(lParam));
                    return 0;
            }
            return std::nullopt;
        case WM_SYSKEYDOWN:
            if (wParam == VK_F10) {
                // The focus may be in a child window, but the menu belongs to its top-level
                // window.
                SendMessage(top_of(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
                return 0;
            }
            return std::nullopt;
        case WM_SYSKEYUP:
            if (wParam == VK_MENU && alt_pressed_alone()) {
                SendMessage(top_of(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
                return 0;
            }
            return std::nullopt;
        case WM_SYSCHAR:
            // Bit 29 of lParam is set while Alt is down. Alt+Tab and Alt+Esc are left out because
            // they switch between windows.
            if ((lParam & 0x20000000) && wParam != VK_TAB && wParam != VK_ESCAPE) {
                SendMessage(top_of(hwnd), WM_SYSCOMMAND, SC_KEYMENU, wParam);
                return 0;
            }
            return std::nullopt;
        case WM_SETCURSOR:
            return default_set_cursor(hwnd, wParam, lParam);
    }
    return std::nullopt;
}

}  // namespace vtl::platform
