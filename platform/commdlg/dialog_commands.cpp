// What each control's command does.
#include "commdlg/dialog_commands.h"

#include "commdlg/directory_tree.h"
#include "commdlg/file_list.h"
#include "commdlg/hook_calls.h"
#include "commdlg/navigation.h"
#include "commdlg/ok_command.h"

namespace vtl::platform::commdlg {
namespace {

// Carries out the commands of a file dialog, picked by control id and, for lists and combos, by
// notification code as well. The work itself is done by the navigation, list and OK functions;
// notifications without a case are ignored.
void help_pressed(const FileDialog& d) {
    // The owner gets the dialog's handle and the caller's structure; without an owner the button
    // does nothing.
    if (d.ofn->hwndOwner)
        SendMessage(d.ofn->hwndOwner, help_message(), d.dialog, reinterpret_cast<LPARAM>(d.ofn));
}

void file_list_notice(FileDialog& d, WORD code) {
    if (code == LBN_SELCHANGE) file_selection_changed(d);
    else if (code == LBN_DBLCLK) file_double_clicked(d);
}

void directory_list_notice(FileDialog& d, WORD code) {
    switch (code) {
        // Selecting a directory only sends a notice; it takes a double click to open it.
        case LBN_SELCHANGE: notify_selection_changed(d, IDC_CD_DIRECTORY_LIST); break;
        case LBN_DBLCLK: open_selected_directory(d); break;
        case LBN_KILLFOCUS: reset_tree_selection(d); break;
    }
}

}  // namespace

void dialog_command(FileDialog& d, WORD id, WORD code) {
    switch (id) {
        case IDOK: ok_pressed(d); break;
        // FALSE becomes the result of the dialog box call.
        case IDCANCEL: EndDialog(d.dialog, FALSE); break;
        case IDC_CD_HELP: help_pressed(d); break;
        case IDC_CD_FILE_LIST: file_list_notice(d, code); break;
        case IDC_CD_DIRECTORY_LIST: directory_list_notice(d, code); break;
        case IDC_CD_FILE_TYPE:
            if (code == CBN_SELCHANGE) file_type_chosen(d);
            break;
        case IDC_CD_DRIVE:
            if (code == CBN_SELCHANGE) drive_chosen(d);
            break;
    }
}

}  // namespace vtl::platform::commdlg
