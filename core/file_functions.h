// The file functions the popup menu runs on the dialog's selection (a full
// path, as the dialog's file or directory list shows it selected). Each is
// TRUE when it changed something on the disk; the caller then refreshes
// the dialog's lists. Rename, move and copy of a file go to the launcher
// as a FILEFUNCREQUEST and run in FILEFUNC_SHOW.
#pragma once

#include "core/vtllib.h"

namespace vtl::core {

// A directory: deletes it after asking, and the dialog shows its parent;
// anything else: deletes the files selected in the file list after asking.
BOOL delete_selection(LPDLGCONTEXT c, LPCSTR selected);
// Renames the directory through the transfer dialog.
BOOL rename_directory(LPDLGCONTEXT c, LPCSTR directory);
// The Make Directory dialog, filled from the directory list's selection.
BOOL make_directory_dialog(LPDLGCONTEXT c);
// The File Properties dialog of an existing file or directory (not a
// root).
BOOL show_file_properties(LPDLGCONTEXT c, LPCSTR name);
// Creates each missing directory of path ("X:\A\B" or relative), as Make
// Directory does, and tells the user what failed.
BOOL create_directory_path(HWND owner, LPCSTR path);

}  // namespace vtl::core
