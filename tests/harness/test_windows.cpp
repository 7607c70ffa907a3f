/*
 * Lets a test supply a window's behaviour as a function. create_test_window_of parks the handler
 * in pending_handler, and test_proc moves it into the map under the window's handle when the first
 * message arrives, because the handle is not known before CreateWindow returns. From then on
 * test_proc looks the handler up for each message and falls back to DefWindowProc when it gives no
 * answer.
 */
#include "harness/test_windows.h"

#include <cstdio>
#include <map>

namespace vtl::test {
namespace {

std::map<HWND, Handler>& handlers() {
    static std::map<HWND, Handler> h;
    return h;
}

Handler& pending_handler() {
    static Handler h;
    return h;
}

LRESULT CALLBACK test_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& hs = handlers();
    auto it = hs.find(hwnd);
    if (it == hs.end() && pending_handler()) {
        it = hs.emplace(hwnd, pending_handler()).first;
        // Emptied at once, so that another window created while this one is still being made does
        // not take the same handler.
        pending_handler() = nullptr;
    }
    std::optional<LRESULT> r;
    if (it != hs.end() && it->second) {
        // The copy keeps the function alive if its map entry is erased during the call.
        Handler h = it->second;  // the handler may destroy the window
        r = h(hwnd, msg, wParam, lParam);
    }
    // Erased by key, since a nested destroy may have made the iterator invalid. The handler has
    // seen WM_NCDESTROY by now, and a later window that gets the same handle must not inherit it.
    if (msg == WM_NCDESTROY) handlers().erase(hwnd);
    if (r) return *r;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void clear_test_handlers() {
    handlers().clear();
    pending_handler() = nullptr;
}

void register_test_class(const char* class_name, UINT style, int wnd_extra) {
    WNDCLASS existing;
    // A class that exists is left as it is, so the first registration decides style and extra
    // bytes. To get special ones, register the class before create_test_window_of asks for it with
    // the defaults.
    if (GetClassInfo(0, class_name, &existing)) return;
    WNDCLASS wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = test_proc;
    wc.cbWndExtra = wnd_extra;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = class_name;
    RegisterClass(&wc);
}

HWND create_test_window_of(const char* class_name, const char* title, Handler handler, DWORD style, HWND parent,
                           int id, int x, int y, int cx, int cy) {
    register_test_class(class_name);
    pending_handler() = std::move(handler);
    // The menu parameter carries the control id for a child window; for other windows it is a menu
    // handle, and 0 means none.
    HWND h = CreateWindow(class_name, title, style, x, y, cx, cy, parent, static_cast<HMENU>(id), 0, nullptr);
    // If creation failed before a message came, the handler would otherwise bind to the next
    // unknown window.
    pending_handler() = nullptr;
    return h;
}

HWND create_test_window(const char* title, Handler handler, DWORD style, HWND parent, int id, int x, int y, int cx,
                        int cy) {
    return create_test_window_of("TestWindow", title, std::move(handler), style, parent, id, x, y, cx, cy);
}

int run_message_loop() {
    MSG msg;
    // GetMessage returns 0 for WM_QUIT, which leaves the exit code in msg.wParam.
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

std::string message_name(UINT msg) {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"}, {WM_PAINT, "WM_PAINT"}, {WM_CLOSE, "WM_CLOSE"}, {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"}, {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"}, {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_NCPAINT, "WM_NCPAINT"}, {WM_NCACTIVATE, "WM_NCACTIVATE"}, {WM_TIMER, "WM_TIMER"},
        {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"}, {WM_QUERYENDSESSION, "WM_QUERYENDSESSION"},
        {WM_ENDSESSION, "WM_ENDSESSION"}, {WM_QUERYOPEN, "WM_QUERYOPEN"}, {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
        {WM_CANCELMODE, "WM_CANCELMODE"}, {WM_NCHITTEST, "WM_NCHITTEST"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"}, {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"}, {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"}};
    auto it = names.find(msg);
    if (it != names.end()) return it->second;
    char buf[16];
    // A message without an entry is shown as at least four hex digits: 1024 becomes 0x0400.
    std::snprintf(buf, sizeof buf, "0x%04X", msg);
    return buf;
}

}  // namespace vtl::test
