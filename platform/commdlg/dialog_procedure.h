// COMMDLG's dialog procedure of the Open and Save As dialogs. The hook
// sees each message first (WM_INITDIALOG last); a non-zero answer of the
// hook stands for the message.
#pragma once

#include "platform/win.h"

namespace vtl::platform::commdlg {

BOOL CALLBACK file_dialog_procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace vtl::platform::commdlg
