// The caret: one for the whole machine, belonging to one window. It starts
// hidden; ShowCaret and HideCaret count.
#include "kernel/component.h"
#include "user/input_internal.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

struct Caret {
    HWND hwnd = 0;
    HBITMAP bitmap = 0;
    int width = 0;
    int height = 0;
    POINT pos{};
    // Starting at 1 means that a single ShowCaret makes a new caret visible.
    int hide_count = 1;
    UINT blink = 500;
};

Caret g_caret;

ComponentRegistration g_component(kOrderUser + 7, "caret", [] { g_caret = Caret{}; }, [] { g_caret = Caret{}; });

// The caret goes with the window it belongs to.
bool caret_alive() {
    // A destroyed window is noticed here, at the next use of the caret, and not when it goes away.
    // The blink time belongs to the machine and survives the reset.
    if (g_caret.hwnd && !IsWindow(g_caret.hwnd)) {
        UINT blink = g_caret.blink;
        g_caret = Caret{};
        g_caret.blink = blink;
    }
    return g_caret.hwnd != 0;
}

// A null hwnd stands for whichever window has the caret.
bool owned_by(HWND hwnd) { return caret_alive() && (hwnd == 0 || hwnd == g_caret.hwnd); }

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;

void WINAPI CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
    if (!IsWindow(hwnd)) return;
    UINT blink = g_caret.blink;
    // Starting from the defaults puts the new caret at 0,0 and hides it again, whatever the
    // previous one had counted.
    g_caret = Caret{};
    g_caret.blink = blink;
    g_caret.hwnd = hwnd;
    g_caret.bitmap = bitmap;
    g_caret.width = width ? width : GetSystemMetrics(SM_CXBORDER);
    g_caret.height = height ? height : GetSystemMetrics(SM_CYBORDER);
}

void WINAPI DestroyCaret() {
    UINT blink = g_caret.blink;
    g_caret = Caret{};
    g_caret.blink = blink;
}

void WINAPI HideCaret(HWND hwnd) {
    if (owned_by(hwnd)) ++g_caret.hide_count;
}

void WINAPI ShowCaret(HWND hwnd) {
    // The count stops at 0, so surplus calls are not saved up: after two ShowCaret calls, one
    // HideCaret still hides the caret. Two HideCaret calls on a new caret bring it to 3, and three
    // ShowCaret calls are then needed.
    if (owned_by(hwnd) && g_caret.hide_count > 0) --g_caret.hide_count;
}

void WINAPI SetCaretPos(int x, int y) {
    if (caret_alive()) g_caret.pos = POINT{x, y};
}

void WINAPI GetCaretPos(LPPOINT pt) {
    if (!pt) return;
    // Called for its reset: once the window is gone, the position reads 0,0.
    caret_alive();
    *pt = g_caret.pos;
}

void WINAPI SetCaretBlinkTime(UINT ms) { g_caret.blink = ms ? ms : 500; }

UINT WINAPI GetCaretBlinkTime() { return g_caret.blink; }

namespace vtl::platform {

HWND caret_window() { return caret_alive() ? g_caret.hwnd : 0; }
bool caret_shown() { return caret_alive() && g_caret.hide_count == 0; }

}  // namespace vtl::platform
