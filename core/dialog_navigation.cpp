// Moving an attached dialog to another directory the way its user would:
// the directory typed into the file-name field and OK pressed, with the
// pattern kept; and the dialog's lists read again after the disk changed.
#include "core/dialog_navigation.h"

#include "core/context.h"
#include "core/file_functions.h"
#include "core/globals.h"
#include "core/message_box.h"
#include "longnames/lfn.h"
#include "resources/vtllib.h"
#include "support/fileio.h"

namespace vtl::core {

namespace {

// A missing directory is offered for creation; true when it exists now.
bool directory_ready(LPDLGCONTEXT c, LPCSTR directory) {
    if (FILE_ISDIR(directory)) return true;
    // An entry that names a file now is no directory to go to.
    if (FILE_EXISTS(directory)) {
        MessageBeep(0);
        return false;
    }
    LPCSTR longName = LFN_FINDLONG(directory);
    char shown[kPathSize];
    lstrcpyn(shown, longName && *longName ? longName : directory, sizeof shown);
    if (message_box(IDS_DIRNOTFOUND, MB_YESNOCANCEL | MB_ICONQUESTION, shown) != IDYES) return false;
    return create_directory_path(c->dialog, directory) && FILE_ISDIR(directory);
}

void restore_list(HWND list, SHORT caret, SHORT top) {
    if (!list) return;
    if (top >= 0) SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    if (caret >= 0) SendMessage(list, LB_SETCARETINDEX, static_cast<WPARAM>(caret), 0);
}

}  // namespace

BOOL change_dialog_directory(LPDLGCONTEXT c, LPCSTR directory) {
    if (!directory || !*directory || !directory_ready(c, directory)) return FALSE;
    HWND name = field(c, DLGFIELD_NAME);
    if (!name) return FALSE;
    char saved[kPathSize] = "";
    get_field_text(c, saved, sizeof saved);
    char target[2 * kPathSize];
    lstrcpyn(target, directory, kPathSize);
    if (c->profile.lastPattern[0]) {
        int length = lstrlen(target);
        if (length && target[length - 1] != '\\') lstrcat(target, "\\");
        lstrcat(target, c->profile.lastPattern);
    }
    HWND focus = GetFocus();
    if (focus && focus == field(c, DLGFIELD_DIRS)) SetFocus(name ? name : GetDlgItem(c->dialog, IDOK));
    BOOL enabled = IsWindowEnabled(name);
    EnableWindow(name, TRUE);
    SetFocus(name);
    SendMessage(name, WM_CHAR, ' ', 0);
    set_field_text(c, target);
    ++c->busy;
    SendMessage(c->dialog, WM_COMMAND, IDOK, MAKELPARAM(GetDlgItem(c->dialog, IDOK), BN_CLICKED));
    --c->busy;
    set_field_text(c, saved);
    EnableWindow(name, enabled);
    if (focus && IsWindow(focus)) SetFocus(focus);
    return TRUE;
}

void refresh_dialog(LPDLGCONTEXT c) {
    save_positions(c);
    SendMessage(c->dialog, WM_SETREDRAW, FALSE, 0);
    change_dialog_directory(c, ".");
    ++c->busy;
    MSG msg;
    while (PeekMessage(&msg, c->dialog, 0, 0, PM_NOYIELD | PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    --c->busy;
    restore_list(field(c, DLGFIELD_FILES), c->profile.fileCaret, c->profile.fileTop);
    restore_list(field(c, DLGFIELD_DIRS), c->profile.dirCaret, c->profile.dirTop);
    if (c->focusedList) {
        if (HWND list = GetDlgItem(c->dialog, c->focusedList))
            PostMessage(c->dialog, WM_COMMAND, c->focusedList, MAKELPARAM(list, LBN_SELCHANGE));
    }
    SendMessage(c->dialog, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(c->dialog, nullptr, TRUE);
}

}  // namespace vtl::core
