// The commands of the popup menus and the toolbar buttons of an attached
// dialog, and the toolbar's notifications: the tips that name the last
// file, directory and search, and the drop-down arrows.
#include <cstring>
#include <initializer_list>

#include "controls/vtlctrl.h"
#include "core/context.h"
#include "core/dialog_navigation.h"
#include "core/dialog_records.h"
#include "core/file_functions.h"
#include "core/globals.h"
#include "core/history.h"
#include "core/message_box.h"
#include "core/popup_menu.h"
#include "core/viewer_table.h"
#include "longnames/lfn.h"
#include "platform/dosrt.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/fileio.h"
#include "support/settings.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

enum : WORD {
    kCmdDelete = 400,
    kCmdRename = 401,
    kCmdMove = 402,
    kCmdCopy = 403,
    kCmdMakeDirectory = 404,
    kCmdFind = 407,
    kCmdToolbar = 409,
    kCmdHelp = 412,
    kCmdWizardButton = 413,
    kCmdAbout = 414,
    kCmdLastFile = 434,
    kCmdLastDirectory = 435,
    kArrowFiles = 416,
    kArrowDirectories = 417,
    kArrowConfigurations = 436,
    kArrowFound = 437,
    kCmdProperties = 4021,
    kCmdAdvanced = 4052,
    kCmdDefaults = 4053,
    kCmdTransdial = 4055,
    kCmdConfigure = 4056,
    kCmdView = 4057,
    kCmdWizard = 4058,
};
// The operations of a file-function request.
enum : WORD { kRename = 2, kCopy = 3, kMove = 4 };
// The flags of the configuration requests (the launcher frees each).
enum : WORD {
    kConfigWizard = 0x01,
    kConfigDefaults = 0x02,
    kConfigVerifyFields = 0x04,
    kConfigPageDialog = 0x08,
    kConfigPageAdvanced = 0x20,
};

LPFILELIST own_list(LPDLGCONTEXT c) { return static_cast<LPFILELIST>(c->fileList); }

// The first displayed file or the first directory of the dialog's list,
// into out; false when there is none.
bool first_file(LPDLGCONTEXT c, LPSTR out, int size) {
    out[0] = 0;
    LPFILELIST list = own_list(c);
    if (!list) return false;
    HANDLE shown = displayed_files(list);
    if (LPSTR first = MSTR_FIRST(shown)) lstrcpyn(out, first, size);
    MSTR_DESTROY(shown);
    return out[0] != 0;
}
bool first_directory(LPDLGCONTEXT c, LPSTR out, int size) {
    out[0] = 0;
    LPFILELIST list = own_list(c);
    if (LPSTR first = list ? MSTR_FIRST(list->lists.directories) : nullptr) lstrcpyn(out, first, size);
    return out[0] != 0;
}

// "<text> (<long name>)", or the text alone without an entry.
void tip_with_name(LPSTR out, int size, UINT textId, LPCSTR entry) {
    char text[64] = "";
    LoadString(g.instance, textId, text, sizeof text);
    lstrcpyn(out, text, size);
    if (!entry || !*entry) return;
    LPCSTR longName = LFN_FINDLONG(entry);
    char tail[kPathSize + 4];
    wsprintf(tail, " (%s)", longName && *longName ? longName : entry);
    lstrcpyn(out + lstrlen(out), tail, size - lstrlen(out));
}

void give_tip(LPDLGCONTEXT c, WORD id) {
    char tip[kPathSize + 80] = "";
    char entry[kPathSize];
    if (id == kCmdLastFile) {
        tip_with_name(tip, sizeof tip, IDS_TIP_LASTFILE, first_file(c, entry, sizeof entry) ? entry : nullptr);
    } else if (id == kCmdLastDirectory) {
        tip_with_name(tip, sizeof tip, IDS_TIP_LASTDIRECTORY,
                      first_directory(c, entry, sizeof entry) ? entry : nullptr);
    } else if (id == kArrowFound) {
        char format[64] = "";
        LoadString(g.instance, IDS_TIP_FOUNDFILES, format, sizeof format);
        wsprintf(tip, format, static_cast<UINT>(MSTR_GETCOUNT(c->profile.foundFiles)));
    } else {
        return;
    }
    TOOLBAR_SETTOOLTIP(c->toolbar, id, tip);
}

