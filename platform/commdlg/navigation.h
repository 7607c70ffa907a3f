// Moving about in a file dialog: into a directory or onto a drive, and to
// another pattern. Each refills the lists that change, and each failure
// is told to the user with the dialog left as it was.
#pragma once

#include <string>

#include "commdlg/file_dialog.h"

namespace vtl::platform::commdlg {

// Fills the drive combo, the directory tree and the file list.
void fill_all_lists(FileDialog& d);

// Goes to a directory (which may name another drive) and refills the
// tree and the file list; the file-name edit then shows the pattern.
// On failure the user is told (not ready, path not found) and false comes
// back; `shown` is the name the message gives.
bool go_to_directory(FileDialog& d, const std::string& path, const std::string& shown);

// CBN_SELCHANGE of the drive combo: goes to the chosen drive's current
// directory, or tells that it is not ready and selects the current drive
// again.
void drive_chosen(FileDialog& d);

// Makes a pattern list the file list's, and refills it.
void use_pattern(FileDialog& d, const std::string& pattern);

// CBN_SELCHANGE of the file-type combo: its pattern becomes the list's;
// the file-name edit shows it unless it holds a file name.
void file_type_chosen(FileDialog& d);

// Puts the current pattern into the file-name edit and selects it.
void show_pattern_in_name(const FileDialog& d);

}  // namespace vtl::platform::commdlg
