// Calls into the application's hook procedure.
#include "commdlg/hook_calls.h"

namespace vtl::platform::commdlg {

// Passes messages to the application's hook and brings back its answers. Everything goes through
// call_hook, which answers 0 until start_hook has set hook_started. The test of d.ofn matters
// because the pointer is cleared when the dialog call ends, and a later message then finds no
// hook.
bool has_hook(const FileDialog& d) { return d.ofn && (d.ofn->Flags & OFN_ENABLEHOOK) && d.ofn->lpfnHook; }

UINT start_hook(FileDialog& d, WPARAM focus) {
    // The flag has to be set first, or call_hook would hold back this very WM_INITDIALOG.
    d.hook_started = true;
    return call_hook(d, WM_INITDIALOG, focus, reinterpret_cast<LPARAM>(d.ofn));
}

UINT call_hook(const FileDialog& d, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!d.hook_started || !has_hook(d)) return 0;
    return d.ofn->lpfnHook(d.dialog, msg, wParam, lParam);
}

// Windows gives the same number for the same string each time, so these four can register again at
// each use.
UINT file_ok_message() { return RegisterWindowMessage(FILEOKSTRING); }
UINT selection_changed_message() { return RegisterWindowMessage(LBSELCHSTRING); }
UINT share_violation_message() { return RegisterWindowMessage(SHAREVISTRING); }
UINT help_message() { return RegisterWindowMessage(HELPMSGSTRING); }

void notify_selection_changed(const FileDialog& d, int list_id) {
    if (!has_hook(d)) return;
    HWND list = GetDlgItem(d.dialog, list_id);
    if (!list) return;
    int item = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    int code = CD_LBSELCHANGE;
    if (SendMessage(list, LB_GETSELCOUNT, 0, 0) != LB_ERR) {
        // A list of several selections tells which item changed, and how.
        item = static_cast<int>(SendMessage(list, LB_GETCARETINDEX, 0, 0));
        // The count is tested first, since an empty selection has its own code; otherwise the
        // state of the caret item tells whether it was added or taken away.
        if (SendMessage(list, LB_GETSELCOUNT, 0, 0) == 0) code = CD_LBSELNOITEMS;
        else code = SendMessage(list, LB_GETSEL, static_cast<WPARAM>(item), 0) > 0 ? CD_LBSELADD : CD_LBSELSUB;
    }
    // The low word of lParam carries the item, the high word the code.
    call_hook(d, selection_changed_message(), static_cast<WPARAM>(list_id),
              MAKELONG(static_cast<WORD>(item), static_cast<WORD>(code)));
}

bool hook_refuses_file_name(const FileDialog& d) {
    return call_hook(d, file_ok_message(), 0, reinterpret_cast<LPARAM>(d.ofn)) != 0;
}

UINT ask_hook_about_sharing(const FileDialog& d, const char* path) {
    // OFN_SHAREWARN is 0, the same answer call_hook gives before the hook has started.
    if (!has_hook(d)) return OFN_SHAREWARN;
    return call_hook(d, share_violation_message(), 0, reinterpret_cast<LPARAM>(path));
}

}  // namespace vtl::platform::commdlg
