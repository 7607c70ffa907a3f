// Dialogs with the 3-D look, and the library's table of dialogs.
//
// Every message of such a dialog passes FNDLG3DPROC, which finds the
// caller's procedure in the table. A dialog's entry is made by the first
// message that reaches FNDLG3DPROC for it, which comes before
// DialogBoxParam or CreateDialogParam returns, so the procedure can be
// handed over in one library-wide slot: the pending procedure.
#include "support/detail/dialogs_impl.h"
#include "support/dialogs.h"

namespace {

struct DialogEntry {
    HWND window;   // 0 in a free entry
    LPARAM value;  // the caller's
    DLGPROC proc;  // 0 in an entry made by DIALOGSETPARAM3D alone
};

constexpr int kDialogEntries = 64;

DialogEntry g_entries[kDialogEntries];
DLGPROC g_pending = nullptr;

DialogEntry* entry_of(HWND window) {
    for (DialogEntry& e : g_entries)
        if (e.window == window) return &e;
    return nullptr;
}

DialogEntry* first_free() {
    for (DialogEntry& e : g_entries)
        if (!e.window) return &e;
    return nullptr;
}

// A free entry; when there is none, the entries of windows that no longer
// exist are dropped first.
DialogEntry* take_entry(HWND window, DLGPROC proc) {
    DialogEntry* e = first_free();
    if (!e) {
        for (DialogEntry& stale : g_entries)
            if (!IsWindow(stale.window)) stale = DialogEntry{};
        e = first_free();
    }
    if (e) *e = DialogEntry{window, 0, proc};
    return e;
}

// The entry of a dialog that a message reaches. An entry without a
// procedure found here belongs to an earlier window of the same handle.
DialogEntry* dialog_entry(HWND dialog) {
    DialogEntry* e = entry_of(dialog);
    if (e && e->proc) return e;
    if (e) *e = DialogEntry{};
    return take_entry(dialog, g_pending);
}

}  // namespace

namespace vtl::support::detail {

void reset_dialog_table() {
    for (DialogEntry& e : g_entries) e = DialogEntry{};
    g_pending = nullptr;
}

}  // namespace vtl::support::detail

WINEXPORT int WINAPI DIALOGBOX3D(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return DIALOGBOXPARAM3D(instance, templateName, parent, proc, 0);
}

WINEXPORT int WINAPI DIALOGBOXPARAM3D(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                                      LPARAM init) {
    g_pending = proc;
    return DialogBoxParam(instance, templateName, parent, FNDLG3DPROC, init);
}

WINEXPORT HWND WINAPI CREATEDIALOG3D(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return CREATEDIALOGPARAM3D(instance, templateName, parent, proc, 0);
}

WINEXPORT HWND WINAPI CREATEDIALOGPARAM3D(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                                          LPARAM init) {
    g_pending = proc;
    return CreateDialogParam(instance, templateName, parent, FNDLG3DPROC, init);
}

WINEXPORT BOOL WINAPI FNDLG3DPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogEntry* e = dialog_entry(dialog);
    // With the table full the pending procedure serves the dialog.
    DLGPROC proc = e ? e->proc : g_pending;
    switch (msg) {
        case WM_CTLCOLOR:
            return static_cast<BOOL>(CTL3DCTLCOLOREX(msg, wParam, lParam));
        case WM_NCDESTROY:
            if (e) *e = DialogEntry{};
            break;
        case WM_INITDIALOG:
            SETSTATICFONT(dialog, SETSTATICFONT_ALL, static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)));
            CTL3DSUBCLASSDLGEX(dialog, CTL3D_ALLCONTROLS);
            break;
    }
    return proc ? proc(dialog, msg, wParam, lParam) : FALSE;
}

WINEXPORT LPARAM WINAPI DIALOGGETPARAM3D(HWND window) {
    DialogEntry* e = window ? entry_of(window) : nullptr;
    return e ? e->value : 0;
}

WINEXPORT LPARAM WINAPI DIALOGSETPARAM3D(HWND window, LPARAM value) {
    if (!window) return 0;
    DialogEntry* e = entry_of(window);
    if (!e && !(e = take_entry(window, nullptr))) return 0;
    LPARAM previous = e->value;
    e->value = value;
    return previous;
}

WINEXPORT BOOL WINAPI DIALOGFREEPARAM3D(HWND window) {
    DialogEntry* e = window ? entry_of(window) : nullptr;
    if (!e || e->proc) return FALSE;
    *e = DialogEntry{};
    return TRUE;
}
