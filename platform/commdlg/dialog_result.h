// Ending a file dialog with a file: the result goes into the caller's
// structure, the hook may still refuse it ("commdlg_FileNameOK"), and the
// dialog ends with TRUE. Also the result when a hook ended the dialog
// itself.
#pragma once

#include "commdlg/file_dialog.h"
#include "commdlg/file_result.h"

namespace vtl::platform::commdlg {

void finish_with(FileDialog& d, const FileResult& result);

// Before the dialog goes (WM_DESTROY): the directory and the file-name
// edit's text, for a hook that ended the dialog itself.
void capture_final_state(FileDialog& d);
// After a hook ended the dialog with a non-zero result: lpstrFile gets the
// current directory joined with the edit's text, as if OK had accepted
// it. False when lpstrFile is too small.
bool write_hook_ended_result(FileDialog& d);

}  // namespace vtl::platform::commdlg
