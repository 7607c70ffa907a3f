// What OK does in a file dialog. With the directory list focused it
// enters the selected directory. Otherwise the file-name edit decides: a
// pattern (with or without a directory before it), a drive, or a
// directory moves the dialog there and it stays open, without
// "commdlg_FileNameOK"; a file name is checked and, when accepted, ends
// the dialog.
#pragma once

#include "commdlg/file_dialog.h"

namespace vtl::platform::commdlg {

void ok_pressed(FileDialog& d);
// A double click in the file list chooses that file, as OK would.
void file_double_clicked(FileDialog& d);
// A double click in the directory list, or OK while it has the focus.
void open_selected_directory(FileDialog& d);

}  // namespace vtl::platform::commdlg
