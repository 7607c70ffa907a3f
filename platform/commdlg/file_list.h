// The file list (1120): the DOS names of the current directory's files
// that match the pattern, in lower case and sorted, and what a choice in
// it puts into the file-name edit.
#pragma once

#include <string>
#include <vector>

#include "commdlg/file_dialog.h"

namespace vtl::platform::commdlg {

// The names the list shows for a pattern list in the current directory.
std::vector<std::string> listed_file_names(const std::string& patterns);

// Refills the list by sending LB_RESETCONTENT and LB_ADDSTRING, so that a
// subclass of the list sees every item.
void fill_file_list(const FileDialog& d);

// The texts of the selected items.
std::vector<std::string> selected_file_names(const FileDialog& d);

// LBN_SELCHANGE: the chosen name (or names, separated by blanks) go to
// the file-name edit, then the hook hears of the change.
void file_selection_changed(const FileDialog& d);

// WM_DRAWITEM: Save As shows the existing files in grey.
void draw_file_item(const FileDialog& d, const DRAWITEMSTRUCT& dis);

}  // namespace vtl::platform::commdlg
