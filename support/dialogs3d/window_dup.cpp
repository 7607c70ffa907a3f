// A copy of a window made in another parent, as the tabbed dialogs make
// a page's multi-line edit again in their frame.
#include "support/dialogs.h"

WINEXPORT HWND WINAPI WIN_DUP(HWND window, DWORD style, HINSTANCE instance, HWND parent) {
    char class_name[64];
    char text[256];
    if (!GetClassName(window, class_name, sizeof class_name)) return 0;
    GetWindowText(window, text, sizeof text);
    RECT r;
    GetWindowRect(window, &r);
    POINT at{r.left, r.top};
    if (HWND old_parent = GetParent(window)) ScreenToClient(old_parent, &at);
    if (!style) style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    if (!instance) instance = GetWindowWord(window, GWW_HINSTANCE);
    return CreateWindow(class_name, text, style, at.x, at.y, r.right - r.left, r.bottom - r.top, parent,
                        static_cast<HMENU>(GetDlgCtrlID(window)), instance, nullptr);
}
