// The directory list (1121) as a tree from the drive's root: item 0 is the
// root ("c:\\"), each item up to the current directory is the next
// component of its path (open folders), the current directory's item is
// selected, and its subdirectories follow (closed folders, one level
// deeper). The directory text (1088) shows the current directory.
//
// Item data: MAKELONG(indent, kind), kind one of the TreeItemKind values.
#pragma once

#include <string>
#include <vector>

#include "commdlg/file_dialog.h"

namespace vtl::platform::commdlg {

enum TreeItemKind : WORD { kTreeOpenFolder = 0, kTreeCurrentFolder = 1, kTreeClosedFolder = 2 };

struct TreeItem {
    std::string text;  // as the list shows it, in lower case
    std::string path;  // the directory it stands for ("C:\\DOCS")
    WORD indent = 0;
    TreeItemKind kind = kTreeOpenFolder;
};

// The items for a current directory ("C:\\DOCS\\LETTERS") and its
// subdirectories' names.
std::vector<TreeItem> tree_items(const std::string& current, const std::vector<std::string>& subdirectories);

// Refills the list (LB_RESETCONTENT, LB_ADDSTRING, LB_SETITEMDATA, all
// sent) and the directory text for the task's current directory.
void fill_directory_tree(FileDialog& d);

// The directory an item stands for; empty when there is none.
std::string tree_item_directory(const FileDialog& d, int index);
// The directory of the list's selected item.
std::string selected_tree_directory(const FileDialog& d);
// Puts the selection back on the current directory (when the list loses
// the focus).
void reset_tree_selection(const FileDialog& d);

void draw_directory_item(const DRAWITEMSTRUCT& dis);

}  // namespace vtl::platform::commdlg
