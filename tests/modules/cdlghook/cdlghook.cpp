// The test library that attaches to the common file dialogs (see
// cdlghook.h).
#include "cdlghook.h"

#include <cstring>

namespace {

// Follows a common file dialog from its creation to its destruction and logs what passes on the
// way. CDLGHOOK_INSTALL resets the state and sets the hook; call_wnd_proc then recognises the
// dialog at WM_INITDIALOG and hands it to attach, after which dialog_subclass, hook_proc and
// list_subclass get their share of the messages. They append through record to one event array,
// which the exports read back by index. The attached dialog lives in a single set of globals, so
// one dialog is handled at a time.
HINSTANCE g_instance = 0;
HHOOK g_hook = 0;
CdlgHookSetup g_setup{};
int g_refusals_left = 0;

CdlgHookEvent g_events[CDLGHOOK_MAX_EVENTS];
int g_event_count = 0;

// The dialog being attached to, and what is put back later.
HWND g_dialog = 0;
// Non-null only between attach and detach; the procedures test it before they touch the caller's
// structure.
OPENFILENAME* g_ofn = nullptr;
WNDPROC g_dialog_proc = nullptr;
LPCSTR g_saved_initial_dir = nullptr;
LPSTR g_saved_file = nullptr;
DWORD g_saved_max_file = 0;
LPCSTR g_saved_filter = nullptr;
DWORD g_saved_flags = 0;
LPOFNHOOKPROC g_saved_hook = nullptr;
char g_file[128];
WNDPROC g_file_list_proc = nullptr;
WNDPROC g_directory_list_proc = nullptr;

// Compares without case. The length test comes first, so that s + a - b cannot point before the
// string: for "X:\COMMDLG.DLL" (14) and "COMMDLG.DLL" (11) the comparison starts at offset 3.
bool ends_with(const char* s, const char* tail) {
    size_t a = std::strlen(s), b = std::strlen(tail);
    return a >= b && lstrcmpi(s + a - b, tail) == 0;
}

// Returns the new entry so that the caller can fill in further fields. Once 512 events are stored,
// callers get a shared spare entry instead, and the count stays at 512.
CdlgHookEvent& record(int source, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    static CdlgHookEvent overflow;
    if (g_event_count >= CDLGHOOK_MAX_EVENTS) return overflow;
    CdlgHookEvent& e = g_events[g_event_count++];
    // Installing again resets only the count, so an entry may still hold fields of an earlier run.
    std::memset(&e, 0, sizeof e);
    e.source = source;
    e.hwnd = hwnd;
    e.msg = msg;
    e.wParam = wParam;
    e.lParam = lParam;
    return e;
}

UINT CALLBACK hook_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CdlgHookEvent& e = record(kSeenByHookProc, hwnd, msg, wParam, lParam);
    if (g_ofn && g_ofn->lpstrFile) lstrcpyn(e.file, g_ofn->lpstrFile, sizeof e.file);
    if (msg == RegisterWindowMessage(FILEOKSTRING) && g_refusals_left > 0) {
        // With refusals set to 2, the first two OKs return 1 here, which keeps the dialog open and
        // bypasses the application's hook; the third goes on below.
        --g_refusals_left;
        return 1;
    }
    // The application's own hook comes next.
    if ((g_saved_flags & OFN_ENABLEHOOK) && g_saved_hook) return g_saved_hook(hwnd, msg, wParam, lParam);
    return 0;
}

// Runs once the dialog's own procedure has handled WM_INITDIALOG. From then on lpstrFile is the
// caller's buffer again, so the chosen name ends up where the caller looks for it.
void put_back_after_init() {
    g_ofn->lpstrInitialDir = g_saved_initial_dir;
    g_ofn->lpstrFile = g_saved_file;
    g_ofn->nMaxFile = g_saved_max_file;
}

void detach() {
    g_ofn->Flags = g_saved_flags;
    g_ofn->lpfnHook = g_saved_hook;
    g_ofn->lpstrFilter = g_saved_filter;
    SetWindowLong(g_dialog, GWL_WNDPROC, reinterpret_cast<LPARAM>(g_dialog_proc));
    g_dialog = 0;
    g_ofn = nullptr;
}

// Passes each message on before it changes the structure: COMMDLG must still find the substituted
// values during WM_INITDIALOG, and the hook and filter stay in place until WM_DESTROY has been
// handled.
LRESULT CALLBACK dialog_subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG || msg == WM_ENABLE || msg == WM_SHOWWINDOW || msg == WM_DESTROY)
        record(kSeenBySubclass, hwnd, msg, wParam, lParam);
    WNDPROC next = g_dialog_proc;
    LRESULT r = CallWindowProc(next, hwnd, msg, wParam, lParam);
    if (msg == WM_INITDIALOG && g_ofn) put_back_after_init();
    if (msg == WM_DESTROY && g_ofn) detach();
    return r;
}

LRESULT CALLBACK list_subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WORD id = static_cast<WORD>(GetWindowWord(hwnd, GWW_ID));
    if (msg == LB_RESETCONTENT || msg == LB_ADDSTRING || msg == LB_INSERTSTRING) {
        // lParam is logged as 0 because the string it points to need not outlive the message; the
        // text is copied into e.file, cut to 79 characters.
        CdlgHookEvent& e = record(kSeenByListSubclass, hwnd, msg, wParam, 0);
        e.id = id;
        if (msg != LB_RESETCONTENT && lParam) lstrcpyn(e.file, reinterpret_cast<const char*>(lParam), sizeof e.file);
    }
    // Both lists share this procedure, so the control id picks the one to continue with.
    return CallWindowProc(id == IDC_CD_FILE_LIST ? g_file_list_proc : g_directory_list_proc, hwnd, msg, wParam, lParam);
}

