// Detection of the common file dialogs: the system-wide WH_CALLWNDPROC
// hook, the test that a window belongs to the common-dialog module, and
// the hand-over of a common dialog to the attachment at WM_INITDIALOG.
#pragma once

#include "platform/win.h"

namespace vtl::core {

// The property that marks a top-level window of the common-dialog module.
inline constexpr char kCommonDialogProp[] = "CommonDialog";

// Installs the hook unless it is installed; true when it is installed.
bool install_hook();
// Removes the hook when it is installed.
void remove_hook();

// Whether the window's instance is of the module "commdlg.dll" or
// "comdlg32.dll" (then *is32Bit, when given, is set).
bool is_common_dialog_module(HWND window, BOOL* is32Bit = nullptr);

// Attachment of a common dialog at WM_INITDIALOG, before the dialog sees
// the message; parameter is the message's lParam (the application's
// OPENFILENAME). 1 when attached, 0 when not.
BOOL attach_dialog(HWND dialog, LPARAM parameter);

}  // namespace vtl::core
