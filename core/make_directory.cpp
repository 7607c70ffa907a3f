// Make Directory: a whole path made component by component, and its
// dialog (2013), which takes the directory list's selection as a start.
#include <string>

#include "core/dialog_navigation.h"
#include "core/directory_path.h"
#include "core/file_functions.h"
#include "core/globals.h"
#include "core/message_box.h"
#include "core/system_config.h"
#include "longnames/lfn.h"
#include "platform/dosrt.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/fileio.h"
#include "support/strings.h"

namespace vtl::core {
namespace {

// The task's current drive and directory, to be put back.
struct Place {
    int drive = 0;
    char directory[kPathSize] = "";
    bool read = false;
};

Place remember_place() {
    Place p;
    p.drive = _getdrive();
    p.read = _getcwd(p.directory, sizeof p.directory) != nullptr;
    return p;
}

void restore_place(const Place& p) {
    if (!p.read) return;
    _chdrive(p.drive);
    _chdir(p.directory);
}

void show_with_reasons(UINT id) {
    char reasons[512] = "";
    LoadString(g.instance, IDS_DIRFAILREASONS, reasons, sizeof reasons);
    message_box(id, MB_OK | MB_ICONEXCLAMATION, static_cast<LPCSTR>(reasons));
}

// Makes the path; TRUE with the DOS path of its last directory in made.
BOOL make_path(LPCSTR path, LPSTR made) {
    DirectoryWalk walk = plan_directory_walk(path ? path : "");
    if (walk.wildcards) {
        message_box(IDS_WILDDIRNAME, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    Place first = remember_place();
    if (walk.drive && (_chdrive(walk.drive - 'A' + 1) != 0 || _getdrive() != walk.drive - 'A' + 1)) {
        restore_place(first);
        message_box(IDS_BADDRIVE, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    Place on_drive = remember_place();
    auto fail = [&](UINT id, bool reasons) {
        restore_place(on_drive);
        restore_place(first);
        if (reasons)
            show_with_reasons(id);
        else
            message_box(id, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    };
    if (walk.fromRoot && !DIR_CHDIRDOS("\\")) return fail(IDS_NOROOT, false);
    for (const std::string& component : walk.components) {
        LPCSTR name = component.c_str();
        if (!FILE_EXISTS(name) && !DIR_MAKE(name)) return fail(IDS_MKDIRFAILED, true);
        // A component that names a file, or that cannot be entered, stops
        // here: the next one would be made in the wrong place.
        if (!DIR_CHANGE(name)) return fail(IDS_MKDIRFAILED, true);
    }
    if (made) {
        if (_getcwd(made, kPathSize))
            OemToAnsi(made, made);
        else
            made[0] = 0;
    }
    restore_place(on_drive);
    restore_place(first);
    EVENT_TRIGGER(VTL_EVENT_DIRSCHANGED, 0);
    return TRUE;
}

// The long form of the directory list's selected entry, ending in "\";
// empty without a selection.
std::string selected_directory(LPDLGCONTEXT c) {
    HWND list = c->fields[DLGFIELD_DIRS].window ? c->fields[DLGFIELD_DIRS].window : GetDlgItem(c->dialog, 1121);
    int selected = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (selected < 0) return "";
    std::string path;
    int depth = c->directoryDepth;
    for (int i = 0; i <= selected; ++i) {
        if (i > depth && i != selected) continue;
        char item[kPathSize] = "";
        if (SendMessage(list, LB_GETTEXTLEN, i, 0) >= kPathSize) return "";
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item));
        if (!path.empty() && path.back() != '\\') path += '\\';
        path += item;
    }
    AnsiUpper(path.data());
    std::string full = LFN_FINDLONG(path.c_str());
    if (full.empty() || full.back() != '\\') full += '\\';
    return full;
}

}  // namespace

BOOL create_directory_path(HWND, LPCSTR path) { return make_path(path, nullptr); }

BOOL make_directory_dialog(LPDLGCONTEXT c) {
    if (!c) return FALSE;
    return DIALOGBOXPARAM3D(g.instance, MAKEINTRESOURCE(IDD_MAKEDIR), c->dialog, FPMKDIRPROC,
                            reinterpret_cast<LPARAM>(c)) == IDOK;
}

}  // namespace vtl::core

using namespace vtl::core;

BOOL CALLBACK FPMKDIRPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLong(dialog, DWL_USER, lParam);
            auto* c = reinterpret_cast<LPDLGCONTEXT>(lParam);
            HWND edit = GetDlgItem(dialog, IDC_MAKEDIR_NAME);
            SendMessage(edit, EM_LIMITTEXT, kPathSize - 1, 0);
            if (c) SetWindowText(edit, selected_directory(c).c_str());
            SystemConfig values{};
            HANDLE settings = open_system_config(&values);
            CheckDlgButton(dialog, IDC_KEY_CHANGETONEWDIR, values.changeToNewDirectory ? 1 : 0);
            close_system_config(settings, &values);
            CENTERWINDOW(dialog, GetWindow(dialog, GW_OWNER));
            SetFocus(edit);
            int end = GetWindowTextLength(edit);
            SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(end, end));
            return FALSE;
        }
        case WM_COMMAND: {
            auto* c = reinterpret_cast<LPDLGCONTEXT>(GetWindowLong(dialog, DWL_USER));
            switch (wParam) {
                case IDOK: {
                    BOOL change = IsDlgButtonChecked(dialog, IDC_KEY_CHANGETONEWDIR);
                    SystemConfig values{};
                    HANDLE settings = open_system_config(&values);
                    if (settings) {
                        values.changeToNewDirectory = change ? 1 : 0;
                        PARAM_WRITE(settings);
                        close_system_config(settings, &values);
                    }
                    char path[kPathSize] = "";
                    GetDlgItemText(dialog, IDC_MAKEDIR_NAME, path, sizeof path);
                    char made[kPathSize] = "";
                    BOOL done = make_path(path, made);
                    if (done && change && c && made[0]) change_dialog_directory(c, LFN_FINDSHORT(made));
                    if (done) EVENT_TRIGGER(VTL_EVENT_DIRSCHANGED, 0);
                    EndDialog(dialog, done ? IDOK : IDCANCEL);
                    return TRUE;
                }
                case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
                case IDC_HELP: HELP_SHOW(dialog, g.helpFile, IDD_MAKEDIR); return TRUE;
                default: return FALSE;
            }
        }
        default: return FALSE;
    }
}
