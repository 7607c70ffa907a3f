// EVENTS_PROC: what an attached dialog does when something changed
// elsewhere: a file list written, the selection, the configuration, long
// names, a file to open, a line replace, a move.
#include "core/context.h"
#include "core/dialog_navigation.h"
#include "core/globals.h"
#include "core/history.h"
#include "longnames/lfn.h"
#include "support/dialogs.h"

namespace vtl::core {

namespace {

void reload_configuration(LPDLGCONTEXT c) {
    if (g.systemSettings) {
        PARAM_READ(g.systemSettings);
        LFN_SETHIDESTATE(g.config.hideDescriptions);
        LFN_SETSTYLE(g.config.noDescriptions && ISWIN95(0) ? 1 : 0);
    }
    unsubclass_lists(c);
    load_configuration(c);
    if (c->setUp) build_toolbar(c);
    find_field_windows(c);
    if (c->setUp) subclass_lists(c);
}

void open_file(LPDLGCONTEXT c, LPARAM parameter) {
    auto* request = reinterpret_cast<const OPENFILEEVENT*>(parameter);
    if (!request || request->context != c) return;
    if (field(c, DLGFIELD_NAME) && request->file) set_field_text(c, request->file);
    press_button(c, IDOK);
}

}  // namespace

}  // namespace vtl::core

using namespace vtl::core;

WORD WINAPI EVENTS_PROC(WORD id, LPARAM user, LPARAM parameter) {
    auto* c = reinterpret_cast<LPDLGCONTEXT>(user);
    if (!c) return 1;
    switch (id) {
        case VTL_EVENT_LISTCHANGED:
            if (!c->detaching) reread_file_lists(c);
            break;
        case VTL_EVENT_SELECTION:
            if (parameter) lstrcpyn(c->selection, reinterpret_cast<LPCSTR>(parameter), sizeof c->selection);
            else c->selection[0] = 0;
            break;
        case VTL_EVENT_CONFIG:
            if (!c->detaching) reload_configuration(c);
            break;
        case LFN_EVENT_CHANGED:
            if (!c->detaching && c->setUp) refresh_dialog(c);
            break;
        case VTL_EVENT_OPENFILE:
            if (!c->detaching) open_file(c, parameter);
            break;
        case VTL_EVENT_REPLACED:
            c->replaceDone = 1;
            c->replaceCount = 1;
            break;
        case VTL_EVENT_MOVED:
            if (c->dialog && IsWindow(c->dialog)) save_positions(c);
            break;
        default: break;
    }
    return 1;
}
