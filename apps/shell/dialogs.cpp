/*
 * Runs the shell's modal dialogs and hands back what was entered through the caller's own object.
 * ask passes the address of that object to the dialog procedure, which receives it as lParam of
 * WM_INITDIALOG and keeps it in DWL_USER for later messages. On OK the procedure reads the
 * controls and writes the object just before EndDialog, so after Cancel or a refused entry the
 * caller's value is unchanged. Nothing is saved to disk here; that is left to the callers.
 */
#include "dialogs.h"

#include "dos_paths.h"
#include "progman_ids.h"
#include "shell.h"

namespace progman {
namespace {

// Reads a field without the spaces around it. A field of spaces only gives an empty string, and at
// most 299 characters fit the buffer.
std::string item_text(HWND dialog, int id) {
    char buffer[300] = "";
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    std::string s = buffer;
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Keeps the dialog open with the focus on the field that is wrong.
BOOL refuse(HWND dialog, int field, UINT message, const std::string& text) {
    shell_message(dialog, message, text, MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog, field));
    return TRUE;
}

BOOL CALLBACK new_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Not set until WM_INITDIALOG has stored the pointer, which is why that case works from lParam
    // instead.
    auto* choice = reinterpret_cast<NewObject*>(GetWindowLong(dialog, DWL_USER));
    switch (msg) {
        case WM_INITDIALOG:
            SetWindowLong(dialog, DWL_USER, lParam);
            // The caller's value decides which button starts out checked, so choice must be set
            // before the call.
            CheckRadioButton(dialog, IDC_NEW_GROUP, IDC_NEW_ITEM,
                             *reinterpret_cast<NewObject*>(lParam) == NewObject::Group ? IDC_NEW_GROUP : IDC_NEW_ITEM);
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK) {
                *choice = IsDlgButtonChecked(dialog, IDC_NEW_GROUP) ? NewObject::Group : NewObject::Item;
                EndDialog(dialog, IDOK);
            } else if (wParam == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
    }
    return FALSE;
}

BOOL CALLBACK group_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* name = reinterpret_cast<std::string*>(GetWindowLong(dialog, DWL_USER));
    switch (msg) {
        case WM_INITDIALOG:
            SetWindowLong(dialog, DWL_USER, lParam);
            SendDlgItemMessage(dialog, IDC_GROUP_NAME, EM_LIMITTEXT, kMaxNameLength, 0);
            SetDlgItemText(dialog, IDC_GROUP_NAME, reinterpret_cast<std::string*>(lParam)->c_str());
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK) {
                std::string text = item_text(dialog, IDC_GROUP_NAME);
                if (!valid_name(text)) return refuse(dialog, IDC_GROUP_NAME, IDS_INVALID_NAME, text);
                *name = text;
                EndDialog(dialog, IDOK);
            } else if (wParam == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
    }
    return FALSE;
}

BOOL CALLBACK item_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* item = reinterpret_cast<ProgramItem*>(GetWindowLong(dialog, DWL_USER));
    switch (msg) {
        case WM_INITDIALOG: {
            SetWindowLong(dialog, DWL_USER, lParam);
            auto* init = reinterpret_cast<ProgramItem*>(lParam);
            SendDlgItemMessage(dialog, IDC_ITEM_NAME, EM_LIMITTEXT, kMaxNameLength, 0);
            SetDlgItemText(dialog, IDC_ITEM_NAME, init->name.c_str());
            SetDlgItemText(dialog, IDC_ITEM_COMMAND, init->command.c_str());
            SetDlgItemText(dialog, IDC_ITEM_DIRECTORY, init->directory.c_str());
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == IDOK) {
                // Works on a copy, so a field refused further down leaves the caller's item
                // untouched. The copy also carries over what this dialog has no field for, such as
                // the icon.
                ProgramItem changed = *item;
                changed.command = item_text(dialog, IDC_ITEM_COMMAND);
                changed.directory = item_text(dialog, IDC_ITEM_DIRECTORY);
                changed.name = item_text(dialog, IDC_ITEM_NAME);
                if (!valid_command(changed.command))
                    return refuse(dialog, IDC_ITEM_COMMAND, IDS_INVALID_COMMAND, changed.command);
                // The directory may stay empty; the command may not, since valid_command needs a
                // program.
                if (!changed.directory.empty() && !is_dos_path(changed.directory))
                    return refuse(dialog, IDC_ITEM_DIRECTORY, IDS_INVALID_DIRECTORY, changed.directory);
                // An empty name is made from the program: C:\A\EDITOR.EXE /X becomes EDITOR. The
                // command was checked above, so split_command succeeds here.
                if (changed.name.empty()) {
                    CommandParts parts;
                    split_command(changed.command, parts);
                    changed.name = base_name(parts.program);
                }
                // Checked last, so that a name made from the program has to pass as well.
                if (!valid_name(changed.name)) return refuse(dialog, IDC_ITEM_NAME, IDS_INVALID_NAME, changed.name);
                *item = changed;
                EndDialog(dialog, IDOK);
            } else if (wParam == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
    }
    return FALSE;
}

BOOL CALLBACK run_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* command = reinterpret_cast<std::string*>(GetWindowLong(dialog, DWL_USER));
    switch (msg) {
        case WM_INITDIALOG:
            SetWindowLong(dialog, DWL_USER, lParam);
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK) {
                std::string text = item_text(dialog, IDC_RUN_COMMAND);
                // An empty line leaves the dialog open without a message.
                if (text.empty()) return TRUE;
                *command = text;
                EndDialog(dialog, IDOK);
            } else if (wParam == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
    }
    return FALSE;
}

// Shows a dialog and waits until it ends, so data may point to a local variable of the caller.
// Cancel and a dialog that could not be created both give false, since DialogBoxParam then returns
// something other than IDOK.
bool ask(HWND owner, int id, DLGPROC proc, void* data) {
    return DialogBoxParam(shell().instance, MAKEINTRESOURCE(id), owner, proc, reinterpret_cast<LPARAM>(data)) == IDOK;
}

}  // namespace

bool ask_new_object(HWND owner, NewObject& choice) { return ask(owner, IDD_NEW, new_proc, &choice); }
bool ask_group_name(HWND owner, std::string& name) { return ask(owner, IDD_GROUP, group_proc, &name); }
bool ask_item(HWND owner, ProgramItem& item) { return ask(owner, IDD_ITEM, item_proc, &item); }
bool ask_command_line(HWND owner, std::string& command) { return ask(owner, IDD_RUN, run_proc, &command); }

}  // namespace progman
