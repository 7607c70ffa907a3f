// Detaching from a file dialog at WM_DESTROY (or right after attach, for
// a dialog the user switched off): the application's structure is its own
// again, the records are written, and the context waits in the released
// list until the next attach, since messages may still arrive for the
// window.
#include <cstring>
#include <initializer_list>

#include "core/context.h"
#include "core/file_types.h"
#include "core/globals.h"
#include "core/history.h"
#include "core/later_parts.h"
#include "core/toolbar_window.h"
#include "support/dialogs.h"

namespace vtl::core {

void restore_initial_fields(LPDLGCONTEXT c) {
    if (!c->restorePending) return;
    c->restorePending = 0;
    if (c->noStructure || !c->ofn) return;
    c->ofn->lpstrInitialDir = c->ofnCopy.lpstrInitialDir;
    c->ofn->lpstrFile = c->ofnCopy.lpstrFile;
    c->ofn->nMaxFile = c->ofnCopy.nMaxFile;
}

void restore_structure(LPDLGCONTEXT c) {
    restore_initial_fields(c);
    OPENFILENAME* ofn = c->ofn;
    if (c->noStructure || !ofn) return;
    // The flags the common dialog returns (read-only, extension
    // different) stay; only the hook flag is the application's again.
    ofn->Flags = (ofn->Flags & ~OFN_ENABLEHOOK) | (c->ofnCopy.Flags & OFN_ENABLEHOOK);
    ofn->lpfnHook = c->ofnCopy.lpfnHook;
    ofn->lpstrFilter = c->ofnCopy.lpstrFilter;
    c->ofn = nullptr;
}

void let_go_of_attached_dialogs() {
    for (LPDLGCONTEXT c = g.attached; c; c = c->nextAttached) {
        if (!IsWindow(c->dialog)) continue;
        c->detaching = 1;
        for (LPEVENTREG& registration : c->events) {
            EVENT_RELEASE(registration);
            registration = nullptr;
        }
        unsubclass_lists(c);
        if (c->ownProc) SetWindowLong(c->dialog, GWL_WNDPROC, reinterpret_cast<LPARAM>(c->ownProc));
        destroy_toolbar_window(c);
        PROP_REMOVEALL(c->dialog);
    }
    g.attached = nullptr;
}

void detach(LPDLGCONTEXT c) {
    c->detaching = 1;
    restore_structure(c);
    if (c->toolbarWindow) KillTimer(c->toolbarWindow, kBlinkTimer);
    destroy_toolbar_window(c);
    // Releasing a registration still delivers what it has pending.
    for (LPEVENTREG& registration : c->events) {
        EVENT_RELEASE(registration);
        registration = nullptr;
    }
    if (c->setUp) {
        PARAM_WRITE(c->appSettings);
        PARAM_WRITE(c->profileSettings);
        c->setUp = 0;
    }
    PARAM_DESTROY(c->appSettings);
    PARAM_DESTROY(c->profileSettings);
    c->appSettings = c->profileSettings = 0;
    c->app.profiles = c->app.titles = 0;
    c->profile.fileTypes = c->profile.ownFileTypes = c->profile.permanents = 0;
    c->profile.floaters = c->profile.foundFiles = 0;
    close_file_lists(c);
    floaters_free(c);
    release_file_types(c);

    if (c->replaceDone)
        PostMessage(g.owner, VTLM_REPLACEWARNING, c->replaceCount, MAKELPARAM(GetActiveWindow(), 0));
    // The lists get their own procedures back: they outlive the dialog's
    // WM_DESTROY, and their context goes now.
    unsubclass_lists(c);
    PROP_REMOVE(c->dialog, kSubclassedProp);
    PROP_REMOVE(c->dialog, kContextProp);
    PROP_REMOVE(c->dialog, "CommonDialog");
    for (DLGFIELDINDEX list : {DLGFIELD_FILES, DLGFIELD_DIRS})
        if (HWND w = field(c, list)) PROP_REMOVE(w, kContextProp);
    if (g.current == c) g.current = nullptr;
    for (LPDLGCONTEXT* link = &g.attached; *link; link = &(*link)->nextAttached) {
        if (*link != c) continue;
        *link = c->nextAttached;
        break;
    }
    release_context(c);
    close_shared_state(true);
}

}  // namespace vtl::core
