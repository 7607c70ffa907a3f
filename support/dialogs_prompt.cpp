// The one-line text prompt.
#include "support/detail/library.h"
#include "support/dialogs.h"
#include "support/strings.h"

namespace {

// Lives on GETSTRING's stack, which is enough because the modal dialog ends before GETSTRING
// returns.
struct PromptRequest {
    HINSTANCE instance;
    UINT title;
    UINT prompt;
    LPSTR text;
    WORD max_length;
};

constexpr int kTextSize = 300;

BOOL init_prompt(HWND dialog, PromptRequest* request) {
    // Kept in the dialog's user slot, since only WM_INITDIALOG brings the pointer and the OK
    // branch needs it later.
    SetWindowLong(dialog, DWL_USER, reinterpret_cast<LPARAM>(request));
    char text[kTextSize];
    if (!LoadString(request->instance, request->title, text, kTextSize)) text[0] = '\0';
    SetWindowText(dialog, text);
    if (!LoadString(request->instance, request->prompt, text, kTextSize)) text[0] = '\0';
    SetDlgItemText(dialog, IDC_GETSTRING_PROMPT, text);
    // Limits typing only; a longer initial text is still shown whole and is cut when OK reads it
    // back.
    SendDlgItemMessage(dialog, IDC_GETSTRING_TEXT, EM_LIMITTEXT, request->max_length, 0);
    SetDlgItemText(dialog, IDC_GETSTRING_TEXT, request->text);
    return TRUE;
}

}  // namespace

// Gives 1 for OK, 0 for Cancel, which leaves text as it was, and -1 for a null text or a dialog
// that cannot be made.
WINEXPORT int WINAPI GETSTRING(HWND parent, HINSTANCE instance, UINT titleId, UINT promptId, LPSTR text,
                               WORD maxLength) {
    if (!text) return -1;
    PromptRequest request{instance, titleId, promptId, text, maxLength};
    return DIALOGBOXPARAM3D(vtl::support::library_instance(), MAKEINTRESOURCE(IDD_GETSTRING), parent, FNGETSTRPROC,
                            reinterpret_cast<LPARAM>(&request));
}

WINEXPORT BOOL WINAPI FNGETSTRPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) return init_prompt(dialog, reinterpret_cast<PromptRequest*>(lParam));
    if (msg != WM_COMMAND || (wParam != IDOK && wParam != IDCANCEL)) return FALSE;
    if (wParam == IDOK) {
        auto* request = reinterpret_cast<PromptRequest*>(GetWindowLong(dialog, DWL_USER));
        // The size includes the terminating null: with a max_length of 10, text must have room for
        // 11 bytes.
        GetDlgItemText(dialog, IDC_GETSTRING_TEXT, request->text, request->max_length + 1);
        STRDESPACE(request->text);
    }
    EndDialog(dialog, wParam == IDOK ? 1 : 0);
    return TRUE;
}
