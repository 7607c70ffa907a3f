// The history exports: the request the popup menu posts to the launcher
// for the list editor, and the list and profile operations the
// configuration dialogs run in the launcher's task.
#include "core/globals.h"
#include "core/history.h"
#include "core/message_box.h"
#include "core/profiles.h"
#include "support/memory.h"

using namespace vtl::core;

LPVOID WINAPI HIST_CREATESTRUCT() { return vtl::support::pool_alloc(sizeof(HISTREQUEST)); }

void WINAPI HIST_DESTROYSTRUCT(LPVOID request) {
    auto* r = static_cast<HISTREQUEST*>(request);
    if (!r) return;
    // The request owns its copy of the list name.
    vtl::support::pool_free(const_cast<LPSTR>(r->list));
    vtl::support::pool_free(r);
}

SHORT WINAPI HIST_UPDATEEX(LPVOID request) {
    auto* r = static_cast<HISTREQUEST*>(request);
    if (!r || !(r->flags & HISTREQUEST_EDIT)) return 0;
    LPFILELIST list = open_list(r->list, FALSE);
    if (!list) return 0;
    read_list(list);
    // The list editor is not built yet; the list stays as it was.
    show_not_available();
    close_list(list);
    return 0;
}

BOOL WINAPI HIST_SETLISTNAME(LPVOID request, LPCSTR name) {
    return set_request_list(static_cast<HISTREQUEST*>(request), name);
}

BOOL WINAPI HIST_REGISTERLIST(HWND owner, LPCSTR name, WORD edit) { return register_list(owner, name, edit); }

BOOL WINAPI HIST_DELETELIST(LPCSTR name, WORD ask) { return delete_list(name, ask); }

HANDLE WINAPI HIST_GETUSERS(LPCSTR name) { return list_users(name); }

BOOL WINAPI HIST_FILLCONTROL(HWND window) { return fill_control(window); }

BOOL WINAPI CONFIG_REMOVEPROFILE(LPCSTR application, LPCSTR profile) { return remove_profile(application, profile); }

BOOL WINAPI CONFIG_REMOVEAPPLICATION(LPCSTR application) { return remove_application(application); }
