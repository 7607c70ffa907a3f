// Saving a dialog's positions into its profile block (written with the
// profile record at detach), and its file-name field and buttons.
#include "core/context.h"
#include "core/globals.h"

namespace vtl::core {

void save_positions(LPDLGCONTEXT c) {
    PROFILEBLOCK& p = c->profile;
    RECT d;
    GetWindowRect(c->dialog, &d);
    POINT at{d.left, d.top};
    if (c->applicationWindow && c->applicationWindow != c->dialog) ScreenToClient(c->applicationWindow, &at);
    p.dialogX = static_cast<SHORT>(at.x);
    p.dialogY = static_cast<SHORT>(at.y);
    if (HWND files = field(c, DLGFIELD_FILES)) {
        p.fileCaret = static_cast<SHORT>(SendMessage(files, LB_GETCARETINDEX, 0, 0));
        p.fileTop = static_cast<SHORT>(SendMessage(files, LB_GETTOPINDEX, 0, 0));
    }
    if (HWND dirs = field(c, DLGFIELD_DIRS)) {
        p.dirCaret = static_cast<SHORT>(SendMessage(dirs, LB_GETCARETINDEX, 0, 0));
        p.dirTop = static_cast<SHORT>(SendMessage(dirs, LB_GETTOPINDEX, 0, 0));
    }
    if (p.floatingToolbar && c->toolbarWindow && IsWindowVisible(c->toolbarWindow)) {
        RECT t;
        GetWindowRect(c->toolbarWindow, &t);
        p.toolbarWidth = static_cast<SHORT>(t.right - t.left);
        p.toolbarHeight = static_cast<SHORT>(t.bottom - t.top);
        p.toolbarX = static_cast<SHORT>(t.left - d.left);
        p.toolbarY = static_cast<SHORT>(t.top - d.top);
    }
}

// WM_SETTEXT and WM_GETTEXT sent to the field run in the field's own task
// while this one waits, so the text never travels through a queue.
void set_field_text(LPDLGCONTEXT c, LPCSTR text) {
    HWND name = field(c, DLGFIELD_NAME);
    if (!name) return;
    ++c->busy;
    SendMessage(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    --c->busy;
}

int get_field_text(LPDLGCONTEXT c, LPSTR buffer, int size) {
    HWND name = field(c, DLGFIELD_NAME);
    if (!name || size <= 0) {
        if (size > 0) buffer[0] = 0;
        return 0;
    }
    buffer[0] = 0;
    return static_cast<int>(SendMessage(name, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

void press_button(LPDLGCONTEXT c, WORD id) {
    PostMessage(c->dialog, WM_COMMAND, id, MAKELPARAM(GetDlgItem(c->dialog, id), BN_CLICKED));
}

}  // namespace vtl::core