void subclass_lists(HWND dialog) {
    auto proc = reinterpret_cast<LPARAM>(list_subclass);
    g_file_list_proc = reinterpret_cast<WNDPROC>(SetWindowLong(GetDlgItem(dialog, IDC_CD_FILE_LIST), GWL_WNDPROC, proc));
    g_directory_list_proc =
        reinterpret_cast<WNDPROC>(SetWindowLong(GetDlgItem(dialog, IDC_CD_DIRECTORY_LIST), GWL_WNDPROC, proc));
}

bool is_commdlg_window(HWND hwnd) {
    char module[80] = "";
    GetModuleFileName(GetWindowWord(hwnd, GWW_HINSTANCE), module, sizeof module);
    return ends_with(module, "COMMDLG.DLL");
}

// Saves the caller's fields before overwriting them. The dialog is subclassed while the hook still
// holds WM_INITDIALOG, and dialog_subclass must receive that same message, since
// put_back_after_init runs from there.
void attach(HWND dialog, OPENFILENAME* ofn) {
    g_dialog = dialog;
    g_ofn = ofn;
    g_saved_initial_dir = ofn->lpstrInitialDir;
    g_saved_file = ofn->lpstrFile;
    g_saved_max_file = ofn->nMaxFile;
    g_saved_filter = ofn->lpstrFilter;
    g_saved_flags = ofn->Flags;
    g_saved_hook = ofn->lpfnHook;
    lstrcpyn(g_file, g_setup.file ? g_setup.file : "", sizeof g_file);
    ofn->lpstrInitialDir = g_setup.initial_dir;
    ofn->lpstrFile = g_file;
    ofn->nMaxFile = sizeof g_file;
    ofn->lpstrFilter = g_setup.filter;
    ofn->nFilterIndex = g_setup.filter_index;
    ofn->Flags |= OFN_ENABLEHOOK;
    ofn->lpfnHook = hook_proc;
    g_dialog_proc = reinterpret_cast<WNDPROC>(
        SetWindowLong(dialog, GWL_WNDPROC, reinterpret_cast<LPARAM>(dialog_subclass)));
}

void saw_creation(HWND hwnd, const CREATESTRUCT* cs) {
    CdlgHookEvent& e = record(kSeenByCallWndProc, hwnd, WM_NCCREATE, 0, 0);
    // For a child window, hMenu carries the control id.
    e.id = static_cast<WORD>(cs->hMenu);
    e.parent = cs->hwndParent;
    GetClassName(hwnd, e.class_name, sizeof e.class_name);
    GetModuleFileName(GetWindowWord(hwnd, GWW_HINSTANCE), e.module_file, sizeof e.module_file);
    // The file list of a common dialog takes several selections.
    if (e.id == IDC_CD_FILE_LIST && cs->hwndParent && is_commdlg_window(cs->hwndParent) &&
        lstrcmpi(e.class_name, "listbox") == 0)
        SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) | LBS_EXTENDEDSEL);
}

LRESULT CALLBACK call_wnd_proc(int code, WPARAM wParam, LPARAM lParam) {
    if (code < 0) return CallNextHookEx(g_hook, code, wParam, lParam);
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    switch (cwp->message) {
        case WM_NCCREATE:
            saw_creation(cwp->hwnd, reinterpret_cast<const CREATESTRUCT*>(cwp->lParam));
            break;
        case WM_INITDIALOG:
            record(kSeenByCallWndProc, cwp->hwnd, cwp->message, cwp->wParam, cwp->lParam);
            // Once a dialog is attached, later ones are logged but left alone until detach clears
            // g_dialog.
            if (!g_dialog && is_commdlg_window(cwp->hwnd) && cwp->lParam)
                attach(cwp->hwnd, reinterpret_cast<OPENFILENAME*>(cwp->lParam));
            break;
        case WM_SHOWWINDOW:
            if (cwp->hwnd != g_dialog) break;
            record(kSeenByCallWndProc, cwp->hwnd, cwp->message, cwp->wParam, cwp->lParam);
            // A second subclassing would store list_subclass as its own predecessor and recurse
            // without end, so a saved procedure also serves as the mark that it is done.
            if (cwp->wParam && !g_file_list_proc) subclass_lists(g_dialog);
            break;
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

WINEXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
    g_instance = instance;
    return 1;
}

WINEXPORT BOOL CDLGHOOK_INSTALL(const CdlgHookSetup* setup) {
    if (g_hook || !setup) return FALSE;
    // Copies the pointers, not the strings, so the caller must keep the strings alive until attach
    // has read them.
    g_setup = *setup;
    g_refusals_left = setup->refusals;
    g_event_count = 0;
    g_dialog = 0;
    g_ofn = nullptr;
    g_file_list_proc = g_directory_list_proc = nullptr;
    // Task 0 makes the hook system-wide; it needs the instance that LibMain stored.
    g_hook = SetWindowsHookEx(WH_CALLWNDPROC, call_wnd_proc, g_instance, 0);
    return g_hook != 0;
}

// Leaves the event log in place, so it can still be read until the next installation.
WINEXPORT BOOL CDLGHOOK_REMOVE() {
    BOOL ok = UnhookWindowsHookEx(g_hook);
    g_hook = 0;
    return ok;
}

WINEXPORT int CDLGHOOK_EVENTCOUNT() { return g_event_count; }

WINEXPORT BOOL CDLGHOOK_EVENT(int i, CdlgHookEvent* out) {
    if (i < 0 || i >= g_event_count || !out) return FALSE;
    *out = g_events[i];
    return TRUE;
}
