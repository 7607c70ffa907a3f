// Building the popup menus of an attached dialog: the main menu, the file
// and directory histories, the configurations and the files found, each
// with the common tail where it is a menu of its own; and tracking them.
#include <cstring>

#include "controls/vtlctrl.h"
#include "core/context.h"
#include "core/globals.h"
#include "core/history.h"
#include "core/menu_bookkeeping.h"
#include "core/popup_menu.h"
#include "longnames/lfn.h"
#include "resources/vtllib.h"
#include "support/fileio.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

// The toolbar's drop-down arrows.
constexpr WORD kArrowFiles = 416, kArrowDirectories = 417, kArrowConfigurations = 436, kArrowFound = 437;

struct Text {
    char s[kPathSize];
    explicit Text(UINT id) {
        s[0] = 0;
        LoadString(g.instance, id, s, sizeof s);
    }
};

LPFILELIST own_list(LPDLGCONTEXT c) { return static_cast<LPFILELIST>(c->fileList); }
PERMANENTLISTS* permanents(LPDLGCONTEXT c) { return static_cast<PERMANENTLISTS*>(c->permanents); }

// Appends each item of a string list as an entry with base + position; the
// number of entries appended.
int append_list(MenuRecord* menu, HANDLE list, UINT base) {
    int i = 0;
    for (LPSTR item = MSTR_FIRST(list); item; item = MSTR_NEXT(item), ++i) append_entry(menu, base + i, item);
    return i;
}

// The files (or directories) of one list, in a new menu; null when it has
// none.
MenuRecord* list_menu(LPFILELIST list, bool files, UINT base) {
    if (!list) return nullptr;
    HANDLE entries = files ? displayed_files(list) : list->lists.directories;
    MenuRecord* menu = MSTR_GETCOUNT(entries) ? new_menu() : nullptr;
    if (menu) append_list(menu, entries, base);
    if (files) MSTR_DESTROY(entries);
    return menu;
}

// The permanent lists' submenus, titled with the list names; how many.
int append_permanents(LPDLGCONTEXT c, MenuRecord* menu, bool files) {
    int added = 0;
    PERMANENTLISTS* p = permanents(c);
    for (WORD i = 0; p && i < p->count; ++i) {
        MenuRecord* sub = list_menu(p->entries[i].list, files, files ? kIdOtherFile : kIdOtherDirectory);
        if (!sub) continue;
        append_label(menu, MF_POPUP, static_cast<UINT>(sub->menu), p->entries[i].name);
        ++added;
    }
    return added;
}

// The files grouped into one submenu per extension; the items appended.
int append_cascade(MenuRecord* menu, HANDLE files) {
    HANDLE cascade = TYPES_CREATE();
    if (!cascade) return append_list(menu, files, kIdDialogFile);
    int before = GetMenuItemCount(menu->menu);
    TYPES_UPDATE(cascade, menu->menu, files, MAKELONG(0, kIdDialogFile));
    for (LPSTR label = MSTR_FIRST(cascade); label; label = MSTR_NEXT(label))
        draw_items_as_owner(adopt_menu(static_cast<HMENU>(MSTR_GETDATA(label))));
    draw_items_as_owner(menu, before);
    TYPES_DESTROY(cascade);
    return GetMenuItemCount(menu->menu) - before;
}

// The dialog's own files (cascaded by type with key 104) or directories;
// how many items.
int append_own(LPDLGCONTEXT c, MenuRecord* menu, bool files) {
    LPFILELIST list = own_list(c);
    if (!list) return 0;
    if (!files) return append_list(menu, list->lists.directories, kIdDialogDirectory);
    HANDLE shown = displayed_files(list);
    int added = c->profile.cascadeByType ? append_cascade(menu, shown) : append_list(menu, shown, kIdDialogFile);
    MSTR_DESTROY(shown);
    return added;
}

// The permanents, a separator when both gave something, the dialog's own
// entries; the number of items.
int append_history(LPDLGCONTEXT c, MenuRecord* menu, bool files) {
    int others = append_permanents(c, menu, files);
    LPFILELIST list = own_list(c);
    HANDLE own = list ? (files ? list->lists.files : list->lists.directories) : 0;
    if (others && MSTR_GETCOUNT(own)) append_separator(menu);
    return others + append_own(c, menu, files);
}

