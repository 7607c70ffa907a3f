// The dialog class "#32770" and DefDlgProc: the dialog procedure kept at
// DWL_DLGPROC first, then the dialog manager's default handling.
#include <map>

#include "kernel/component.h"
#include "user/dialog_internal.h"

namespace vtl::platform {
namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
std::map<HWND, std::shared_ptr<DialogInfo>>& infos() {
    static std::map<HWND, std::shared_ptr<DialogInfo>> m;
    return m;
}

ComponentRegistration g_component(kOrderControls + 1, "dialogs", [] {
    infos().clear();
    register_dialog_class();
}, [] { infos().clear(); });

// Messages whose answer is the dialog procedure's own return value rather
// than DWL_MSGRESULT.
bool answers_directly(UINT msg) {
    switch (msg) {
        case WM_CTLCOLOR:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
        case WM_INITDIALOG:
            return true;
    }
    return false;
}

// Leaves the earlier choice alone when the focus is outside the dialog, so a late call does not
// overwrite it.
void save_focus(HWND dialog) {
    auto info = dialog_info(dialog);
    HWND focus = GetFocus();
    if (info && focus && IsChild(dialog, focus)) info->saved_focus = focus;
}

// The dialog gets a chance to choose its brush through WM_CTLCOLOR; with no brush, DefWindowProc
// erases instead.
LRESULT erase_background(HWND dialog, HDC dc) {
    auto brush = static_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLOR, dc, MAKELONG(dialog, CTLCOLOR_DLG)));
    if (!brush) return DefWindowProc(dialog, WM_ERASEBKGND, dc, 0);
    RECT r;
    GetClientRect(dialog, &r);
    FillRect(dc, &r, brush);
    return TRUE;
}

LRESULT default_dialog_message(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto info = dialog_info(dialog);
    switch (msg) {
        case WM_ERASEBKGND:
            return erase_background(dialog, static_cast<HDC>(wParam));
        case WM_ACTIVATE:
            // Focus is saved on deactivation and given back on activation. An iconic dialog skips
            // the second step and keeps its saved control for later.
            if (wParam == WA_INACTIVE) save_focus(dialog);
            else if (!IsIconic(dialog)) dialog_restore_focus(dialog);
            return 0;
        case WM_SETFOCUS:
            dialog_restore_focus(dialog);
            return 0;
        case WM_SHOWWINDOW:
            if (!wParam) save_focus(dialog);
            return DefWindowProc(dialog, msg, wParam, lParam);
        case WM_CLOSE: {
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            // Posted, so WM_CLOSE returns before the cancel command is handled. A disabled Cancel
            // button refuses the close with a beep.
            if (cancel && !IsWindowEnabled(cancel)) MessageBeep(0);
            else PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
            return 0;
        }
        case WM_NEXTDLGCTL: {
            // A non-zero low word of lParam means wParam is the control itself; otherwise wParam
            // is the direction, non-zero for the previous tab stop.
            HWND target = LOWORD(lParam) ? static_cast<HWND>(wParam)
                                         : next_tab_stop(dialog, dialog_child_of(dialog, GetFocus()), wParam != 0);
            dialog_set_focus(dialog, target);
            return 0;
        }
        case DM_GETDEFID:
            // The flag in the high word distinguishes a real default id from none: 0 makes
            // default_button fall back to IDOK.
            return info && info->has_default_id ? MAKELONG(info->default_id, DC_HASDEFID) : 0;
        case DM_SETDEFID:
            dialog_set_default_id(dialog, wParam);
            return TRUE;
        case WM_GETFONT:
            return info ? info->font : 0;
        case WM_SETFONT:
            if (info) info->font = static_cast<HFONT>(wParam);
            return 0;
        case WM_NCDESTROY:
            // The font is deleted only if the dialog owns it, and before the record that holds its
            // handle is dropped.
            if (info) {
                if (info->owns_font && info->font) DeleteObject(info->font);
                drop_dialog_info(dialog);
            }
            return DefWindowProc(dialog, msg, wParam, lParam);
        case WM_GETDLGCODE:
            return 0;
    }
    return DefWindowProc(dialog, msg, wParam, lParam);
}

}  // namespace

std::shared_ptr<DialogInfo> dialog_info(HWND dialog) {
    auto it = infos().find(dialog);
    return it == infos().end() ? nullptr : it->second;
}

std::shared_ptr<DialogInfo> add_dialog_info(HWND dialog) {
    auto info = std::make_shared<DialogInfo>();
    infos()[dialog] = info;
    return info;
}

void drop_dialog_info(HWND dialog) {
    auto it = infos().find(dialog);
    if (it == infos().end()) return;
    // Code further up the call stack may still hold the shared pointer; the mark tells it that the
    // dialog has gone, though the record remains readable.
    it->second->dead = true;
    infos().erase(it);
}

void register_dialog_class() {
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = DefDlgProc;
    // Reserves the DWL_ slots, among them the procedure and message result that DefDlgProc reads
    // back with GetWindowLong.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "#32770";
    register_system_class(wc);
}

}  // namespace vtl::platform

using namespace vtl::platform;

LRESULT WINAPI DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(dialog)) return 0;
    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLong(dialog, DWL_DLGPROC))) {
        BOOL handled = proc(dialog, msg, wParam, lParam);
        // For these messages the procedure's return value is the answer itself, such as a brush
        // for WM_CTLCOLOR. WM_INITDIALOG returns even a FALSE, which tells the creator not to set
        // the focus, so it must not reach the default handling.
        if (answers_directly(msg) && (handled || msg == WM_INITDIALOG)) return handled;
        // The procedure may have destroyed its own dialog, and then there are no extra bytes left
        // to read DWL_MSGRESULT from.
        if (!IsWindow(dialog)) return handled;
        if (handled) return GetWindowLong(dialog, DWL_MSGRESULT);
    }
    return default_dialog_message(dialog, msg, wParam, lParam);
}
