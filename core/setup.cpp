// The delayed set-up of an attached dialog, at its first showing: the
// field windows, the list boxes' subclassing, the system-menu item, the
// properties bar's room, the list positions and the toolbar.
#include <initializer_list>
#include <utility>

#include "core/context.h"
#include "core/globals.h"
#include "core/later_parts.h"
#include "core/list_boxes.h"
#include "platform/dosrt.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/strings.h"

namespace vtl::core {

namespace {

constexpr WORD kExpectedKinds[DLGFIELD_COUNT] = {WINDOWTYPE_EDIT, WINDOWTYPE_LISTBOX, WINDOWTYPE_LISTBOX,
                                                 WINDOWTYPE_COMBOBOX, WINDOWTYPE_COMBOBOX};
constexpr WORD kDefaultIds[DLGFIELD_COUNT] = {kIdFileName, kIdFileList, kIdDirectoryList, kIdFileTypes, kIdDrives};

// The control of an id when it is of the field's kind (the file-name
// field may also be a combo box); a stored id that names another control
// falls back to the common dialog's own.
HWND field_window(HWND dialog, int index, WORD& id) {
    for (WORD candidate : {id, kDefaultIds[index]}) {
        HWND w = GetDlgItem(dialog, candidate);
        if (!w) continue;
        WORD kind = GETWINDOWTYPE(w, nullptr);
        if (kind == kExpectedKinds[index] || (index == DLGFIELD_NAME && kind == WINDOWTYPE_COMBOBOX)) {
            id = candidate;
            return w;
        }
    }
    return 0;
}

void add_system_menu_item(LPDLGCONTEXT c) {
    HMENU menu = GetSystemMenu(c->dialog, FALSE);
    if (!menu) return;
    char text[64] = "";
    LoadString(g.instance, IDS_POPUPMENUITEM, text, sizeof text);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, kPopupMenuItem, text);
}

// Children below the client area (kept out of sight) stay below it; the
// dialog grows and the bar takes the new bottom line.
void make_properties_bar_room(LPDLGCONTEXT c) {
    int height = properties_bar_height();
    RECT client;
    GetClientRect(c->dialog, &client);
    for (HWND child = GetWindow(c->dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == c->propertiesBar) continue;
        RECT r, overlap;
        GetWindowRect(child, &r);
        POINT at{r.left, r.top};
        ScreenToClient(c->dialog, &at);
        OffsetRect(&r, at.x - r.left, at.y - r.top);
        if (!IntersectRect(&overlap, &r, &client))
            SetWindowPos(child, 0, at.x, at.y + height, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT w;
    GetWindowRect(c->dialog, &w);
    SetWindowPos(c->dialog, 0, 0, 0, w.right - w.left, w.bottom - w.top + height - 4,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(c->dialog, &client);
    if (c->propertiesBar) {
        SetWindowPos(c->propertiesBar, 0, -1, client.bottom - height + 1, client.right + 2, height + 1,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(c->propertiesBar, SW_SHOWNA);
    }
}

// Selects item, or the nearest one before it that can be selected; never
// goes below item 0, and an empty list selects nothing.
void select_nearest(HWND list, int item, bool multiple) {
    int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    if (count <= 0) return;
    if (item >= count) item = count - 1;
    for (; item >= 0; --item) {
        LRESULT r = multiple ? SendMessage(list, LB_SETSEL, TRUE, item) : SendMessage(list, LB_SETCURSEL, item, 0);
        if (r != LB_ERR) return;
    }
}

void restore_list_positions(LPDLGCONTEXT c) {
    const PROFILEBLOCK& p = c->profile;
    if (p.fileCaret == -1) return;
    HWND files = field(c, DLGFIELD_FILES), dirs = field(c, DLGFIELD_DIRS);
    if (files) SendMessage(files, LB_SETTOPINDEX, p.fileTop < 0 ? 0 : p.fileTop, 0);
    if (dirs) SendMessage(dirs, LB_SETTOPINDEX, p.dirTop < 0 ? 0 : p.dirTop, 0);
    if (files) select_nearest(files, p.fileCaret, p.multiSelect != 0);
    if (dirs) select_nearest(dirs, p.dirCaret < 0 ? 0 : p.dirCaret, false);
}

}  // namespace

void find_field_windows(LPDLGCONTEXT c) {
    for (int i = 0; i < DLGFIELD_COUNT; ++i) c->fields[i].window = field_window(c->dialog, i, c->fields[i].id);
}

void subclass_lists(LPDLGCONTEXT c) {
    struct List {
        DLGFIELDINDEX index;
        WNDPROC procedure;
        WNDPROC DLGCONTEXT::*own;
    };
    const List lists[] = {{DLGFIELD_FILES, FNFILESPROC, &DLGCONTEXT::ownFilesProc},
                          {DLGFIELD_DIRS, FNDIRSPROC, &DLGCONTEXT::ownDirsProc}};
    for (const List& l : lists) {
        HWND w = field(c, l.index);
        if (!w || c->*l.own) continue;
        c->*l.own = reinterpret_cast<WNDPROC>(SetWindowLong(w, GWL_WNDPROC, reinterpret_cast<LPARAM>(l.procedure)));
        PROP_SET(w, kContextProp, reinterpret_cast<LPARAM>(c));
    }
}

void unsubclass_lists(LPDLGCONTEXT c) {
    for (auto [index, own] : {std::pair{DLGFIELD_FILES, &DLGCONTEXT::ownFilesProc},
                              std::pair{DLGFIELD_DIRS, &DLGCONTEXT::ownDirsProc}}) {
        HWND w = field(c, index);
        if (w && c->*own) SetWindowLong(w, GWL_WNDPROC, reinterpret_cast<LPARAM>(c->*own));
        c->*own = nullptr;
    }
}

void delayed_setup(LPDLGCONTEXT c) {
    find_field_windows(c);
    subclass_lists(c);
    add_system_menu_item(c);
    make_properties_bar_room(c);
    restore_list_positions(c);
    build_toolbar(c);
    if (c->toolbarWindow) ShowWindow(c->toolbarWindow, c->profile.showToolbar ? SW_SHOWNA : SW_HIDE);
    if (HWND name = field(c, DLGFIELD_NAME); name && !IsWindowEnabled(name)) {
        c->fields[DLGFIELD_NAME].window = 0;
        c->profile.lastPattern[0] = 0;
        PARAM_WRITE(c->profileSettings);
    }
    if (c->toolbarWindow) SetTimer(c->toolbarWindow, kSetupTimer, 0, nullptr);
    InvalidateRect(c->dialog, nullptr, TRUE);
    c->setUp = 1;
    refresh_current_directory(c);
    show_long_names_in_file_list(c);
}

void refresh_current_directory(LPDLGCONTEXT c) {
    char directory[kPathSize] = "";
    if (!_getcwd(directory, kPathSize)) return;
    OemToAnsi(directory, directory);
    if (lstrcmpi(directory, c->currentDirectory) == 0) return;
    lstrcpyn(c->currentDirectory, directory, kPathSize);
    c->directoryDepth = 0;
    if (lstrlen(directory) > 3)
        for (LPCSTR p = directory; *p; ++p)
            if (*p == '\\') ++c->directoryDepth;
}

}  // namespace vtl::core
