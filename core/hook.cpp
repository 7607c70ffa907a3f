// The system-wide WH_CALLWNDPROC hook that finds the common dialogs of
// every application, and the WH_CBT form of its list-box rule.
//
// The hook runs in the task of whichever application sends a message. It
// does work for four message numbers only; every other message costs the
// chained call and a few comparisons.
#include "core/detection.h"
#include "core/globals.h"
#include "core/vtllib.h"
#include "longnames/lfn.h"
#include "support/dialogs.h"

using namespace vtl::core;

namespace {

constexpr WORD kFileListId = 1120;
constexpr WORD kDirectoryListId = 1121;

// The file and directory list boxes of a common dialog get a horizontal
// scroll bar (for long names and descriptions) and hide the vertical one
// when it is not needed.
void widen_list_box(HWND window, const CREATESTRUCT* create) {
    char className[20] = "";
    GetClassName(window, className, sizeof className);
    if (lstrcmpi(className, "listbox") != 0) return;
    WORD id = static_cast<WORD>(create->hMenu);
    if (id != kFileListId && id != kDirectoryListId) return;
    if (!PROP_GET(create->hwndParent, kCommonDialogProp)) return;
    SetWindowLong(window, GWL_STYLE, (create->style & ~LBS_DISABLENOSCROLL) | WS_HSCROLL);
}

void on_create(HWND window, const CREATESTRUCT* create) {
    if (create->style & WS_CHILD) {
        widen_list_box(window, create);
    } else if (is_common_dialog_module(window)) {
        PROP_SET(window, kCommonDialogProp, 1);
    }
}

}  // namespace

LRESULT CALLBACK VTL_CALLWNDPROC(int code, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CallNextHookEx(g.hook, code, wParam, lParam);
    if (code < 0) return result;
    const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (!message) return result;
    switch (message->message) {
        case WM_ACTIVATEAPP:
            // Pending long names are written whenever an application is
            // activated or deactivated.
            LFN_COMMIT(0);
            break;
        case WM_NCCREATE:
            if (message->lParam) on_create(message->hwnd, reinterpret_cast<const CREATESTRUCT*>(message->lParam));
            break;
        case WM_INITDIALOG:
            if (is_common_dialog_module(message->hwnd)) attach_dialog(message->hwnd, message->lParam);
            break;
        case WM_NCDESTROY:
            // A window that goes takes its entries of the property table
            // with it, also a marked dialog that was never attached.
            PROP_REMOVEALL(message->hwnd);
            break;
        default: break;
    }
    return result;
}

// The library installs no WH_CBT hook of its own, so it holds no handle to
// chain with; the result 0 lets every window be created.
LRESULT CALLBACK VTL_CBTPROC(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && lParam) {
        const CBT_CREATEWND* create = reinterpret_cast<const CBT_CREATEWND*>(lParam);
        if (create->lpcs && (create->lpcs->style & WS_CHILD))
            widen_list_box(static_cast<HWND>(wParam), create->lpcs);
    }
    return 0;
}

namespace vtl::core {

bool install_hook() {
    if (!g.hook) g.hook = SetWindowsHookEx(WH_CALLWNDPROC, VTL_CALLWNDPROC, g.instance, 0);
    return g.hook != 0;
}

void remove_hook() {
    if (!g.hook) return;
    UnhookWindowsHookEx(g.hook);
    g.hook = 0;
}

}  // namespace vtl::core

BOOL WINAPI VTL_ENABLE(WORD enable) {
    if (enable) install_hook();
    else remove_hook();
    return 1;
}

BOOL WINAPI VTL_ISOPENDIALOG() { return PROP_GETPROPCOUNT() > 0; }
