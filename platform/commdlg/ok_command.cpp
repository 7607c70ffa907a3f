// OK, and the double clicks that act as OK.
#include "commdlg/ok_command.h"

#include "commdlg/dialog_result.h"
#include "commdlg/directory_tree.h"
#include "commdlg/dos_access.h"
#include "commdlg/file_checks.h"
#include "commdlg/file_list.h"
#include "commdlg/multiple_selection.h"
#include "commdlg/name_field.h"
#include "commdlg/navigation.h"
#include "commdlg/typed_names.h"

namespace vtl::platform::commdlg {
namespace {

// Decides what OK means from the focus and the typed text: open a directory, apply a pattern, or
// end with one or several files. The tests run in a fixed order, with the tree's focus first, then
// several names, then the kind of a single text. A double click on a file ends in ok_pressed too,
// so it meets the same checks as a typed name.
void apply_typed_pattern(FileDialog& d, const std::string& text) {
    TypedName parts = split_typed_name(text);
    // If the directory cannot be entered, the old pattern stays in use.
    if (!parts.directory.empty() && !go_to_directory(d, parts.directory, text)) return;
    d.typed_pattern = parts.name;
    use_pattern(d, parts.name);
    show_pattern_in_name(d);
}

void choose_file(FileDialog& d, const std::string& typed) {
    std::string full;
    if (!resolve_typed_file(d, typed, full)) return;
    // finish_with is reached only when the name has been resolved and has passed the checks;
    // otherwise no result is made.
    if (!file_passes_checks(d, full, typed)) return;
    finish_with(d, single_file_result(full));
}

}  // namespace

void ok_pressed(FileDialog& d) {
    HWND tree = GetDlgItem(d.dialog, IDC_CD_DIRECTORY_LIST);
    // With the focus in the tree, the text in the edit plays no part.
    if (tree && GetFocus() == tree) {
        open_selected_directory(d);
        return;
    }
    std::string text = name_field_text(d.dialog);
    if (d.multiple) {
        auto names = split_names(text);
        // A single name goes on to the switch below, since it may still be a pattern or a
        // directory.
        if (names.size() > 1) {
            choose_several_files(d, names);
            return;
        }
    }
    switch (classify_typed_name(text)) {
        case TypedKind::Empty:
            return;
        case TypedKind::Pattern:
            apply_typed_pattern(d, text);
            return;
        case TypedKind::Directory:
            go_to_directory(d, text, text);
            return;
        case TypedKind::MaybeFile: {
            std::string full;
            // A text such as DOCS can be a file or a directory, so the disk is asked before it is
            // taken as a file.
            if (full_path(text, full) && is_directory(full)) {
                go_to_directory(d, full, text);
                return;
            }
            choose_file(d, text);
            return;
        }
    }
}

void file_double_clicked(FileDialog& d) {
    auto names = selected_file_names(d);
    if (names.empty()) return;
    // With several names selected the edit is left alone, since file_selection_changed puts the
    // joined names there.
    if (!d.multiple || names.size() == 1) SetDlgItemText(d.dialog, IDC_CD_FILE_NAME, names.front().c_str());
    ok_pressed(d);
}

void open_selected_directory(FileDialog& d) {
    std::string directory = selected_tree_directory(d);
    // An empty answer from the tree means there is nowhere to go, and no message is shown.
    if (directory.empty()) return;
    go_to_directory(d, directory, directory);
}

}  // namespace vtl::platform::commdlg
