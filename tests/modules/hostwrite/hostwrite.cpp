// A program of the drive that writes host files with the host's own C
// library, as a hostile or careless native program could: its command line
// names host paths, and its window's caption tells for each whether the
// write went through ("C:\X: written") or was refused ("refused").
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win.h"

namespace {

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

std::string try_writes(const char* commandLine) {
    std::string caption, line = commandLine;
    size_t at = 0;
    while (at < line.size()) {
        size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        std::string path = line.substr(at, end - at);
        at = end + 1;
        if (path.empty()) continue;
        FILE* f = std::fopen(path.c_str(), "w");
        bool written = f && std::fputs("written by a program of the drive\n", f) >= 0;
        if (f) written = std::fclose(f) == 0 && written;
        if (!caption.empty()) caption += "; ";
        caption += path + (written ? ": written" : ": refused");
    }
    return caption;
}

}  // namespace

WINEXPORT int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    if (!previous) {
        WNDCLASS wc{};
        wc.lpfnWndProc = window_proc;
        wc.hInstance = instance;
        wc.lpszClassName = "HostWriteClass";
        if (!RegisterClass(&wc)) return -1;
    }
    std::string caption = try_writes(commandLine);
    HWND hwnd = CreateWindow("HostWriteClass", caption.c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 400, 100, 0, 0, instance,
                             nullptr);
    if (!hwnd) return -1;
    ShowWindow(hwnd, show);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}