// The menu an arrow drops down, at the bottom-left corner of the arrow.
void drop_down(LPDLGCONTEXT c, HWND window, WORD id) {
    WPARAM request;
    switch (id) {
        case kArrowFiles: request = kMenuFromToolbar | kMenuLeftButton | kMenuFiles; break;
        case kArrowDirectories: request = kMenuFromToolbar | kMenuLeftButton | kMenuDirectories; break;
        case kArrowConfigurations: request = kMenuFromToolbar | kMenuLeftButton | kMenuConfigurations; break;
        case kArrowFound: request = kMenuLeftButton | kMenuFoundFiles; break;
        default: return;
    }
    RECT r{};
    TOOLBAR_RECTFROMID(c->toolbar, id, &r);
    POINT at{r.left, r.bottom};
    ClientToScreen(c->toolbar, &at);
    SendMessage(window, WM_USER, request, MAKELPARAM(at.x, at.y));
}

bool is_directory(LPCSTR path) { return path[0] && FILE_ISDIR(path); }

// A rename, move or copy of the selected file goes to the launcher.
void post_file_function(LPDLGCONTEXT c, WORD operation) {
    auto* request = static_cast<FILEFUNCREQUEST*>(FILEFUNC_CREATE());
    if (!request) return;
    request->owner = c->dialog;
    request->names = MSTR_CREATE(c->selection);
    request->flags = REQUEST_FREE;
    request->operation = operation;
    if (!request->names || !PostMessage(g.owner, VTLM_FILEFUNC, 0, reinterpret_cast<LPARAM>(request)))
        FILEFUNC_DESTROY(request);
}

void post_find(LPDLGCONTEXT c) {
    auto* request = static_cast<FILEFINDREQUEST*>(FILEFIND_CREATE());
    if (!request) return;
    request->owner = c->dialog;
    request->context = c;
    request->flags = REQUEST_FREE;
    if (!PostMessage(g.owner, VTLM_FILEFIND, 0, reinterpret_cast<LPARAM>(request))) FILEFIND_DESTROY(request);
}

// What a configuration needs saved before it runs elsewhere: the current
// directory, the positions, the records.
void save_for_configuration(LPDLGCONTEXT c) {
    char directory[kPathSize] = "";
    if (_getcwd(directory, kPathSize)) {
        OemToAnsi(directory, directory);
        lstrcpyn(c->profile.lastDirectory, directory, sizeof c->profile.lastDirectory);
    }
    save_positions(c);
    PARAM_WRITE(c->appSettings);
    PARAM_WRITE(c->profileSettings);
}

void post_configuration(LPDLGCONTEXT c, WORD flags, bool defaults) {
    auto* request = static_cast<CONFIGREQUEST*>(CONFIG_CREATE());
    if (!request) return;
    request->context = c;
    request->owner = c->dialog;
    request->application = defaults ? nullptr : c->application;
    request->dialog = defaults ? nullptr : c->title;
    request->profile = defaults ? kDefaultConfigRecord : c->app.profile;
    request->style = defaults ? 0 : c->app.sameSettings;
    request->flags = flags | CONFIGREQUEST_FREE;
    if (!PostMessage(g.owner, VTLM_CONFIG, 0, reinterpret_cast<LPARAM>(request))) CONFIG_DESTROY(request);
}

// A dialog whose name field or lists cannot be seen needs its fields
// checked by the wizard.
bool fields_hidden(LPDLGCONTEXT c) {
    for (DLGFIELDINDEX i : {DLGFIELD_NAME, DLGFIELD_FILES, DLGFIELD_DIRS})
        if (!field(c, i) || !IsWindowVisible(field(c, i))) return true;
    return false;
}

void switch_profile(LPDLGCONTEXT c, LPCSTR profile) {
    if (!profile[0] || lstrcmpi(profile, c->app.profile) == 0) return;
    save_for_configuration(c);
    lstrcpyn(c->app.profile, profile, sizeof c->app.profile);
    PARAM_WRITE(c->appSettings);
    EVENT_TRIGGER(VTL_EVENT_CONFIG, 0);
}

// The commands on the dialog's selection (a file or a directory).
void selection_command(LPDLGCONTEXT c, WORD id) {
    if (!c->selection[0]) return;
    char selected[kPathSize];
    lstrcpyn(selected, c->selection, sizeof selected);
    bool directory = is_directory(selected);
    switch (id) {
        case kCmdRename:
            if (!directory) post_file_function(c, kRename);
            else if (rename_directory(c, selected)) refresh_dialog(c);
            break;
        case kCmdMove:
        case kCmdCopy:
            // A directory is never handed to the file copy.
            if (directory) message_box(IDS_FILESONLY, MB_ICONINFORMATION);
            else post_file_function(c, id == kCmdMove ? kMove : kCopy);
            break;
        case kCmdProperties: show_file_properties(c, selected); break;
        case kCmdView: view_file(selected); break;
        default: break;
    }
}

