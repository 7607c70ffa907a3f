// Directory, drive and pattern changes of a file dialog.
#include "commdlg/navigation.h"

#include "commdlg/directory_tree.h"
#include "commdlg/dos_access.h"
#include "commdlg/drive_combo.h"
#include "commdlg/file_list.h"
#include "commdlg/name_field.h"
#include "commdlg/typed_names.h"
#include "commdlg/user_messages.h"
#include "platform/dos.h"

namespace vtl::platform::commdlg {
namespace {

// Moves the dialog to another directory, drive or pattern, and refills what depends on it. The
// move is tried first and the lists are refilled only after it succeeds, because they show the
// current directory. Directory and drive changes then end alike, with the tree, the file list and
// the pattern in the edit.
std::string drive_name(char drive) { return std::string(1, AnsiUpperChar(drive)) + ":"; }


}  // namespace

void fill_all_lists(FileDialog& d) {
    fill_drive_combo(d);
    fill_directory_tree(d);
    fill_file_list(d);
}

bool go_to_directory(FileDialog& d, const std::string& path, const std::string& shown) {
    unsigned err = enter_directory(path);
    if (err == ERROR_NOT_READY) {
        // "A:\DOCS" names its drive itself; for a path such as "\DOCS" the message names the
        // current drive.
        char drive = path.size() >= 2 && path[1] == ':' ? path[0] : current_drive();
        tell_problem(d, Problem::NotReady, drive_name(drive));
        return false;
    }
    if (err) {
        tell_problem(d, Problem::PathNotFound, shown);
        return false;
    }
    // The path may have led to another drive, so the combo has to follow.
    select_current_drive(d);
    fill_directory_tree(d);
    fill_file_list(d);
    show_pattern_in_name(d);
    return true;
}

void drive_chosen(FileDialog& d) {
    char drive = selected_drive(d);
    if (!drive || drive == current_drive()) return;
    if (select_drive(drive) != 0) {
        tell_problem(d, Problem::NotReady, drive_name(drive));
        // The combo already shows the drive that could not be entered, so it is set back.
        select_current_drive(d);
        return;
    }
    fill_directory_tree(d);
    fill_file_list(d);
    show_pattern_in_name(d);
}

void use_pattern(FileDialog& d, const std::string& pattern) {
    // The pattern must be stored first, because fill_file_list reads it from the dialog state.
    d.pattern = pattern;
    fill_file_list(d);
}

void file_type_chosen(FileDialog& d) {
    LRESULT at = SendDlgItemMessage(d.dialog, IDC_CD_FILE_TYPE, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers a negative value when nothing is selected.
    if (at < 0 || static_cast<size_t>(at) >= d.filters.size()) return;
    std::string typed = name_field_text(d.dialog);
    use_pattern(d, d.filters[static_cast<size_t>(at)].pattern);
    // A typed "notes.txt" stays in the edit, while "*.doc" or an empty text gives way to the new
    // pattern.
    if (typed.empty() || has_wildcard(typed)) show_pattern_in_name(d);
}

void show_pattern_in_name(const FileDialog& d) { show_in_name_field(d.dialog, d.pattern); }

}  // namespace vtl::platform::commdlg
