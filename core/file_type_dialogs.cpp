// The two dialogs of file types: the prompt for the type of a typed name
// (6005, "File Type") and the pick list of common types (2059, "Select
// file types").
#include "core/file_types.h"
#include "core/globals.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

// The picked texts go into the result whole, description and pattern together.
constexpr const char* kCommonTypes[] = {
    "Word documents (*.doc)", "Excel spreadsheets (*.xl?)", "Ami Pro files (*.sam)",
    "Text files (*.txt)",     "Word templates (*.dot)",     "All files (*.*)",
};

// What the prompt keeps while it is open (window data DWL_USER): its two
// controls, bound by DLGLINK_SET, and the caller's request.
struct PromptData {
    // Window handles are kept as WORDs, the form DLGLINK_SET writes, and are cast back to HWND
    // where they are used.
    WORD combo;
    WORD edit;
    PROMPTTYPEREQUEST* request;
};
constexpr DLGLINK kPromptLinks[] = {
    {IDC_TYPE_CHOICES, offsetof(PromptData, combo)},
    {IDC_TYPE_NAME, offsetof(PromptData, edit)},
    {DLGLINK_END, 0},
};

PromptData* prompt_data(HWND dialog) { return reinterpret_cast<PromptData*>(GetWindowLong(dialog, DWL_USER)); }

// The dialog owns the PromptData from here until WM_DESTROY deletes it; the request stays the
// caller's and must outlive the dialog.
void init_prompt(HWND dialog, PROMPTTYPEREQUEST* request) {
    auto* data = new PromptData{};
    data->request = request;
    DLGLINK_SET(dialog, kPromptLinks, data);
    SetWindowLong(dialog, DWL_USER, reinterpret_cast<LPARAM>(data));
    HWND combo = static_cast<HWND>(data->combo);
    for (const std::string& extension : prompt_extensions(request->filter, request->defaultExtension))
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(extension.c_str()));
    char asShown[64] = "";
    LoadString(g.instance, IDS_USEASSHOWN, asShown, sizeof asShown);
    // Inserted at index 0 after the extensions are in, because prompt_choice_changed takes index 0
    // as "no extension". CB_INSERTSTRING keeps the given position even in a sorted combo box.
    SendMessage(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(asShown));
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    SetWindowText(static_cast<HWND>(data->edit), request->name);
    // Matches the preselected first entry: pressing OK without touching the list leaves the name
    // as it is.
    request->chosen = 0;
    request->extension[0] = 0;
    CENTERWINDOW(dialog, request->owner);
}

// The first entry uses the name as shown; any other is the extension.
void prompt_choice_changed(HWND dialog) {
    PromptData* data = prompt_data(dialog);
    if (!data) return;
    PROMPTTYPEREQUEST* request = data->request;
    HWND combo = static_cast<HWND>(data->combo);
    LRESULT selected = SendMessage(combo, CB_GETCURSEL, 0, 0);
    std::string shown = request->name ? request->name : "";
    // No selection (-1) is handled like the first entry. With the name "REPORT" and the entry
    // "doc" selected, the edit control shows "REPORT.doc" and the extension is stored without its
    // dot.
    if (selected > 0 && SendMessage(combo, CB_GETLBTEXTLEN, selected, 0) < kPathSize) {
        SendMessage(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(request->extension));
        request->chosen = 1;
        shown += '.';
        shown += request->extension;
    } else {
        request->chosen = 0;
        request->extension[0] = 0;
    }
    SetWindowText(static_cast<HWND>(data->edit), shown.c_str());
}

}  // namespace

// The dialog writes into the request each time the selection changes, even if the user then
// cancels. Callers should therefore go by the return value, which is 0 on Cancel or when the
// dialog could not be opened, and not by request->chosen.
WORD prompt_for_type(PROMPTTYPEREQUEST* request) {
    request->chosen = 0;
    int result = DIALOGBOXPARAM3D(g.instance, MAKEINTRESOURCE(IDD_FILETYPE), request->owner, FNPROMPTTYPEPROC,
                                  reinterpret_cast<LPARAM>(request));
    return result > 0 ? request->chosen : 0;
}

// On OK the caller owns the returned list and must destroy it; it is empty when nothing was
// picked. On Cancel, or if the dialog fails to open, the list is destroyed here and 0 is returned.
HANDLE ask_for_types(HWND owner) {
    HANDLE chosen = MSTR_CREATE(nullptr);
    if (!chosen) return 0;
    int result = DIALOGBOXPARAM3D(g.instance, MAKEINTRESOURCE(IDD_SELECTTYPES), owner, FNASKTYPESPROC,
                                  static_cast<LPARAM>(chosen));
    if (result == 1) return chosen;
    MSTR_DESTROY(chosen);
    return 0;
}

}  // namespace vtl::core

using namespace vtl::core;

BOOL CALLBACK FNPROMPTTYPEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: init_prompt(dialog, reinterpret_cast<PROMPTTYPEREQUEST*>(lParam)); return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDCANCEL) {
                EndDialog(dialog, wParam == IDOK ? 1 : 0);
                return TRUE;
            }
            if (wParam == IDC_TYPE_CHOICES && HIWORD(lParam) == CBN_SELCHANGE) {
                prompt_choice_changed(dialog);
                return TRUE;
            }
            return FALSE;
        case WM_DESTROY:
            // Covers both ways of closing, since EndDialog leads to WM_DESTROY in either case. The
            // slot is then cleared so that prompt_data gives null to later messages.
            delete prompt_data(dialog);
            SetWindowLong(dialog, DWL_USER, 0);
            return FALSE;
        default: return FALSE;
    }
}

BOOL CALLBACK FNASKTYPESPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // The window data holds the caller's list handle. The dialog adds to that list but
            // does not own it.
            SetWindowLong(dialog, DWL_USER, lParam);
            HWND list = GetDlgItem(dialog, IDC_TYPE_PICKLIST);
            for (const char* type : kCommonTypes) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
            SendMessage(list, LB_SETSEL, TRUE, 0);
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == IDOK) {
                auto chosen = static_cast<HANDLE>(GetWindowLong(dialog, DWL_USER));
                HWND list = GetDlgItem(dialog, IDC_TYPE_PICKLIST);
                int items = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
                for (int i = 0; i < items; ++i) {
                    // Unselected entries and errors are passed over, as are texts that would not
                    // fit into the buffer with their terminator.
                    if (SendMessage(list, LB_GETSEL, i, 0) <= 0 || SendMessage(list, LB_GETTEXTLEN, i, 0) >= kPathSize)
                        continue;
                    char text[kPathSize] = "";
                    SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                    MSTR_ADD(chosen, text);
                }
                EndDialog(dialog, 1);
                return TRUE;
            }
            if (wParam == IDCANCEL) {
                EndDialog(dialog, 0);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}