void append_file_commands(MenuRecord* menu) {
    append_label(menu, 0, 400, Text(IDS_MENU_DELETEFILE).s);
    append_label(menu, 0, 401, Text(IDS_MENU_RENAMEFILE).s);
    append_label(menu, 0, 402, Text(IDS_MENU_MOVEFILE).s);
    append_label(menu, 0, 403, Text(IDS_MENU_COPYFILE).s);
}

void append_directory_commands(MenuRecord* menu) {
    append_label(menu, 0, 400, Text(IDS_MENU_DELETEDIR).s);
    append_label(menu, 0, 401, Text(IDS_MENU_RENAMEDIR).s);
    append_label(menu, 0, 404, Text(IDS_MENU_CREATEDIR).s);
}

// The profiles of the application, the current one checked; 0 entries
// when it has one profile only.
int append_profiles(LPDLGCONTEXT c, MenuRecord* menu) {
    HANDLE profiles = c->app.profiles;
    if (MSTR_GETCOUNT(profiles) < 2) return 0;
    MenuRecord* sub = new_menu();
    if (!sub) return 0;
    int i = 0;
    for (LPSTR name = MSTR_FIRST(profiles); name; name = MSTR_NEXT(name), ++i)
        append_entry(sub, kIdProfile + i, name, lstrcmpi(name, c->app.profile) == 0 ? MF_CHECKED : 0);
    append_label(menu, MF_POPUP, static_cast<UINT>(sub->menu), Text(IDS_MENU_PROFILES).s);
    return 1;
}

void append_configurations(LPDLGCONTEXT c, MenuRecord* menu) {
    bool profiles = append_profiles(c, menu) > 0;
    if (c->serviceDialog) return;
    if (profiles) append_separator(menu);
    append_label(menu, 0, 4053, Text(IDS_MENU_DEFAULTS).s);
    append_label(menu, 0, 4055, Text(IDS_MENU_TRANSDIAL).s);
    append_label(menu, 0, 4052, Text(IDS_MENU_ADVANCED).s);
    append_separator(menu);
    append_label(menu, 0, 4058, Text(IDS_MENU_WIZARD).s);
}

int append_found(LPDLGCONTEXT c, MenuRecord* menu) { return append_list(menu, c->profile.foundFiles, kIdOtherFile); }

// "View " and the long name's file part of the selection, when a viewer
// shows it.
void append_view(LPDLGCONTEXT c, MenuRecord* menu) {
    if (!c->selection[0]) return;
    char viewer[kPathSize] = "";
    if (!VTL_FINDVIEWER(c->selection, viewer, sizeof viewer)) return;
    LPCSTR longName = LFN_FINDLONG(c->selection);
    LPCSTR name = longName && *longName ? longName : c->selection;
    if (LPCSTR slash = std::strrchr(name, '\\')) name = slash + 1;
    char text[kPathSize + 8];
    lstrcpyn(text, Text(IDS_MENU_VIEW).s, sizeof text);
    lstrcat(text, name);
    append_label(menu, 0, 4057, text);
}

void append_tail(LPDLGCONTEXT c, MenuRecord* menu) {
    append_label(menu, c->profile.showToolbar ? MF_CHECKED : 0, 409, Text(IDS_MENU_TOOLBAR).s);
    if (!c->serviceDialog) {
        append_separator(menu);
        append_label(menu, 0, 407, Text(IDS_MENU_FIND).s);
        if (MSTR_GETCOUNT(c->profile.foundFiles)) {
            if (MenuRecord* found = new_menu()) {
                append_found(c, found);
                append_label(menu, MF_POPUP, static_cast<UINT>(found->menu), Text(IDS_MENU_FILESFOUND).s);
            }
        }
        append_label(menu, 0, 4056, Text(IDS_MENU_CONFIGURE).s);
        if (MenuRecord* configs = new_menu()) {
            append_configurations(c, configs);
            append_label(menu, MF_POPUP, static_cast<UINT>(configs->menu), Text(IDS_MENU_CONFIGS).s);
        }
    }
    append_separator(menu);
    append_label(menu, 0, 4021, Text(IDS_MENU_PROPERTIES).s);
    append_view(c, menu);
    append_separator(menu);
    append_label(menu, 0, 412, Text(IDS_MENU_HELP).s);
    append_label(menu, 0, 414, Text(IDS_MENU_ABOUT).s);
}


