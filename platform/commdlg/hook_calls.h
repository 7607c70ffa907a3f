// The application's hook procedure (OFN_ENABLEHOOK, lpfnHook) and the
// registered messages COMMDLG gives it. Flags and lpfnHook are read from
// the caller's structure at each call, so a hook put in at WM_INITDIALOG
// is the one called from then on. The hook hears nothing before its own
// WM_INITDIALOG, which comes once COMMDLG has set the dialog up.
#pragma once

#include "commdlg/file_dialog.h"

namespace vtl::platform::commdlg {

bool has_hook(const FileDialog& d);
// The hook's WM_INITDIALOG; from then on it hears the dialog's messages.
UINT start_hook(FileDialog& d, WPARAM focus);
// The hook's answer, or 0 when there is no hook (yet).
UINT call_hook(const FileDialog& d, UINT msg, WPARAM wParam, LPARAM lParam);

UINT file_ok_message();
UINT selection_changed_message();
UINT share_violation_message();
UINT help_message();

// "commdlg_LBSelChangedNotify" for a list after its selection changed.
void notify_selection_changed(const FileDialog& d, int list_id);
// "commdlg_FileNameOK": true when the hook refuses the name.
bool hook_refuses_file_name(const FileDialog& d);
// "commdlg_ShareViolation" for a file in use: the hook's choice.
UINT ask_hook_about_sharing(const FileDialog& d, const char* path);

}  // namespace vtl::platform::commdlg
