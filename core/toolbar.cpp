// The toolbar of an attached dialog: its window, docked at the top of the
// dialog (in room the dialog makes for it) or floating beside it; the
// dialog's position, combo boxes and fonts are settled when it is built.
#include "core/context.h"
#include "core/globals.h"
#include "core/later_parts.h"
#include "core/toolbar_window.h"
#include "support/dialogs.h"

namespace vtl::core {

namespace {

constexpr int kScreenMargin = 40;
constexpr int kAutoWidth = 2000;

bool dialog_is_application(LPDLGCONTEXT c) { return c->applicationWindow == c->dialog || !c->applicationWindow; }

void restore_dialog_position(LPDLGCONTEXT c) {
    POINT at{c->profile.dialogX, c->profile.dialogY};
    if (!dialog_is_application(c)) ClientToScreen(c->applicationWindow, &at);
    int right = GetSystemMetrics(SM_CXSCREEN) - kScreenMargin, bottom = GetSystemMetrics(SM_CYSCREEN) - kScreenMargin;
    at.x = at.x < 0 ? 0 : (at.x > right ? right : at.x);
    at.y = at.y < 0 ? 0 : (at.y > bottom ? bottom : at.y);
    RECT r;
    GetWindowRect(c->dialog, &r);
    if (r.left != at.x || r.top != at.y)
        SetWindowPos(c->dialog, 0, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A combo box's list shows every item (key 148) or the configured number.
void size_combo(HWND combo, WORD configured, BOOL all) {
    if (!combo || !IsWindowEnabled(combo) || GETWINDOWTYPE(combo, nullptr) != WINDOWTYPE_COMBOBOX) return;
    int items = all ? static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0)) : configured;
    int itemHeight = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
    RECT r;
    GetWindowRect(combo, &r);
    SetWindowPos(combo, 0, 0, 0, r.right - r.left, items * itemHeight + (r.bottom - r.top) + 5,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void set_fonts(LPDLGCONTEXT c) {
    HFONT font = c->profile.smallDialogFont ? g.variableFont : c->dialogFont;
    for (HWND child = GetWindow(c->dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessage(child, WM_SETFONT, font, TRUE);
}

void give_room_back(LPDLGCONTEXT c) {
    if (!c->toolbarRoom) return;
    int room = c->toolbarRoom;
    c->toolbarRoom = 0;
    move_children(c, -room, -room);
}

}  // namespace

void move_children(LPDLGCONTEXT c, int amount, int grow) {
    ++c->busy;
    if (c->setUp) {
        ScrollWindow(c->dialog, 0, amount, nullptr, nullptr);
    } else {
        for (HWND child = GetWindow(c->dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(child, &r);
            POINT at{r.left, r.top};
            ScreenToClient(c->dialog, &at);
            SetWindowPos(child, 0, at.x, at.y + amount, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
    RECT w;
    GetWindowRect(c->dialog, &w);
    SetWindowPos(c->dialog, 0, 0, 0, w.right - w.left, w.bottom - w.top + grow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    --c->busy;
}

void build_toolbar(LPDLGCONTEXT c) {
    if (c->profile.restorePosition) restore_dialog_position(c);
    destroy_toolbar_window(c);
    create_toolbar_window(c, c->profile.floatingToolbar != 0);
    size_combo(field(c, DLGFIELD_TYPES), c->profile.typeItems, c->profile.sizeCombos);
    size_combo(field(c, DLGFIELD_DRIVES), c->profile.driveItems, c->profile.sizeCombos);
    set_fonts(c);
    show_toolbar_buttons(c, c->serviceDialog, !c->profile.fieldsConfigured && g.config.firstTimeWizard);
    place_toolbar(c, c->setUp);
    if (c->setUp) floaters_refresh(c);
}

void place_toolbar(LPDLGCONTEXT c, BOOL show) {
    HWND window = c->toolbarWindow;
    PROFILEBLOCK& p = c->profile;
    if (p.floatingToolbar) {
        give_room_back(c);
        if (window && p.showToolbar) {
            RECT d;
            GetWindowRect(c->dialog, &d);
            if (p.toolbarWidth == -1 && p.toolbarHeight == -1) {
                SIZE size = toolbar_window_size(c, kAutoWidth, TRUE);
                SetWindowPos(window, 0, d.left, d.top - size.cy, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            } else {
                SetWindowPos(window, 0, d.left + p.toolbarX, d.top + p.toolbarY, p.toolbarWidth, p.toolbarHeight,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    } else if (p.showToolbar && window) {
        RECT client;
        GetClientRect(c->dialog, &client);
        SIZE size = toolbar_window_size(c, client.right, FALSE);
        if (!c->toolbarRoom) {
            int room = size.cy + 2;
            move_children(c, room, room);
            c->toolbarRoom = static_cast<WORD>(room);
        }
        SetWindowPos(window, 0, -1, -1, client.right + 2, c->toolbarRoom, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        give_room_back(c);
    }
    if (show && window) ShowWindow(window, p.showToolbar ? SW_SHOWNA : SW_HIDE);
}

}  // namespace vtl::core
