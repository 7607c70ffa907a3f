// A program of the emulated drive that opens documents: one window of class
// "ShToolClass" titled with its command line, until it is closed.
#include "platform/win.h"

namespace {

LRESULT CALLBACK tool_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

WINEXPORT int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    if (!previous) {
        WNDCLASS wc{};
        wc.lpfnWndProc = tool_proc;
        wc.hInstance = instance;
        wc.lpszClassName = "ShToolClass";
        if (!RegisterClass(&wc)) return -1;
    }
    HWND hwnd = CreateWindow("ShToolClass", commandLine, WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, 0, 0, instance, nullptr);
    if (!hwnd) return -1;
    ShowWindow(hwnd, show);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return static_cast<int>(msg.wParam);
}
