// A program of the emulated drive with compiled dialogs: File > Copy...
// opens the "COPYING" dialog from its resources; the window's title then
// tells what the dialog gave back. File > Stamp (or its keys from the
// accelerator table) counts in the title.
#include <initializer_list>

#include "dlgapp.h"
#include "platform/win.h"

namespace {

// Runs one main window that opens two modal dialogs, one from the menu and one on WM_USER, and
// reports their outcome in its title. For the menu command the title is built in two steps:
// copying_proc writes the control values into the parent's title before it ends the dialog, and
// main_proc, once DialogBox returns, reads that title back and appends the result code.
HINSTANCE g_instance = 0;

BOOL CALLBACK copying_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            for (const char* c : {"Red", "Green", "Blue"})
                SendDlgItemMessage(dialog, IDC_COLOUR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c));
            SetDlgItemText(dialog, IDC_NAME, "report");
            return TRUE;
        case WM_COMMAND:
            // Cancel takes the same path as OK, so the title shows the values either way and only
            // the code tells them apart.
            if (wParam == IDOK || wParam == IDCANCEL) {
                char name[64], colour[16] = "";
                GetDlgItemText(dialog, IDC_NAME, name, sizeof name);
                GetDlgItemText(dialog, IDC_COLOUR, colour, sizeof colour);
                char title[128];
                // At most 63 + 1 + 1 + 1 + 15 characters, which fits title. "report", checked,
                // with Green gives "report 1 Green".
                wsprintf(title, "%s %u %s", name, IsDlgButtonChecked(dialog, IDC_READONLY), colour);
                SetWindowText(GetParent(dialog), title);
                EndDialog(dialog, wParam == IDOK ? 7 : 8);
                return TRUE;
            }
            break;
    }
    return FALSE;
}

BOOL CALLBACK small_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && wParam == IDOK) EndDialog(dialog, 9);
    return FALSE;
}

LRESULT CALLBACK main_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (wParam == IDM_COPY) {
                int r = DialogBox(g_instance, "COPYING", hwnd, copying_proc);
                char title[160];
                GetWindowText(hwnd, title, sizeof title - 16);
                char with_result[176];
                wsprintf(with_result, "%s = %d", title, r);
                SetWindowText(hwnd, with_result);
            } else if (wParam == IDM_STAMP) {
                static int stamps = 0;
                char title[32];
                wsprintf(title, "stamp %d from %s", ++stamps, HIWORD(lParam) == 1 ? "keys" : "menu");
                SetWindowText(hwnd, title);
            } else if (wParam == IDM_EXIT) {
                DestroyWindow(hwnd);
            }
            return 0;
        case WM_USER: {
            int r = DialogBox(g_instance, MAKEINTRESOURCE(IDD_SMALL), hwnd, small_proc);
            char title[32];
            wsprintf(title, "small %d", r);
            SetWindowText(hwnd, title);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

WINEXPORT int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    g_instance = instance;
    WNDCLASS wc{};
    wc.lpfnWndProc = main_proc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "DlgAppClass";
    if (!RegisterClass(&wc)) return -1;
    HWND hwnd = CreateWindow("DlgAppClass", "Dialogs", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, 0,
                             LoadMenu(instance, "MAINMENU"), instance, nullptr);
    if (!hwnd) return -1;
    ShowWindow(hwnd, show);
    HACCEL keys = LoadAccelerators(instance, "MAINKEYS");
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        if (TranslateAccelerator(hwnd, keys, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
