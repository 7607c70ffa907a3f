// FNWNDPROC, the window procedure of every attached file dialog, and
// _GOCALLWNDPROC. The dialog's own procedure does its work; around it the
// core runs the delayed set-up, keeps its own changes of the file-name
// field from the dialog, turns typed long names into DOS names, follows
// moves and the selection, and detaches at WM_DESTROY.
//
// The current context belongs to one call: after every call that can
// send messages (another attached dialog may be processed meanwhile) the
// window's context is read again and made current again.
#include "controls/vtlctrl.h"
#include "core/context.h"
#include "core/globals.h"
#include "core/later_parts.h"
#include "core/list_boxes.h"
#include "longnames/lfn.h"
#include "support/dialogs.h"
#include "support/fileio.h"
#include "support/strings.h"

namespace vtl::core {

namespace {

constexpr UINT kSwallowedFirst = 0x11EF;
constexpr UINT kSwallowedSecond = 0x11F0;

LPDLGCONTEXT resume(HWND window) {
    g.current = context_of(window);
    return g.current;
}

LPARAM cursor_position() {
    POINT at;
    GetCursorPos(&at);
    return MAKELPARAM(at.x, at.y);
}

void request_toolbar(LPDLGCONTEXT c, WPARAM request) {
    if (c->toolbarWindow) PostMessage(c->toolbarWindow, WM_USER, request, cursor_position());
}

void on_move(LPDLGCONTEXT c) {
    if (!IsWindowVisible(c->dialog) || IsIconic(c->dialog) || !c->setUp) return;
    if (c->profile.floatingToolbar && c->toolbarWindow) {
        RECT d;
        GetWindowRect(c->dialog, &d);
        SetWindowPos(c->toolbarWindow, 0, d.left + c->profile.toolbarX, d.top + c->profile.toolbarY, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    floaters_follow(c);
    EVENT_TRIGGER(VTL_EVENT_MOVED, 0);
}

void on_size(LPDLGCONTEXT c, WPARAM kind) {
    if (kind == SIZE_MINIMIZED) {
        floaters_show(c, FALSE);
        if (c->toolbarWindow && c->profile.showToolbar) ShowWindow(c->toolbarWindow, SW_HIDE);
        c->active = 0;
        return;
    }
    floaters_show(c, TRUE);
    if (c->toolbarWindow && c->profile.showToolbar) ShowWindow(c->toolbarWindow, SW_SHOWNA);
    floaters_follow(c);
    c->active = 1;
}

void on_activate(LPDLGCONTEXT c, WPARAM state) {
    c->active = state != 0;
    if (IsIconic(c->dialog)) return;
    if (state) {
        if (HWND focus = GetFocus()) c->focusedList = static_cast<WORD>(GetDlgCtrlID(focus));
        LFN_SETSTATUSCHECKFLAG();
    }
    // The toolbar shows its tips only while its dialog is active.
    if (c->toolbar) TOOLBAR_SETACTIVE(c->toolbar, state != 0);
}

void on_enable(LPDLGCONTEXT c, WPARAM enabled) {
    floaters_enable(c, enabled != 0);
    if (c->toolbarWindow) EnableWindow(c->toolbarWindow, enabled != 0);
    if (enabled && c->typedLongName[0]) {
        set_field_text(c, c->typedLongName);
        c->typedLongName[0] = 0;
    }
}

// The dialog has initialised itself from the values attach gave it: the
// application's own come back. Without a structure the remembered pattern
// and file type are set into the dialog directly.
void after_init(LPDLGCONTEXT c) {
    if (!c->restorePending) return;
    if (c->noStructure) {
        c->restorePending = 0;
        find_field_windows(c);
        if (c->profile.lastPattern[0]) set_field_text(c, c->profile.lastPattern);
        if (c->profile.lastDirectory[0]) DIR_CHANGE(c->profile.lastDirectory);
        if (HWND types = field(c, DLGFIELD_TYPES)) SendMessage(types, CB_SETCURSEL, c->profile.filterIndex, 0);
        return;
    }
    restore_initial_fields(c);
}

LRESULT after_own_procedure(LPDLGCONTEXT c, HWND w, UINT m, WPARAM wParam, LPARAM lParam, LRESULT result) {
    switch (m) {
        case WM_DESTROY:
            g.fallbackProc = c->ownProc;
            detach(c);
            return 0;
        case WM_MOVE: on_move(c); return 0;
        case WM_SIZE: on_size(c, wParam); return 0;
        case WM_ACTIVATE: on_activate(c, wParam); return 0;
        case WM_ENABLE: on_enable(c, wParam); return 0;
        case WM_WININICHANGE:
            if (lParam && lstrcmpi(reinterpret_cast<LPCSTR>(lParam), "Intl") == 0) {
                _FSETLOCALE();
                refresh_properties_bar(c);
            }
            return 0;
        case WM_COMMAND:
            command_after(c, wParam, lParam);
            // A typed long name belongs to the OK press that stored it.
            if (LPDLGCONTEXT now = resume(w); now && wParam == IDOK) now->typedLongName[0] = 0;
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == kPopupMenuItem) request_toolbar(c, kToolbarMenuAtCursor);
            return 0;
        case WM_INITMENU:
            EnableMenuItem(static_cast<HMENU>(wParam), kPopupMenuItem,
                           MF_BYCOMMAND | (IsIconic(w) ? MF_DISABLED | MF_GRAYED : MF_ENABLED));
            return result;
        case WM_RBUTTONDOWN:
            if (!g.config.ignoreRightButton && !GetCapture() && !HELP_INHELP())
                request_toolbar(c, kToolbarRightButton);
            return 0;
        case WM_INITDIALOG: after_init(c); return result;
        default: return result;
    }
}

}  // namespace

}  // namespace vtl::core

using namespace vtl::core;

LRESULT CALLBACK FNWNDPROC(HWND w, UINT m, WPARAM wParam, LPARAM lParam) {
    LPDLGCONTEXT c = resume(w);
    if (!c) return g.fallbackProc ? CallWindowProc(g.fallbackProc, w, m, wParam, lParam) : 0;
    c->passOn = 1;
    switch (m) {
        case WM_SHOWWINDOW:
            if (wParam && !c->setUp) {
                delayed_setup(c);
                if (!(c = resume(w))) return 0;
            }
            break;
        case WM_CTLCOLOR:
            if (c->profile.look3d && c->active3d) {
                _GOCALLWNDPROC(w, m, wParam, lParam);
                return static_cast<LRESULT>(static_cast<WORD>(CTL3DCTLCOLOREX(m, wParam, lParam)));
            }
            break;
        case WM_DRAWITEM: {
            // The lists draw their items with long names; what they leave
            // the dialog draws.
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            BOOL drawn = FALSE;
            if (item && item->CtlID == field_id(c, DLGFIELD_FILES)) drawn = draw_file_item(c, w, item);
            else if (item && item->CtlID == field_id(c, DLGFIELD_DIRS)) drawn = draw_directory_item(c, w, item);
            if (!drawn && resume(w)) _GOCALLWNDPROC(w, m, wParam, lParam);
            return 0;
        }
        case WM_COMMAND:
            command_before(c, wParam, lParam);
            if (!(c = resume(w))) return 0;
            break;
        default: break;
    }
    if (!c->passOn) {
        c->passOn = 1;
        return 1;
    }
    if (m == kSwallowedFirst || m == kSwallowedSecond) return 1;
    LRESULT result = c->ownProc ? CallWindowProc(c->ownProc, w, m, wParam, lParam) : 0;
    if (!(c = resume(w))) return result;
    return after_own_procedure(c, w, m, wParam, lParam, result);
}

LRESULT CALLBACK _GOCALLWNDPROC(HWND w, UINT m, WPARAM wParam, LPARAM lParam) {
    LPDLGCONTEXT c = g.current;
    if (!c || !c->ownProc) return 0;
    return CallWindowProc(c->ownProc, w, m, wParam, lParam);
}
