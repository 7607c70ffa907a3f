// Deleting from a file dialog: the selected files of its file list, or a
// directory, each after the user confirmed it in the "Delete Items"
// dialog.
#include <string>
#include <vector>

#include "core/delete_in_order.h"
#include "core/dialog_navigation.h"
#include "core/file_functions.h"
#include "core/file_selection.h"
#include "core/globals.h"
#include "core/message_box.h"
#include "core/transfer_names.h"
#include "longnames/lfn.h"
#include "platform/dosrt.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/errors.h"
#include "support/fileio.h"

namespace vtl::core {
namespace {

// What the confirmation shows: the question and the names.
struct DeleteQuestion {
    UINT textId;
    const std::vector<std::string>* names;
};

int confirm_delete(HWND owner, UINT textId, const std::vector<std::string>& names) {
    DeleteQuestion question{textId, &names};
    return DIALOGBOXPARAM3D(g.instance, MAKEINTRESOURCE(IDD_ASKDELETE), owner, FNASKDELPROC,
                            reinterpret_cast<LPARAM>(&question));
}

bool is_root(const std::string& path) { return path.size() <= 3; }

void show_error(LPCSTR name) { _ERRNOMSG(static_cast<WORD>(dos_errno()), name); }

BOOL delete_files(LPDLGCONTEXT c) {
    HWND list = c->fields[DLGFIELD_FILES].window ? c->fields[DLGFIELD_FILES].window : GetDlgItem(c->dialog, 1120);
    std::vector<SelectedFile> files = selected_files(c, list);
    if (files.empty()) {
        message_box(IDS_DELETENOSELECTION, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    std::vector<std::string> names;
    for (const SelectedFile& f : files) names.push_back(f.shown);
    if (confirm_delete(c->dialog, IDS_DELETEFILES, names) != IDYES) return FALSE;
    std::vector<std::string> paths;
    for (const SelectedFile& f : files) paths.push_back(f.path);
    DeleteOutcome outcome = delete_in_order(paths);
    if (outcome.deleted < files.size()) {
        const SelectedFile& stopped = files[outcome.deleted];
        if (outcome.readOnly) {
            message_box(IDS_DELETEREADONLY, MB_OK | MB_ICONSTOP, stopped.shown.c_str());
        } else {
            _ERRNOMSG(static_cast<WORD>(outcome.error), stopped.path.c_str());
        }
    }
    BOOL deleted = outcome.deleted > 0;
    if (deleted) LFN_COMMIT(TRUE);
    return deleted;
}

BOOL delete_directory(LPDLGCONTEXT c, const std::string& directory) {
    if (is_root(directory)) {
        message_box(IDS_DELETEROOT, MB_OK);
        return FALSE;
    }
    LPLFNRECORD names = LFN_FIND(nullptr, directory.c_str(), LFN_FIND_NAMES);
    std::string shown = names && names->longName ? names->longName : name_part(directory);
    if (names) LFN_DESTROY(names);
    if (confirm_delete(c->dialog, IDS_DELETEDIRECTORY, {shown}) != IDYES) return FALSE;
    char remembered[kPathSize] = "";
    if (!_getcwd(remembered, sizeof remembered)) {
        show_error(directory.c_str());
        return FALSE;
    }
    std::string parent = directory_part(directory);
    if (DIR_CHANGE(parent.c_str()) && DIR_REMOVE(name_part(directory).c_str())) {
        EVENT_TRIGGER(VTL_EVENT_DIRSCHANGED, 0);
        change_dialog_directory(c, parent.c_str());
        return TRUE;
    }
    OemToAnsi(remembered, remembered);
    DIR_CHDIRDOS(remembered);
    char reasons[512] = "";
    LoadString(g.instance, IDS_DIRFAILREASONS, reasons, sizeof reasons);
    message_box(IDS_RMDIRFAILED, MB_OK | MB_ICONEXCLAMATION, static_cast<LPCSTR>(reasons));
    return FALSE;
}

}  // namespace

BOOL delete_selection(LPDLGCONTEXT c, LPCSTR selected) {
    if (!c) return FALSE;
    std::string name = selected ? selected : "";
    if (!name.empty() && FILE_ISDIR(name.c_str())) return delete_directory(c, name);
    return delete_files(c);
}

}  // namespace vtl::core

using namespace vtl::core;

BOOL CALLBACK FNASKDELPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* question = reinterpret_cast<const DeleteQuestion*>(lParam);
            if (question && question->textId) {
                char text[300] = "";
                if (LoadString(g.instance, question->textId, text, sizeof text)) SetDlgItemText(dialog, IDC_ASKDELETE_TEXT, text);
            }
            HWND items = GetDlgItem(dialog, IDC_ASKDELETE_ITEMS);
            if (question && question->names)
                for (const std::string& name : *question->names)
                    SendMessage(items, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            SendMessage(items, CB_SETCURSEL, 0, 0);
            CENTERWINDOW(dialog, GetWindow(dialog, GW_OWNER));
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == IDYES || wParam == IDNO || wParam == IDCANCEL) {
                EndDialog(dialog, static_cast<int>(wParam));
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}
