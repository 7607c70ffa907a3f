// The procedures of the toolbar window and of an attached dialog's file
// and directory lists. The lists pass every message to their own
// procedures until they show long names; the toolbar window runs the
// delayed set-up's timer once and leaves the rest to the default.
#include "core/context.h"
#include "core/globals.h"

using namespace vtl::core;

namespace {

// Calls a list's own procedure and makes the list's dialog current again.
LRESULT call_list_procedure(HWND w, UINT m, WPARAM wParam, LPARAM lParam, WNDPROC DLGCONTEXT::*own) {
    LPDLGCONTEXT c = context_of(w);
    g.current = c;
    WNDPROC procedure = c ? c->*own : nullptr;
    if (!procedure) return DefWindowProc(w, m, wParam, lParam);
    LRESULT result = CallWindowProc(procedure, w, m, wParam, lParam);
    g.current = context_of(w);
    return result;
}

}  // namespace

LRESULT CALLBACK FNFILESPROC(HWND w, UINT m, WPARAM wParam, LPARAM lParam) {
    return call_list_procedure(w, m, wParam, lParam, &DLGCONTEXT::ownFilesProc);
}

LRESULT CALLBACK FNDIRSPROC(HWND w, UINT m, WPARAM wParam, LPARAM lParam) {
    return call_list_procedure(w, m, wParam, lParam, &DLGCONTEXT::ownDirsProc);
}

LRESULT CALLBACK FNMENUPROC(HWND w, UINT m, WPARAM wParam, LPARAM lParam) {
    if (m == WM_TIMER && wParam == kSetupTimer) {
        KillTimer(w, kSetupTimer);
        return 0;
    }
    return DefWindowProc(w, m, wParam, lParam);
}