void history_command(LPDLGCONTEXT c, WORD id) {
    char text[kPathSize];
    lstrcpyn(text, c->menuItem, sizeof text);
    if (!text[0]) return;
    if (id & kIdProfile) {
        switch_profile(c, text);
    } else if (id & kIdDialogDirectory) {
        change_dialog_directory(c, text);
    } else if (id & kIdDialogFile) {
        if (field(c, DLGFIELD_NAME)) open_in_dialog(c, text);
        else message_box(IDS_NONAMEFIELD, MB_ICONEXCLAMATION);
    }
}

void command(LPDLGCONTEXT c, WORD id) {
    char entry[kPathSize];
    switch (id) {
        case kCmdDelete:
            // Also with nothing selected, which Delete tells the user.
            lstrcpyn(entry, c->selection, sizeof entry);
            if (delete_selection(c, entry)) refresh_dialog(c);
            break;
        case kCmdRename:
        case kCmdMove:
        case kCmdCopy:
        case kCmdProperties:
        case kCmdView: selection_command(c, id); break;
        case kCmdMakeDirectory:
            if (make_directory_dialog(c)) refresh_dialog(c);
            break;
        case kCmdFind: post_find(c); break;
        case kCmdToolbar:
            c->profile.showToolbar = c->profile.showToolbar ? 0 : 1;
            // A floating toolbar closed by its box is made anew.
            if (!c->toolbarWindow) build_toolbar(c);
            else place_toolbar(c, TRUE);
            break;
        case kCmdHelp:
            if (g.helpFile[0] && FILE_EXISTS(g.helpFile)) HELP_SHOW(c->dialog, g.helpFile, 0);
            break;
        case kCmdWizardButton:
            if (GetKeyState(VK_SHIFT) < 0) {
                c->profile.fieldsConfigured = 1;
                if (c->toolbarWindow) KillTimer(c->toolbarWindow, kBlinkTimer);
                PARAM_WRITE(c->profileSettings);
                EVENT_TRIGGER(VTL_EVENT_CONFIG, 0);
            } else {
                save_for_configuration(c);
                post_configuration(c, kConfigWizard | (fields_hidden(c) ? kConfigVerifyFields : 0), false);
            }
            break;
        case kCmdAbout: VTL_ABOUT(c->dialog, 1, 0); break;
        case kCmdLastFile:
            if (first_file(c, entry, sizeof entry)) open_in_dialog(c, entry);
            break;
        case kCmdLastDirectory:
            if (first_directory(c, entry, sizeof entry)) change_dialog_directory(c, entry);
            break;
        case kCmdAdvanced:
        case kCmdConfigure:
        case kCmdWizard:
            save_for_configuration(c);
            post_configuration(c,
                               id == kCmdAdvanced    ? kConfigPageAdvanced
                               : id == kCmdConfigure ? kConfigPageDialog
                                                     : kConfigWizard | kConfigVerifyFields,
                               false);
            break;
        case kCmdDefaults:
            save_for_configuration(c);
            post_configuration(c, kConfigDefaults, true);
            break;
        case kCmdTransdial: PostMessage(g.owner, VTLM_QDCUPDATE, c->dialog, 0); break;
        default:
            if (id >= kIdDialogFile) history_command(c, id);
            break;
    }
}

}  // namespace

void open_in_dialog(LPDLGCONTEXT c, LPCSTR file) {
    HWND name = field(c, DLGFIELD_NAME);
    if (!name) return;
    set_field_text(c, file);
    SetFocus(name);
    press_button(c, IDOK);
}

void run_command(LPDLGCONTEXT c, HWND window, WORD id, LPARAM lParam) {
    if (c->toolbar && static_cast<HWND>(LOWORD(lParam)) == c->toolbar) {
        switch (HIWORD(lParam)) {
            case TBN_TIPWANTED: give_tip(c, id); return;
            case TBN_PRESSED: drop_down(c, window, id); return;
            case TBN_RELEASED: return;
            default: break;
        }
    }
    command(c, id);
    if (LPDLGCONTEXT now = context_of(GetParent(window)); now && now->toolbar) TOOLBAR_ENABLETOOLTIPS(now->toolbar, TRUE);
}

}  // namespace vtl::core
