// A small program of the emulated drive: one window of class "HelloClass"
// titled with its command line, its previous instance kept in the window's
// extra bytes, a message loop until the window is closed.
#include "platform/win.h"

namespace {

LRESULT CALLBACK hello_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_USER:
            return GetCurrentTask();
        case WM_DESTROY:
            PostQuitMessage(7);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

WINEXPORT int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    if (!previous) {
        WNDCLASS wc{};
        wc.lpfnWndProc = hello_proc;
        wc.hInstance = instance;
        wc.cbWndExtra = 2;
        wc.lpszClassName = "HelloClass";
        if (!RegisterClass(&wc)) return -1;
    }
    HWND hwnd = CreateWindow("HelloClass", commandLine, WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, 0, 0, instance, nullptr);
    if (!hwnd) return -1;
    SetWindowWord(hwnd, 0, previous);
    ShowWindow(hwnd, show);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
