// The warning shown when a long name could not be given to its file
// (dialog 101), and its help (dialog 103). The dialog is given the path in
// the OEM character set, as the long-name services use it, and shows it in
// ANSI.
#include <string>

#include "longnames/module.h"
#include "resources/vtllfn.h"
#include "support/dialogs.h"

namespace {

// Centres a dialog on the screen and keeps it above every other window, as
// the warning must be seen whatever application is active.
void place_on_top(HWND dialog) {
    CENTERWINDOW(dialog, 0);
    SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Dialog 103: above the warning it explains; Close ends it.
BOOL CALLBACK help_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        place_on_top(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(lParam) == BN_CLICKED) {
        EndDialog(dialog, wParam);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

BOOL CALLBACK FNERRORPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        std::string shown(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        OemToAnsi(shown.c_str(), shown.data());
        SetDlgItemText(dialog, IDC_LFN_FILENAME, shown.c_str());
        place_on_top(dialog);
        return TRUE;
    }
    case WM_COMMAND:
        if (HIWORD(lParam) != BN_CLICKED) return FALSE;
        // The user must choose between trying again and losing the name.
        if (wParam == IDCANCEL) return TRUE;
        if (wParam == IDC_LFN_HELP) {
            DIALOGBOX3D(vtl::lfn::module_instance(), MAKEINTRESOURCE(IDD_LFN_WARNING_HELP), dialog, help_proc);
            return TRUE;
        }
        EndDialog(dialog, wParam);
        return TRUE;
    }
    return FALSE;
}

namespace vtl::lfn {

int ask_retry_long_name(HWND owner, LPCSTR oemPath) {
    int answer = DIALOGBOXPARAM3D(module_instance(), MAKEINTRESOURCE(IDD_LFN_WARNING), owner, FNERRORPROC,
                                  reinterpret_cast<LPARAM>(oemPath));
    // A dialog that could not be shown cannot be answered with a retry,
    // which would only bring it back.
    return answer == IDRETRY ? IDRETRY : IDIGNORE;
}

}  // namespace vtl::lfn
