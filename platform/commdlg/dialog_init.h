// WM_INITDIALOG of a file dialog: COMMDLG reads the caller's OPENFILENAME
// as it is at that moment (the title, the filters and nFilterIndex,
// lpstrInitialDir, lpstrFile), fills the controls, and then lets the hook
// see WM_INITDIALOG.
#pragma once

#include "platform/commdlg.h"

namespace vtl::platform::commdlg {

// The dialog procedure's answer to WM_INITDIALOG.
BOOL initialise_file_dialog(HWND dialog, WPARAM focus, OPENFILENAME* ofn);

}  // namespace vtl::platform::commdlg
