// The registry of list names (key 203 of the global settings): lists
// registered, deleted after asking, and shown in a control.
#include <cstring>

#include "core/config_access.h"
#include "core/globals.h"
#include "core/history.h"
#include "core/message_box.h"
#include "core/profiles.h"
#include "resources/vtllib.h"
#include "support/database.h"
#include "support/strlist.h"

namespace vtl::core {

bool is_registered_in(HANDLE names, LPCSTR name) { return name && *name && MSTR_FIND(names, name, FALSE); }

bool add_list_name(HANDLE names, LPCSTR name) {
    if (!name || !*name) return false;
    char copy[kListNameSize];
    lstrcpyn(copy, name, sizeof copy);
    if (is_registered_in(names, copy)) return true;
    if (MSTR_GETCOUNT(names) >= kMaxRegisteredLists) return false;
    return MSTR_ADD(names, copy) != nullptr;
}

BOOL register_list(HWND, LPCSTR name, BOOL edit) {
    if (edit) {
        // The list editor, which names a new list, is not built yet.
        show_not_available();
        return 0;
    }
    if (!name || !*name) return 0;
    SystemConfigAccess access;
    if (!access) return 0;
    HANDLE names = access.config().listNames;
    char copy[kListNameSize];
    lstrcpyn(copy, name, sizeof copy);
    if (is_registered_in(names, copy)) return 1;
    if (!add_list_name(names, copy)) {
        message_box(IDS_TOOMANYLISTS, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    access.write();
    return 1;
}

namespace {

// The question before a list that applications use is deleted: string 15
// with the list's name, each application on a line, string 16.
int ask_about_users(LPCSTR name, HANDLE users) {
    char first[301] = "", last[301] = "";
    if (LoadString(g.instance, IDS_LISTINUSE, first, sizeof first) <= 0) return 0;
    LoadString(g.instance, IDS_LISTINUSEQUESTION, last, sizeof last);
    constexpr int kMaxText = 2048;
    char text[kMaxText + 1];
    int length = wsprintf(text, first, name);
    if (length < 0) length = 0;
    for (LPSTR user = MSTR_FIRST(users); user; user = MSTR_NEXT(user)) {
        int room = kMaxText - length;
        if (lstrlen(user) + 1 > room) break;
        lstrcpy(text + length, user);
        length += lstrlen(user);
        text[length++] = '\n';
        text[length] = 0;
    }
    lstrcpyn(text + length, last, kMaxText + 1 - length);
    // The names are shown as they are, never read as a format.
    return message_box_text("%s", MB_YESNOCANCEL | MB_ICONEXCLAMATION, text);
}

}  // namespace

BOOL delete_list(LPCSTR given, BOOL ask) {
    if (!given || !*given) return 0;
    char name[kListNameSize];
    lstrcpyn(name, given, sizeof name);
    if (HANDLE users = list_users(name)) {
        int answer = ask_about_users(name, users);
        MSTR_DESTROY(users);
        if (answer != IDYES) return 0;
    } else if (ask && message_box(IDS_DELETELIST, MB_YESNOCANCEL | MB_ICONQUESTION, name) != IDYES) {
        return 0;
    }
    // The question may have let a dialog open meanwhile: the settings are
    // taken only now.
    SystemConfigAccess access;
    if (!access) return 0;
    char record[kListNameSize + sizeof kListPrefix + 1];
    wsprintf(record, "%s.%s", kListPrefix, name);
    DB_FREE(g.database, record);
    while (MSTR_DELETE(access.config().listNames, name, FALSE)) {
    }
    access.write();
    EVENT_TRIGGER(VTL_EVENT_LISTCHANGED, 0);
    return 1;
}

BOOL fill_control(HWND window) {
    SystemConfigAccess access;
    if (!access) return FALSE;
    return MSTR_TOWND(access.config().listNames, window);
}

}  // namespace vtl::core
