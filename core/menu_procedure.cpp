// FNMENUPROC, the procedure of an attached dialog's toolbar window (a mini
// window). It keeps the toolbar filling the window, forgets the window in
// the dialog's context when it goes, and runs the delayed set-up's timer
// once. The toolbar's notifications, like every other message, go to the
// mini window's default processing: its buttons do nothing yet.
#include "controls/vtlctrl.h"
#include "core/context.h"
#include "core/toolbar_window.h"

using namespace vtl::core;

LRESULT CALLBACK FNMENUPROC(HWND w, UINT m, WPARAM wParam, LPARAM lParam) {
    switch (m) {
        case WM_TIMER:
            if (wParam != kSetupTimer) break;
            KillTimer(w, kSetupTimer);
            return 0;
        case WM_SIZE:
            if (HWND toolbar = GetDlgItem(w, kToolbarControlId))
                SetWindowPos(toolbar, 0, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case WM_NCDESTROY:
            // The owner of a floating window is its parent too.
            if (LPDLGCONTEXT c = context_of(GetParent(w)); c && c->toolbarWindow == w) {
                c->toolbarWindow = 0;
                c->toolbar = 0;
            }
            break;
        default: break;
    }
    return MINIWIN_DEFPROC(w, m, wParam, lParam);
}
