// The toolbar host (see tbhost.h).
#include "tbhost.h"

namespace {

// Runs a window program that records messages into one shared state and answers them as the
// settings in that state say. WinMain resets the state, fetches the track message and creates the
// main window, so it has to come before any use of the settings. Tests reach the state through
// TBHOST_STATE and send TBHOST_RUN to have a function called in this task. Windows using the
// exported mini window and dialog procedures add to the same event list. All three procedures pass
// toolbar commands to toolbar_notification, which records first and then answers.
TbHostState g_state{};

// Returns the new entry so that the caller can fill in rect or code. Once TBHOST_MAX_EVENTS
// entries are held, the count stays put and a static spare entry is handed out, so callers can
// write to the result without a check.
TbHostEvent& record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    static TbHostEvent overflow;
    if (g_state.event_count >= TBHOST_MAX_EVENTS) return overflow;
    TbHostEvent& e = g_state.events[g_state.event_count++];
    e = TbHostEvent{hwnd, msg, wParam, lParam, RECT{}, 0};
    return e;
}

HMENU host_menu() {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, TBHOST_MENU_FIRST, "First");
    AppendMenu(menu, MF_STRING, TBHOST_MENU_SECOND, "Second");
    return menu;
}

// Takes screen coordinates and returns when the menu has closed. A chosen item reaches the owner
// as WM_COMMAND with a null low word in lParam, which keeps it apart from toolbar notifications.
void show_menu(HWND owner, int x, int y) {
    HMENU menu = host_menu();
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, x, y, 0, owner, nullptr);
    DestroyMenu(menu);
}

bool is_dropdown(WORD id) {
    for (int i = 0; i < g_state.settings.dropdown_count; ++i)
        if (g_state.settings.dropdowns[i] == id) return true;
    return false;
}

// WM_COMMAND of a toolbar: recorded, and answered as an owner would.
void toolbar_notification(HWND hwnd, WPARAM id, LPARAM lParam) {
    HWND toolbar = LOWORD(lParam);
    int code = HIWORD(lParam);
    // Recorded before the answer, because a menu shown below runs its own message loop and its
    // events have to follow this one.
    record(hwnd, WM_COMMAND, id, lParam).code = code;
    if (code == TBN_TIPWANTED) {
        for (int i = 0; i < g_state.settings.tip_count; ++i)
            if (g_state.settings.tips[i].id == id) TOOLBAR_SETTOOLTIP(toolbar, id, g_state.settings.tips[i].text);
    } else if (code == TBN_PRESSED && is_dropdown(id)) {
        RECT r;
        TOOLBAR_RECTFROMID(toolbar, id, &r);
        // The button's rectangle is relative to the toolbar, but the menu needs screen
        // coordinates. With the toolbar's client area at 100,50 and a button of left 24 and bottom
        // 22, the menu opens at 124,72.
        POINT corner{r.left, r.bottom};
        ClientToScreen(toolbar, &corner);
        show_menu(hwnd, corner.x, corner.y);
        TOOLBAR_PRESSBUTTON(toolbar, id, FALSE);
    }
}

LRESULT CALLBACK main_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        // The function is borrowed through a pointer, so it must outlive the call; sending the
        // message, not posting it, ensures that.
        case TBHOST_RUN:
            (*reinterpret_cast<std::function<void()>*>(lParam))();
            return 0;
        case WM_COMMAND:
            // A toolbar command has a window in the low word and a code no higher than
            // TBN_TIPWANTED. Menu items and controls with higher codes are only recorded.
            if (HIWORD(lParam) <= TBN_TIPWANTED && LOWORD(lParam)) toolbar_notification(hwnd, wParam, lParam);
            else record(hwnd, msg, wParam, lParam);
            return 0;
        case WM_CANCELMODE:
        case WM_LBUTTONDOWN:
            record(hwnd, msg, wParam, lParam);
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

// The address stays the same for the life of the program, as WinMain resets the state in place.
WINEXPORT TbHostState* TBHOST_STATE() { return &g_state; }

