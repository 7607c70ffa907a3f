// FNMENUPROC, the procedure of an attached dialog's toolbar window (a mini
// window): the command centre of the dialog's enhancements. It pops up the
// menus, runs the menus' and buttons' commands, gives the tips that change,
// draws owner-drawn menu items, sizes a floating toolbar to whole rows and
// makes the first-time wizard's button blink.
#include <initializer_list>

#include "controls/vtlctrl.h"
#include "core/context.h"
#include "core/globals.h"
#include "core/history.h"
#include "core/later_parts.h"
#include "core/popup_menu.h"
#include "core/toolbar_window.h"

using namespace vtl::core;

namespace {

constexpr WORD kWizardButton = 413;
constexpr int kWizardImage = 12, kWizardBlinkImage = 15;
constexpr UINT kBlinkPeriod = 256;
// The widths tried when a floating toolbar is sized by its top or bottom
// edge.
constexpr int kWidestTry = 500, kWidthStep = 15;
constexpr int kOneColumn = 0, kOneRow = 2000;

// The toolbar's width inside a floating window of the given width.
int toolbar_width_in(LPDLGCONTEXT c, int windowWidth) {
    int frame = toolbar_window_size(c, kOneRow, TRUE).cx - toolbar_window_size(c, kOneRow, FALSE).cx;
    return windowWidth > frame ? windowWidth - frame : 0;
}

// A floating toolbar sized by its frame: a side edge gives the layout of
// the width asked for; the top or bottom edge the widest layout, from 500
// down, that is at least as high as asked (or the narrowest tried).
void snap_tracked_size(LPDLGCONTEXT c, WPARAM edges, TRACKSIZE* size) {
    if (!size || !c->toolbar) return;
    SIZE s{size->cx, size->cy};
    if (edges & (TRACK_LEFT | TRACK_RIGHT)) {
        s = toolbar_window_size(c, toolbar_width_in(c, size->cx), TRUE);
    } else if (edges & (TRACK_TOP | TRACK_BOTTOM)) {
        for (int width = kWidestTry; width >= 0; width -= kWidthStep) {
            s = toolbar_window_size(c, width, TRUE);
            if (s.cy >= size->cy) break;
        }
    }
    size->cx = static_cast<SHORT>(s.cx);
    size->cy = static_cast<SHORT>(s.cy);
}

void min_max(LPDLGCONTEXT c, MINMAXINFO* info) {
    if (!info || !c->toolbar) return;
    SIZE narrow = toolbar_window_size(c, kOneColumn, c->profile.floatingToolbar != 0);
    SIZE wide = toolbar_window_size(c, kOneRow, c->profile.floatingToolbar != 0);
    info->ptMinTrackSize.x = narrow.cx;
    info->ptMinTrackSize.y = wide.cy;
    info->ptMaxTrackSize.x = wide.cx;
}

bool wizard_wanted(LPDLGCONTEXT c) {
    if (c->serviceDialog || c->profile.fieldsConfigured || !g.config.firstTimeWizard) return false;
    for (DLGFIELDINDEX i : {DLGFIELD_NAME, DLGFIELD_FILES, DLGFIELD_DIRS})
        if (!field(c, i) || !IsWindowVisible(field(c, i))) return true;
    return false;
}

void on_timer(LPDLGCONTEXT c, HWND w, UINT timer) {
    if (timer == kSetupTimer) {
        KillTimer(w, kSetupTimer);
        if (wizard_wanted(c)) SetTimer(w, kBlinkTimer, kBlinkPeriod, nullptr);
        floaters_refresh(c);
        reread_file_lists(c);
    } else if (timer == kBlinkTimer && c->toolbar) {
        int image = TOOLBAR_GETBITMAP(c->toolbar, kWizardButton) == kWizardImage ? kWizardBlinkImage : kWizardImage;
        TOOLBAR_SETBITMAP(c->toolbar, kWizardButton, image);
    }
}

// The floating toolbar closed by its box: where it was is kept, and it is
// no longer shown. A hidden one takes its place, since the dialog's popup
// menu (and "Toolbar" in it, which shows it again) is this window's.
void on_close(LPDLGCONTEXT c, HWND w) {
    save_positions(c);
    c->profile.showToolbar = 0;
    DestroyWindow(w);
    if (LPDLGCONTEXT now = context_of(c->dialog); now && !now->toolbarWindow && !now->detaching) build_toolbar(now);
}

// The box of a floating toolbar: the main menu below it.
void on_box(HWND w) {
    RECT box{};
    MINIWIN_GETMENURECT(w, &box);
    SendMessage(w, WM_USER, kMenuMain | kMenuLeftButton, MAKELPARAM(box.left, box.bottom));
}

}  // namespace

LRESULT CALLBACK FNMENUPROC(HWND w, UINT m, WPARAM wParam, LPARAM lParam) {
    LPDLGCONTEXT c = context_of(GetParent(w));
    // Without its dialog's context the window is only a mini window: its
    // default processing also frees its record when it goes.
    if (!c) return MINIWIN_DEFPROC(w, m, wParam, lParam);
    if (m == g.trackMessage && m) {
        snap_tracked_size(c, wParam, reinterpret_cast<TRACKSIZE*>(lParam));
        return 0;
    }
    switch (m) {
        case WM_MOVE:
            EVENT_TRIGGER(VTL_EVENT_MOVED, 0);
            break;
        case WM_SIZE:
            if (HWND toolbar = GetDlgItem(w, kToolbarControlId))
                SetWindowPos(toolbar, 0, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
            EVENT_TRIGGER(VTL_EVENT_MOVED, 0);
            break;
        case WM_ENABLE:
            // The dialog's own WM_ENABLE enables this window; no echo back.
            if ((IsWindowEnabled(c->dialog) != 0) != (wParam != 0)) EnableWindow(c->dialog, wParam != 0);
            return 0;
        case WM_CLOSE: on_close(c, w); return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == 0x0010) {
                on_box(w);
                return 0;
            }
            break;
        case WM_GETMINMAXINFO: min_max(c, reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
        case WM_WINDOWPOSCHANGING: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            if (pos && c->profile.floatingToolbar && !(pos->flags & SWP_NOSIZE) && c->toolbar) {
                SIZE s = toolbar_window_size(c, toolbar_width_in(c, pos->cx), TRUE);
                pos->cx = s.cx;
                pos->cy = s.cy;
            }
            break;
        }
        case WM_MEASUREITEM:
            if (lParam) measure_menu_item(c, w, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return 1;
        case WM_DRAWITEM:
            if (lParam) draw_menu_item(c, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return 1;
        case WM_NCDESTROY:
            // The owner of a floating window is its parent too.
            if (c->toolbarWindow == w) {
                c->toolbarWindow = 0;
                c->toolbar = 0;
            }
            break;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                PostMessage(c->dialog, WM_COMMAND, IDCANCEL, 0);
                return 0;
            }
            break;
        case WM_COMMAND: run_command(c, w, static_cast<WORD>(wParam), lParam); return 0;
        case WM_TIMER: on_timer(c, w, static_cast<UINT>(wParam)); return 0;
        case WM_MENUSELECT: menu_item_highlighted(c, wParam, lParam); return 0;
        case WM_MENUCHAR: return 0;
        case WM_USER: show_menu_request(c, w, wParam, lParam); return 0;
        default: break;
    }
    return MINIWIN_DEFPROC(w, m, wParam, lParam);
}
