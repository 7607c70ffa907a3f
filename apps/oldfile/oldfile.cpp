// An application with an Open dialog of its own, as programs had before
// COMMDLG: File Open asks for a file with that dialog, and the window then
// names the file and its size.
#include <string>

#include "oldfile_ids.h"
#include "open_dialog.h"
#include "platform/dosrt.h"

namespace {

constexpr const char* kClass = "OldFile";

// Set first in WinMain, because load and the dialog need it.
HINSTANCE g_instance = 0;
std::string g_shown;  // what the window says about the open file

std::string load(UINT id) {
    char text[256] = "";
    LoadString(g_instance, id, text, sizeof text);
    return text;
}

// Makes the window's text and title for the chosen file. The path is ANSI, so DOS gets an OEM
// copy, and a file that DOS cannot describe is shown with size 0.
void show_file(HWND hwnd, const std::string& path) {
    std::string oem(path.size() + 1, '\0');
    AnsiToOem(path.c_str(), oem.data());
    DOSSTAT st{};
    long size = dos_stat(oem.c_str(), &st) == 0 ? st.size : 0;
    char text[400];
    // Both values go in as strings, the path first, so the format needs "%s" twice in that order.
    wsprintf(text, load(IDS_CHOSEN).c_str(), path.c_str(), std::to_string(size).c_str());
    g_shown = text;
    std::string title = load(IDS_APP) + " - " + path.substr(path.find_last_of("\\:") + 1);
    SetWindowText(hwnd, title.c_str());
    // WM_PAINT draws g_shown, so the new text must be in place by now. TRUE erases the background;
    // the text is drawn transparently and would otherwise lie over the old one.
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (wParam == IDM_OPEN) {
                std::string path;
                // After Cancel the window keeps the file it showed before.
                if (oldfile::ask_file(g_instance, hwnd, path)) show_file(hwnd, path);
            } else if (wParam == IDM_EXIT) {
                // Leads to WM_DESTROY, whose quit message ends the loop in WinMain.
                DestroyWindow(hwnd);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint also marks the window as painted; without it Windows would keep sending
            // WM_PAINT.
            HDC dc = BeginPaint(hwnd, &ps);
            RECT r;
            GetClientRect(hwnd, &r);
            // A margin of 8 on each side: a client area 300 wide has its text between 8 and 292.
            InflateRect(&r, -8, -8);
            SetBkMode(dc, TRANSPARENT);
            // DT_NOPREFIX shows an "&" in a file name as it is instead of underlining the next
            // letter.
            DrawText(dc, g_shown.c_str(), -1, &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

WINEXPORT int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    g_instance = instance;
    // Needs g_instance, and stands in the window until a file is chosen.
    g_shown = load(IDS_NO_FILE);
    // Later instances use the class the first one registered, as 16-bit Windows shares it between
    // them.
    if (!previous) {
        WNDCLASS wc{};
        wc.lpfnWndProc = window_proc;
        wc.hInstance = instance;
        wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_OLDFILE));
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClass;
        if (!RegisterClass(&wc)) return 1;
    }
    HWND hwnd = CreateWindow(kClass, load(IDS_APP).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 400, 200, 0,
                             LoadMenu(instance, MAKEINTRESOURCE(IDM_MAIN)), instance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, show);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The value given to PostQuitMessage, here 0.
    return static_cast<int>(msg.wParam);
}