void build_main(LPDLGCONTEXT c, MenuRecord* menu) {
    if (!c->serviceDialog) {
        MenuRecord* files = new_menu();
        MenuRecord* directories = new_menu();
        if (files && directories) {
            int fileCount = append_history(c, files, true);
            int directoryCount = append_history(c, directories, false);
            append_label(menu, MF_POPUP | (directoryCount ? 0 : MF_GRAYED), static_cast<UINT>(directories->menu),
                         Text(IDS_MENU_DIRECTORIES).s);
            append_label(menu, MF_POPUP | (fileCount ? 0 : MF_GRAYED), static_cast<UINT>(files->menu),
                         Text(IDS_MENU_FILES).s);
            append_separator(menu);
        }
        if (directory_list_focused(c)) {
            append_directory_commands(menu);
            append_separator(menu);
        } else if (file_list_focused(c)) {
            append_file_commands(menu);
            append_separator(menu);
        }
    }
    append_tail(c, menu);
}

// The file or directory history as a menu of its own.
void build_history(LPDLGCONTEXT c, MenuRecord* menu, bool files, bool fromToolbar) {
    int count = c->serviceDialog ? 0 : append_history(c, menu, files);
    if (fromToolbar) {
        if (!count) append_label(menu, MF_GRAYED, 0, Text(files ? IDS_MENU_NOFILES : IDS_MENU_NODIRECTORIES).s);
        return;
    }
    if (count) append_separator(menu);
    if (!c->serviceDialog) {
        if (files) append_file_commands(menu);
        else append_directory_commands(menu);
        append_separator(menu);
    }
    append_tail(c, menu);
}

// The arrow a menu drops down from.
WORD arrow_of(WPARAM flags) {
    if (flags & kMenuFiles) return kArrowFiles;
    if (flags & kMenuDirectories) return kArrowDirectories;
    if (flags & kMenuConfigurations) return kArrowConfigurations;
    if (flags & kMenuFoundFiles) return kArrowFound;
    return 0;
}

}  // namespace

void show_menu_request(LPDLGCONTEXT c, HWND window, WPARAM flags, LPARAM point) {
    // A request from an arrow (from the toolbar, or tracked with the left
    // button as the found-files arrow asks) releases its arrow afterwards,
    // even when no menu could be shown.
    bool fromArrow = (flags & (kMenuFromToolbar | kMenuLeftButton)) != 0 && !(flags & kMenuMain);
    WORD arrow = fromArrow ? arrow_of(flags) : 0;
    if (begin_menus(c->profile.smallMenuFont != 0)) {
        if (MenuRecord* menu = new_menu()) {
            if (flags & kMenuMain) build_main(c, menu);
            else if (flags & kMenuFiles) build_history(c, menu, true, fromArrow);
            else if (flags & kMenuDirectories) build_history(c, menu, false, fromArrow);
            else if (flags & kMenuConfigurations) append_configurations(c, menu);
            else if (flags & kMenuFoundFiles) append_found(c, menu);
            if (GetMenuItemCount(menu->menu) > 0) {
                // Highlighted entries are announced as the entry under the
                // user's attention; the commands on the selection still act
                // on what the dialog's lists selected.
                char selection[sizeof c->selection];
                lstrcpyn(selection, c->selection, sizeof selection);
                EVENT_TRIGGER(VTL_EVENT_MENU, 1);
                TrackPopupMenu(menu->menu, (flags & kMenuLeftButton) ? TPM_LEFTBUTTON : TPM_RIGHTBUTTON,
                               static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point)), 0, window,
                               nullptr);
                EVENT_TRIGGER(VTL_EVENT_MENU, 0);
                if (LPDLGCONTEXT now = context_of(GetParent(window)))
                    lstrcpyn(now->selection, selection, sizeof now->selection);
            }
        }
        end_menus();
    }
    if (arrow) {
        c = context_of(GetParent(window));
        if (c && c->toolbar) TOOLBAR_PRESSBUTTON(c->toolbar, arrow, FALSE);
    }
}

}  // namespace vtl::core