WINEXPORT LRESULT CALLBACK TBHOST_MINIPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const TbHostSettings& s = g_state.settings;
    // The track message is known only at run time, so it cannot be a case label. The second test
    // keeps message 0 from matching while track_message is still zero.
    if (msg == g_state.track_message && msg) {
        auto* size = reinterpret_cast<TRACKSIZE*>(lParam);
        record(hwnd, msg, wParam, lParam).rect = RECT{0, 0, size->cx, size->cy};
        // The event above keeps the size as proposed; the rounded one goes back through lParam.
        // With snap_cx 20 a width of 103 becomes 100, and one of 15 becomes 0.
        if (s.snap_cx > 0) size->cx = static_cast<SHORT>(size->cx - size->cx % s.snap_cx);
        if (s.snap_cy > 0) size->cy = static_cast<SHORT>(size->cy - size->cy % s.snap_cy);
        if (s.destroy_on_track) DestroyWindow(hwnd);
        if (s.quit_on_track) PostQuitMessage(5);
        return 0;
    }
    switch (msg) {
        case WM_SYSCOMMAND:
            if (wParam == 0x0010) {
                RECT box;
                MINIWIN_GETMENURECT(hwnd, &box);
                record(hwnd, msg, wParam, lParam).rect = box;
                show_menu(hwnd, box.left, box.bottom);
                return 0;
            }
            record(hwnd, msg, wParam, lParam);
            break;
        case WM_GETMINMAXINFO: {
            // The default procedure fills in its limits first, so a setting of -2 leaves its value
            // standing and any other replaces it.
            LRESULT r = MINIWIN_DEFPROC(hwnd, msg, wParam, lParam);
            auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
            if (s.min_track.x != -2) mmi->ptMinTrackSize.x = s.min_track.x;
            if (s.min_track.y != -2) mmi->ptMinTrackSize.y = s.min_track.y;
            if (s.max_track.x != -2) mmi->ptMaxTrackSize.x = s.max_track.x;
            if (s.max_track.y != -2) mmi->ptMaxTrackSize.y = s.max_track.y;
            return r;
        }
        case WM_COMMAND:
            if (LOWORD(lParam)) {
                toolbar_notification(hwnd, wParam, lParam);
                return 0;
            }
            record(hwnd, msg, wParam, lParam);
            return 0;
        case WM_CLOSE:
        case WM_CANCELMODE:
        case WM_NCDESTROY:
            // Recorded, then still passed on to the default procedure. WM_NCDESTROY is the last
            // message a window gets, so its entry marks the end of that window.
            record(hwnd, msg, wParam, lParam);
            break;
    }
    return MINIWIN_DEFPROC(hwnd, msg, wParam, lParam);
}

WINEXPORT BOOL CALLBACK TBHOST_DIALOGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            // The GetDlgItem test is needed because BN_CLICKED is 0 and so lies within the range
            // of toolbar codes. Without it a click on OK would be taken for a notification and the
            // dialog would stay open.
            if (LOWORD(lParam) && HIWORD(lParam) <= TBN_TIPWANTED && GetDlgItem(dialog, wParam) == 0) {
                toolbar_notification(dialog, wParam, lParam);
                return TRUE;
            }
            if (wParam == IDOK || wParam == IDCANCEL) {
                DestroyWindow(dialog);
                return TRUE;
            }
            break;
        case WM_CANCELMODE:
            record(dialog, msg, wParam, lParam);
            break;
    }
    return FALSE;
}

WINEXPORT int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_state = TbHostState{};
    g_state.instance = instance;
    // The zeroed state would force every limit to 0, so the limits start at the value that means
    // "leave alone".
    g_state.settings.min_track = POINT{-2, -2};
    g_state.settings.max_track = POINT{-2, -2};
    g_state.track_message = TRACK_GETTRACKMESSAGE();
    WNDCLASS wc{};
    wc.lpfnWndProc = main_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "TbHostClass";
    if (!RegisterClass(&wc)) return -1;
    g_state.main = CreateWindow("TbHostClass", "Toolbar Host", WS_OVERLAPPEDWINDOW, 20, 20, 560, 300, 0, 0,
                                instance, nullptr);
    if (!g_state.main) return -1;
    ShowWindow(g_state.main, SW_SHOW);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
