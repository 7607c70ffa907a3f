// The warning dialogs: the procedure that binds their check boxes to the
// global settings, and the warning of event 17.
#include "core/warnings.h"

#include "core/globals.h"
#include "core/vtllib.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"

using namespace vtl::core;

namespace vtl::core {

int show_setting_warning(WORD dialogId) {
    return DIALOGBOX3D(g.instance, MAKEINTRESOURCE(dialogId), g.owner, FNERRORPROC);
}

int show_plain_warning(WORD dialogId) {
    return DIALOGBOXDEFAULT(g.instance, MAKEINTRESOURCE(dialogId), g.owner, nullptr);
}

}  // namespace vtl::core

BOOL CALLBACK FNERRORPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            SystemConfig values{};
            // The settings are open just long enough to fill the check boxes, so none are held
            // open while the user reads the warning.
            HANDLE settings = open_system_config(&values);
            PARAM_SETDIALOG(settings, dialog);
            close_system_config(settings, &values);
            CENTERWINDOW(dialog, 0);
            // SWP_NOMOVE and SWP_NOSIZE make the zeros count for nothing; the call puts the
            // centred dialog above ordinary windows and shows it.
            SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
            return TRUE;
        }
        case WM_COMMAND:
            switch (wParam) {
                // Cancel stores the check boxes like the other buttons, and so does Esc, which the
                // dialog manager sends as IDCANCEL.
                case IDCANCEL:
                case IDYES:
                case IDNO:
                case IDC_HELP: {
                    SystemConfig values{};
                    HANDLE settings = open_system_config(&values);
                    // The boxes are read while the dialog still exists, and the values are written
                    // before the handle is closed.
                    PARAM_GETDIALOG(settings, dialog);
                    PARAM_WRITE(settings);
                    close_system_config(settings, &values);
                    EndDialog(dialog, static_cast<int>(wParam));
                    return TRUE;
                }
                default: return FALSE;
            }
        default: return FALSE;
    }
}

WORD WINAPI ISVTLEVENTPROC(WORD, LPARAM, LPARAM) {
    SystemConfig values{};
    HANDLE settings = open_system_config(&values);
    // The flag is copied out so that the settings can be closed before the warning opens;
    // FNERRORPROC opens them again for itself.
    bool warn = values.lfnWarning != 0;
    close_system_config(settings, &values);
    if (warn) {
        MessageBeep(MB_ICONEXCLAMATION);
        show_setting_warning(IDD_LFNLOCKED);
    }
    return 1;
}
