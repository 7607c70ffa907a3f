// The toolbar window. Until the toolbar control and its mini window are
// available it is a plain window of the core's own class, with the
// toolbar's procedure FNMENUPROC and the height of one row of buttons, so
// that the dialog's room, placing and the requests to the toolbar work
// as they will with the real control.
#include "core/toolbar_window.h"

#include "core/globals.h"

namespace vtl::core {

namespace {

constexpr char kToolbarWindowClass[] = "VTLToolWindowClass";
constexpr char kToolbarWindowTitle[] = "Tool Bar";
constexpr int kButtonWidth = 23;
constexpr int kSeparatorWidth = 8;
constexpr int kButtons = 16;
constexpr int kSeparators = 5;
constexpr int kRowHeight = 26;

bool register_class() {
    WNDCLASS wc{};
    if (GetClassInfo(g.instance, kToolbarWindowClass, &wc)) return true;
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = FNMENUPROC;
    wc.hInstance = g.instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kToolbarWindowClass;
    return RegisterClass(&wc) != 0;
}

}  // namespace

void create_toolbar_window(LPDLGCONTEXT c, DWORD style, WORD id, BOOL) {
    if (!register_class()) return;
    c->toolbarWindow = CreateWindow(kToolbarWindowClass, kToolbarWindowTitle, style & ~WS_VISIBLE, 0, 0, 0, 0,
                                    c->dialog, static_cast<HMENU>(id), g.instance, nullptr);
    c->toolbar = 0;
}

void destroy_toolbar_window(LPDLGCONTEXT c) {
    if (c->toolbarWindow) DestroyWindow(c->toolbarWindow);
    c->toolbarWindow = 0;
    c->toolbar = 0;
}

SIZE toolbar_window_size(LPDLGCONTEXT c, int width, BOOL floating) {
    int row = kButtons * kButtonWidth + kSeparators * kSeparatorWidth;
    SIZE size{floating ? (width < row ? width : row) : width, kRowHeight};
    if (floating && c->toolbarWindow) {
        RECT r{0, 0, size.cx, size.cy};
        AdjustWindowRect(&r, static_cast<DWORD>(GetWindowLong(c->toolbarWindow, GWL_STYLE)), FALSE);
        size = {r.right - r.left, r.bottom - r.top};
    }
    return size;
}

void show_toolbar_buttons(LPDLGCONTEXT, BOOL, BOOL) {}

int toolbar_row_height() { return kRowHeight; }

}  // namespace vtl::core
