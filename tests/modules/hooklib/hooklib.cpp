// A library of the emulated drive with a system-wide WH_CALLWNDPROC hook,
// as a module that enhances other programs' windows would install it.
// It logs WM_NCCREATE, gives children of class "TestList" a horizontal
// scroll bar while they are created, and subclasses a window when the
// message 0x0110 (WM_INITDIALOG) passes, so that the subclass receives
// that same message.
#include <cstring>

#include "platform/win.h"

namespace {

HINSTANCE g_instance = 0;
HHOOK g_hook = 0;
int g_lib_main_calls = 0;
int g_wep_calls = 0;

struct Seen {
    HWND hwnd;
    UINT msg;
    HTASK task;
};
Seen g_log[256];
int g_log_count = 0;

WNDPROC g_old_proc = nullptr;
HWND g_subclassed = 0;
int g_subclass_saw_init = 0;

void log(HWND hwnd, UINT msg) {
    if (g_log_count < 256) g_log[g_log_count++] = Seen{hwnd, msg, GetCurrentTask()};
}

LRESULT CALLBACK subclass_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) ++g_subclass_saw_init;
    return CallWindowProc(g_old_proc, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK call_wnd_proc(int code, WPARAM wParam, LPARAM lParam) {
    if (code < 0) return CallNextHookEx(g_hook, code, wParam, lParam);
    auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
    if (cwp->message == WM_NCCREATE) {
        log(cwp->hwnd, cwp->message);
        char cls[20];
        GetClassName(cwp->hwnd, cls, sizeof cls);
        if (lstrcmpi(cls, "TestList") == 0) {
            LPARAM style = GetWindowLong(cwp->hwnd, GWL_STYLE);
            SetWindowLong(cwp->hwnd, GWL_STYLE, (style | WS_HSCROLL) & ~0x1000L);
        }
    } else if (cwp->message == WM_INITDIALOG) {
        log(cwp->hwnd, cwp->message);
        if (g_subclassed) return CallNextHookEx(g_hook, code, wParam, lParam);
        g_subclassed = cwp->hwnd;
        g_old_proc = reinterpret_cast<WNDPROC>(SetWindowLong(cwp->hwnd, GWL_WNDPROC, reinterpret_cast<LPARAM>(subclass_proc)));
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

WINEXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
    g_instance = instance;
    ++g_lib_main_calls;
    return 1;
}

WINEXPORT int WEP(int) {
    ++g_wep_calls;
    return 1;
}

WINEXPORT BOOL HOOKLIB_INSTALL() {
    if (g_hook) return FALSE;
    g_log_count = 0;
    g_subclassed = 0;
    g_subclass_saw_init = 0;
    g_hook = SetWindowsHookEx(WH_CALLWNDPROC, call_wnd_proc, g_instance, 0);
    return g_hook != 0;
}

WINEXPORT BOOL HOOKLIB_REMOVE() {
    BOOL ok = UnhookWindowsHookEx(g_hook);
    g_hook = 0;
    return ok;
}

WINEXPORT int HOOKLIB_LOGCOUNT() { return g_log_count; }
WINEXPORT DWORD HOOKLIB_LOGENTRY(int i) {
    if (i < 0 || i >= g_log_count) return 0;
    return static_cast<DWORD>(MAKELONG(g_log[i].hwnd, static_cast<WORD>(g_log[i].msg)));
}
WINEXPORT HTASK HOOKLIB_LOGTASK(int i) { return i >= 0 && i < g_log_count ? g_log[i].task : 0; }
WINEXPORT int HOOKLIB_SUBCLASSSAWINIT() { return g_subclass_saw_init; }
WINEXPORT int HOOKLIB_LIBMAINCALLS() { return g_lib_main_calls; }
WINEXPORT int HOOKLIB_WEPCALLS() { return g_wep_calls; }
