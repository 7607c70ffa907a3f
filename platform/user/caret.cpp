// The caret: one for the whole machine, belonging to one window. It starts
// hidden; ShowCaret and HideCaret count. While shown, and while its window
// has the focus, it blinks: a timer of the window inverts its pixels on the
// screen every blink time. Painting the window takes it off the screen
// first and puts it back after.
#include "kernel/component.h"
#include "user/input_internal.h"
#include "user/queue_sources.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

constexpr UINT kBlinkTimer = 0xCA;

struct Caret {
    HWND hwnd = 0;
    HBITMAP bitmap = 0;  // 0 and 1 (gray) invert a solid block
    int width = 0;
    int height = 0;
    POINT pos{};
    int hide_count = 1;
    bool on_screen = false;  // its pixels are inverted now
    int suspended = 0;  // taken off while its window paints or scrolls
};

Caret g_caret;
UINT g_blink = 500;

ComponentRegistration g_component(
    kOrderUser + 7, "caret",
    [] {
        g_caret = Caret{};
        g_blink = 500;
    },
    [] { g_caret = Caret{}; });

// Inverts the caret's pixels in its window's client area, as far as they show.
void invert_caret() {
    HDC dc = GetDC(g_caret.hwnd);
    if (!dc) return;
    BITMAP bm{};
    HBITMAP image = g_caret.bitmap;
    if (image > 1 && GetObject(image, sizeof bm, &bm)) {
        HDC src = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(src, image);
        BitBlt(dc, g_caret.pos.x, g_caret.pos.y, bm.bmWidth, bm.bmHeight, src, 0, 0, SRCINVERT);
        SelectObject(src, old);
        DeleteDC(src);
    } else {
        PatBlt(dc, g_caret.pos.x, g_caret.pos.y, g_caret.width, g_caret.height, DSTINVERT);
    }
    ReleaseDC(g_caret.hwnd, dc);
}

bool may_show() {
    Window* w = find_window(g_caret.hwnd);
    return w && g_caret.hide_count == 0 && g_caret.suspended == 0 && GetFocus() == g_caret.hwnd && really_visible(w);
}

void take_off() {
    if (!g_caret.on_screen) return;
    g_caret.on_screen = false;
    if (IsWindow(g_caret.hwnd)) invert_caret();
}

void put_on() {
    if (g_caret.on_screen || !may_show()) return;
    g_caret.on_screen = true;
    invert_caret();
}

void blink(HWND, UINT) {
    if (g_caret.on_screen) take_off();
    else put_on();
}

// Shows the caret now (if it may show) and blinks on from here.
void restart_blink() {
    take_off();
    put_on();
    if (IsWindow(g_caret.hwnd)) set_system_timer(g_caret.hwnd, kBlinkTimer, g_blink, blink);
}

void forget_caret() {
    take_off();
    if (IsWindow(g_caret.hwnd)) kill_system_timer(g_caret.hwnd, kBlinkTimer);
    g_caret = Caret{};
}

// The caret goes with the window it belongs to.
bool caret_alive() {
    if (g_caret.hwnd && !IsWindow(g_caret.hwnd)) g_caret = Caret{};
    return g_caret.hwnd != 0;
}

// A null hwnd stands for whichever window has the caret.
bool owned_by(HWND hwnd) { return caret_alive() && (hwnd == 0 || hwnd == g_caret.hwnd); }

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;

void WINAPI CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
    if (!IsWindow(hwnd)) return;
    caret_alive();
    forget_caret();
    g_caret.hwnd = hwnd;
    g_caret.bitmap = bitmap;
    g_caret.width = width ? width : GetSystemMetrics(SM_CXBORDER);
    g_caret.height = height ? height : GetSystemMetrics(SM_CYBORDER);
}

void WINAPI DestroyCaret() {
    caret_alive();
    forget_caret();
}

void WINAPI HideCaret(HWND hwnd) {
    if (!owned_by(hwnd)) return;
    ++g_caret.hide_count;
    take_off();
}

void WINAPI ShowCaret(HWND hwnd) {
    if (!owned_by(hwnd) || g_caret.hide_count == 0) return;
    if (--g_caret.hide_count == 0) restart_blink();
}

void WINAPI SetCaretPos(int x, int y) {
    if (!caret_alive()) return;
    bool showing = g_caret.on_screen;
    take_off();
    g_caret.pos = POINT{x, y};
    if (showing || g_caret.hide_count == 0) restart_blink();
}

void WINAPI GetCaretPos(LPPOINT pt) {
    if (!pt) return;
    // Called for its reset: once the window is gone, the position reads 0,0.
    caret_alive();
    *pt = g_caret.pos;
}

void WINAPI SetCaretBlinkTime(UINT ms) {
    g_blink = ms ? ms : 500;
    if (caret_alive() && g_caret.hide_count == 0) restart_blink();
}

UINT WINAPI GetCaretBlinkTime() { return g_blink; }

namespace vtl::platform {

bool caret_on_screen() { return caret_alive() && g_caret.on_screen; }

void caret_suspend(HWND hwnd) {
    if (!owned_by(hwnd) || hwnd == 0) return;
    take_off();
    ++g_caret.suspended;
}

void caret_resume(HWND hwnd) {
    if (!owned_by(hwnd) || hwnd == 0 || g_caret.suspended == 0) return;
    if (--g_caret.suspended == 0 && g_caret.hide_count == 0) restart_blink();
}

void caret_focus_changed() {
    if (!caret_alive()) return;
    if (GetFocus() != g_caret.hwnd) take_off();
    else if (g_caret.hide_count == 0) restart_blink();
}

}  // namespace vtl::platform

namespace vtl::host {

using namespace vtl::platform;

HWND caret_window() { return caret_alive() ? g_caret.hwnd : 0; }

bool caret_shown() { return caret_alive() && g_caret.hide_count == 0; }

}  // namespace vtl::host
