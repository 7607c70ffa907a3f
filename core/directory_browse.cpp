// The directory browse dialog of the transfer dialog: a common Open
// dialog through the open-dialog service, whose hook takes the directory
// the dialog shows when OK is pressed.
#include "core/transfer.h"
#include "platform/commdlg.h"
#include "platform/dosrt.h"
#include "resources/vtllib.h"

namespace vtl::core {
namespace {

// What the hook leaves for the caller, in lCustData.
struct BrowseResult {
    BOOL chosen;
    char directory[kPathSize];
};

}  // namespace

BOOL browse_for_directory(HWND owner, LPCSTR start, LPSTR directory) {
    BrowseResult result{};
    char file[kPathSize] = "a.a";
    OPENFILENAME ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_WIN16;
    ofn.hwndOwner = owner;
    ofn.hInstance = g.instance;
    ofn.lpstrFilter = "All files (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "Browse";
    ofn.lpstrInitialDir = start;
    ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
    ofn.lpfnHook = FNDIRBROWSEPROC;
    ofn.lpTemplateName = MAKEINTRESOURCE(IDD_DIRBROWSE);
    ofn.lCustData = reinterpret_cast<LPARAM>(&result);
    VTL_GETOPENFILENAME(&ofn, 1);
    if (!result.chosen) return FALSE;
    lstrcpy(directory, result.directory);
    return TRUE;
}

}  // namespace vtl::core

using namespace vtl::core;

UINT CALLBACK FNDIRBROWSEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* ofn = reinterpret_cast<OPENFILENAME*>(lParam);
        SetWindowLong(dialog, DWL_USER, ofn ? ofn->lCustData : 0);
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == IDOK) {
        // The dialog shows the directory it made current; the name field
        // may hold anything.
        auto* result = reinterpret_cast<BrowseResult*>(GetWindowLong(dialog, DWL_USER));
        if (result && _getcwd(result->directory, sizeof result->directory)) {
            OemToAnsi(result->directory, result->directory);
            result->chosen = TRUE;
        }
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}
