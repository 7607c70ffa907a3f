// The state COMMDLG keeps for a file dialog while it is open, from the
// call of GetOpenFileName or GetSaveFileName until it returns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commdlg/filters.h"
#include "platform/commdlg.h"

namespace vtl::platform::commdlg {

enum class DialogKind { Open, Save };

struct FileDialog {
    DialogKind kind = DialogKind::Open;
    OPENFILENAME* ofn = nullptr;  // the caller's structure, read when needed
    HWND dialog = 0;
    bool own_template = true;     // COMMDLG's template, not the caller's
    bool hook_started = false;    // the hook has been given WM_INITDIALOG
    bool multiple = false;        // OFN_ALLOWMULTISELECT at WM_INITDIALOG

    std::vector<Filter> filters;  // the entries of the file-type combo
    std::string pattern;          // the pattern list the file list shows
    std::string typed_pattern;    // the last pattern typed, for lpstrCustomFilter
    // The directory list: the path each item stands for, by index, and the
    // index of the current directory.
    std::vector<std::string> tree_paths;
    int tree_current = -1;

    bool result_written = false;  // lpstrFile holds a checked result
    bool failed = false;          // the extended error is set
    // What the dialog held when it went, for a hook that ended it itself.
    bool captured = false;
    std::string final_directory;
    std::string final_text;
};

// A dialog about to be created in the calling task: the dialog procedure
// takes it at WM_INITDIALOG.
void expect_dialog(const std::shared_ptr<FileDialog>& d);
void forget_expected(const std::shared_ptr<FileDialog>& d);
std::shared_ptr<FileDialog> take_expected_dialog();
// The dialog state of a window, once WM_INITDIALOG has bound it.
void bind_dialog(HWND dialog, const std::shared_ptr<FileDialog>& d);
FileDialog* file_dialog_of(HWND dialog);
// Forgets the window's state, if it is this one.
void unbind_dialog(HWND dialog, const FileDialog* d);

bool is_save_dialog(const FileDialog& d);

}  // namespace vtl::platform::commdlg
