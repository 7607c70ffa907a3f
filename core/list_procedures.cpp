// The procedures of an attached dialog's file and directory lists. They
// pass every message to the lists' own procedures until the lists show
// long names.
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
