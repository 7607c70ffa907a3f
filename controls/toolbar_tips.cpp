// Tooltips: after the pointer rests on a button for half a second, a
// yellow popup with the button's text, following the pointer from button
// to button until it leaves the toolbar.
#include <algorithm>
#include <cstring>

#include "controls/library_state.h"
#include "controls/toolbar_record.h"

namespace vtl::controls {
namespace {

constexpr char kTipClass[] = "VTL_HelpPopupClass";
constexpr UINT kMeasureFormat =
    DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP | DT_EXTERNALLEADING | DT_NOPREFIX;
constexpr COLORREF kTipBackground = RGB(255, 255, 225);

bool g_tip_class = false;

void show_tip(ToolbarRecord* t, const char* text) {
    // A button without text shows no popup.
    if (!text || !*text || !ensure_tip_class()) return;
    HDC screen = GetDC(0);
    HGDIOBJ old = SelectObject(screen, GetStockObject(ANSI_VAR_FONT));
    // DT_CALCRECT draws nothing and fits r to the text, which wraps only past 2000 pixels.
    RECT r{0, 0, 2000, 0};
    DrawText(screen, text, -1, &r, kMeasureFormat);
    SelectObject(screen, old);
    ReleaseDC(0, screen);
    POINT cursor;
    GetCursorPos(&cursor);
    // Room around the text: 80 by 13 pixels of text make a popup of 86 by 17.
    int cx = r.right - r.left + 6, cy = r.bottom - r.top + 4;
    int x = cursor.x, y = cursor.y + GetSystemMetrics(SM_CYCURSOR) / 2;
    // Kept on the screen, so that no text is cut off at its right or bottom.
    x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - cx));
    // The outer max wins, so a popup taller than the screen starts at its top.
    y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - cy));
    t->tip_window = CreateWindowEx(WS_EX_NOPARENTNOTIFY, kTipClass, text, WS_POPUP | WS_DISABLED | WS_BORDER, x, y,
                                   cx, cy, 0, 0, library_instance(), nullptr);
    // Shown without being activated, so the focus stays where it is.
    if (t->tip_window) ShowWindow(t->tip_window, SW_SHOWNA);
}

void paint_tip(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH background = CreateSolidBrush(kTipBackground);
    FillRect(dc, &r, background);
    DeleteObject(background);
    char text[257];
    GetWindowText(hwnd, text, sizeof text);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    // DT_SINGLELINE ignores line breaks, so only a text without any is centred.
    if (std::strchr(text, '\n')) {
        InflateRect(&r, -1, -1);
        DrawText(dc, text, -1, &r, DT_NOPREFIX | DT_NOCLIP);
    } else {
        DrawText(dc, text, -1, &r, DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

}  // namespace

bool ensure_tip_class() {
    if (g_tip_class) return true;
    WNDCLASS wc{};
    // The system keeps the pixels under the popup, so hiding it seldom makes other windows
    // repaint.
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = FNHELPWINPROC;
    wc.hInstance = library_instance();
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kTipClass;
    // A failed registration leaves this false, and the next tip tries again.
    g_tip_class = RegisterClass(&wc) != 0;
    return g_tip_class;
}

void unregister_tip_class() {
    if (g_tip_class) UnregisterClass(kTipClass, library_instance());
    g_tip_class = false;
}

void hide_tip(ToolbarRecord* t) {
    if (t->tip_window) DestroyWindow(t->tip_window);
    t->tip_window = 0;
    // With no id remembered, the next tick over the same button asks for its tip afresh.
    t->tip_id = 0;
}

void leave_tip_mode(ToolbarRecord* t) {
    t->tip_mode = 0;
    hide_tip(t);
    // Stops the 500 ms and the 50 ms timer alike, as both use this id; a later mouse move starts
    // the rest anew.
    KillTimer(t->hwnd, kTipTimer);
}

void tip_timer_tick(ToolbarRecord* t) {
    if (!t->tip_mode) {
        SetTimer(t->hwnd, kTipTimer, 50, nullptr);
        // From here toolbar_mouse_move leaves the timer alone instead of setting it back to 500
        // ms.
        t->tip_mode = 1;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    bool over_toolbar = WindowFromPoint(cursor) == t->hwnd;
    POINT client = cursor;
    ScreenToClient(t->hwnd, &client);
    ToolbarButton* b = over_toolbar ? button_at(t, client) : nullptr;
    if (b) {
        if (b->id == t->tip_id) return;
        hide_tip(t);
        WORD id = b->id;
        // Set before the message is sent, so a tick that comes in while the owner handles it finds
        // the same id and returns.
        t->tip_id = id;
        HWND hwnd = t->hwnd;
        SendMessage(GetParent(hwnd), WM_COMMAND, id, MAKELONG(hwnd, TBN_TIPWANTED));
        // The owner may have changed the text, or even destroyed the toolbar.
        if (toolbar_of(hwnd) != t || !(b = find_button(t, id))) return;
        if (!GetCapture()) show_tip(t, b->tip);
    } else if (over_toolbar) {
        // Between buttons the polling goes on, so the next button's tip comes within about 50 ms
        // instead of after a new half second.
        hide_tip(t);
    } else {
        leave_tip_mode(t);
    }
}

}  // namespace vtl::controls

LRESULT WINAPI FNHELPWINPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            vtl::controls::paint_tip(hwnd);
            return 0;
        case WM_ERASEBKGND:
            // paint_tip fills the whole client area, so erasing it first would only flicker.
            return 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
