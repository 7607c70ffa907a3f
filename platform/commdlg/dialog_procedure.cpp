// Routing of a file dialog's messages: to the hook, then to COMMDLG's own
// handling of commands and of the owner-drawn lists.
#include "commdlg/dialog_procedure.h"

#include "commdlg/dialog_commands.h"
#include "commdlg/dialog_init.h"
#include "commdlg/dialog_result.h"
#include "commdlg/directory_tree.h"
#include "commdlg/drive_combo.h"
#include "commdlg/file_dialog.h"
#include "commdlg/file_list.h"
#include "commdlg/hook_calls.h"
#include "commdlg/item_drawing.h"

namespace vtl::platform::commdlg {
namespace {

// Routes each message of a file dialog. WM_INITDIALOG binds a FileDialog to the window; later
// messages look that record up, go to the hook first, and reach the command, drawing and measuring
// code only if the hook answers zero. The record is unbound at WM_NCDESTROY, after the hook has
// seen that message.
bool is_owner_drawn_list(UINT id) {
    return id == IDC_CD_FILE_LIST || id == IDC_CD_DIRECTORY_LIST || id == IDC_CD_DRIVE;
}

BOOL draw_item(const FileDialog& d, const DRAWITEMSTRUCT& dis) {
    switch (dis.CtlID) {
        case IDC_CD_FILE_LIST: draw_file_item(d, dis); return TRUE;
        case IDC_CD_DIRECTORY_LIST: draw_directory_item(dis); return TRUE;
        case IDC_CD_DRIVE: draw_drive_item(dis); return TRUE;
    }
    return FALSE;
}

BOOL measure_item(HWND dialog, MEASUREITEMSTRUCT& mis) {
    if (!is_owner_drawn_list(mis.CtlID)) return FALSE;
    measure_list_item(dialog, mis);
    return TRUE;
}

}  // namespace

BOOL CALLBACK file_dialog_procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // This comes before the lookup because the record is bound only during this call.
    if (msg == WM_INITDIALOG) return initialise_file_dialog(dialog, wParam, reinterpret_cast<OPENFILENAME*>(lParam));
    FileDialog* d = file_dialog_of(dialog);
    if (!d) {
        // The lists are measured while they are made, before WM_INITDIALOG.
        if (msg == WM_MEASUREITEM) return measure_item(dialog, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return FALSE;
    }
    // The child controls still exist at WM_DESTROY and are gone by WM_NCDESTROY, so their state is
    // captured here, ahead of the hook.
    if (msg == WM_DESTROY) capture_final_state(*d);
    if (msg == WM_NCDESTROY) {
        // The hook's answer is ignored here, as the record must be unbound whatever it returns.
        call_hook(*d, msg, wParam, lParam);
        unbind_dialog(dialog, d);
        return FALSE;
    }
    // A hook that returns 1 for the OK button's WM_COMMAND, for example, keeps dialog_command from
    // running.
    if (UINT answer = call_hook(*d, msg, wParam, lParam)) return static_cast<BOOL>(answer);
    switch (msg) {
        case WM_COMMAND:
            // In 16-bit Windows wParam is the control's id and the high word of lParam the
            // notification code.
            dialog_command(*d, wParam, HIWORD(lParam));
            return TRUE;
        case WM_DRAWITEM:
            return draw_item(*d, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        case WM_MEASUREITEM:
            return measure_item(dialog, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    }
    return FALSE;
}

}  // namespace vtl::platform::commdlg
