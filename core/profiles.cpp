// Profiles of all applications: enumerated through the application
// records, removed record by record, and searched for the users of a file
// list.
#include <cstring>

#include "core/config_access.h"
#include "core/dialog_records.h"
#include "core/globals.h"
#include "core/history.h"
#include "core/profiles.h"
#include "support/database.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

constexpr int kMaxApplicationName = 64;

// The module name of an entry "NAME\tdescription" of the configured
// applications, and its description (the name when it has none).
void split_application(LPCSTR item, LPSTR name, LPSTR description) {
    LPCSTR tab = std::strchr(item, '\t');
    int length = tab ? static_cast<int>(tab - item) : lstrlen(item);
    if (length > kMaxApplicationName) length = kMaxApplicationName;
    lstrcpyn(name, item, length + 1);
    lstrcpyn(description, tab && tab[1] ? tab + 1 : name, kMaxApplicationName + 1);
}

void remove_record(LPCSTR prefix, LPCSTR section) {
    char record[kMaxRecordName + 8];
    wsprintf(record, "%s.%s", prefix, section);
    DB_FREE(g.database, record);
}

void remove_profile_records(LPCSTR application, LPCSTR dialog, LPCSTR profile) {
    char section[kMaxRecordName + 1];
    profile_section(section, application, dialog, profile);
    remove_record(kProfilePrefix, section);
    profile_section(section, application, nullptr, profile);
    remove_record(kProfilePrefix, section);
}

// What FNENUMPROFSPROC looks for and what it found: the module names of the
// applications that use the list.
struct UsersQuery {
    LPCSTR listName;
    HANDLE settings;      // a profile object, pointed at each record in turn
    PROFILEBLOCK block;
    HANDLE applications;  // the configured applications
    HANDLE found;         // module names
};

// The name a state string (floater or permanent) gives: the text before
// its tab, at most 60 characters.
bool names_list(LPCSTR state, LPCSTR listName) {
    char name[kListNameSize];
    LPCSTR tab = std::strchr(state, '\t');
    int length = tab ? static_cast<int>(tab - state) : lstrlen(state);
    if (length > kListNameSize - 1) length = kListNameSize - 1;
    lstrcpyn(name, state, length + 1);
    return lstrcmpi(name, listName) == 0;
}

bool any_names_list(HANDLE states, LPCSTR listName) {
    for (LPSTR item = MSTR_FIRST(states); item; item = MSTR_NEXT(item))
        if (names_list(item, listName)) return true;
    return false;
}

// The description of an application, its list's default name.
void description_of(HANDLE applications, LPCSTR application, LPSTR out) {
    char name[kMaxApplicationName + 1], description[kMaxApplicationName + 1];
    lstrcpyn(out, application, kMaxApplicationName + 1);
    for (LPSTR item = MSTR_FIRST(applications); item; item = MSTR_NEXT(item)) {
        split_application(item, name, description);
        if (lstrcmpi(name, application) != 0) continue;
        lstrcpy(out, description);
        return;
    }
}

// Whether the stored profile record uses the list.
bool profile_uses(UsersQuery& q, LPCSTR section, LPCSTR application) {
    PARAM_SETSECTION(q.settings, section, kProfilePrefix);
    if (!PARAM_READ(q.settings)) return false;
    const PROFILEBLOCK& p = q.block;
    if (p.listName[0]) {
        if (lstrcmpi(p.listName, q.listName) == 0) return true;
    } else {
        // A profile that names no list records into the application's own.
        char description[kMaxApplicationName + 1];
        description_of(q.applications, application, description);
        if (lstrcmpi(description, q.listName) == 0) return true;
    }
    return any_names_list(p.floaters, q.listName) || any_names_list(p.permanents, q.listName);
}

}  // namespace

int profile_section(LPSTR out, LPCSTR application, LPCSTR dialog, LPCSTR profile) {
    LPCSTR withDialog[] = {application, dialog, profile};
    LPCSTR withoutDialog[] = {application, profile};
    return dialog ? compose_record_name(out, kProfilePrefix, withDialog, 3)
                  : compose_record_name(out, kProfilePrefix, withoutDialog, 2);
}

BOOL enumerate_profiles(LPCSTR only, PROFILEENUMPROC callback, LPARAM user) {
    SystemConfigAccess access;
    if (!access || !callback) return 0;
    APPBLOCK app{};
    HANDLE settings = PARAM_CREATE(g.database, kAppKeys, &app, nullptr, kAppPrefix);
    if (!settings) return 0;
    // The applications are taken first: a callback may change the list.
    HANDLE applications = MSTR_CREATE(nullptr);
    MSTR_COPY(applications, access.config().applications);
    BOOL completed = 1;
    char name[kMaxApplicationName + 1], description[kMaxApplicationName + 1];
    for (LPSTR item = MSTR_FIRST(applications); item && completed; item = MSTR_NEXT(item)) {
        split_application(item, name, description);
        if (only && lstrcmpi(name, only) != 0) continue;
        char section[kMaxRecordName + 1];
        LPCSTR parts[] = {name};
        compose_record_name(section, kAppPrefix, parts, 1);
        PARAM_SETSECTION(settings, section, kAppPrefix);
        PARAM_READ(settings);
        for (LPSTR dialog = MSTR_FIRST(app.titles); dialog && completed; dialog = MSTR_NEXT(dialog)) {
            if (!callback(name, dialog, nullptr, user)) completed = 0;
            for (LPSTR profile = MSTR_FIRST(app.profiles); profile && completed; profile = MSTR_NEXT(profile))
                if (!callback(name, dialog, profile, user)) completed = 0;
        }
    }
    MSTR_DESTROY(applications);
    PARAM_DESTROY(settings);
    return completed;
}

BOOL remove_profile(LPCSTR application, LPCSTR profile) {
    if (!application || !profile) return 0;
    BOOL done = enumerate_profiles(application, APPFNPROFILEPROC, reinterpret_cast<LPARAM>(profile));
    DB_COMMIT(g.database);
    return done;
}

BOOL remove_application(LPCSTR application) {
    if (!application || !*application) return 0;
    enumerate_profiles(application, APPFNPROFILEPROC, 0);
    char section[kMaxRecordName + 1];
    LPCSTR parts[] = {application};
    compose_record_name(section, kAppPrefix, parts, 1);
    remove_record(kAppPrefix, section);
    SystemConfigAccess access;
    if (!access) return 0;
    HANDLE applications = access.config().applications;
    char name[kMaxApplicationName + 1], description[kMaxApplicationName + 1];
    for (LPSTR item = MSTR_FIRST(applications); item;) {
        LPSTR next = MSTR_NEXT(item);
        split_application(item, name, description);
        if (lstrcmpi(name, application) == 0) MSTR_DELETETHIS(applications, item);
        item = next;
    }
    access.write();
    return 1;
}

HANDLE list_users(LPCSTR listName) {
    if (!listName || !*listName) return 0;
    SystemConfigAccess access;
    if (!access) return 0;
    UsersQuery q{.listName = listName, .settings = 0, .block = {}, .applications = access.config().applications,
                 .found = MSTR_CREATE(nullptr)};
    q.settings = PARAM_CREATE(g.database, kProfileKeys, &q.block, nullptr, kProfilePrefix);
    if (q.settings && q.found) enumerate_profiles(nullptr, FNENUMPROFSPROC, reinterpret_cast<LPARAM>(&q));
    PARAM_DESTROY(q.settings);
    HANDLE users = 0;
    if (MSTR_GETCOUNT(q.found) > 0) {
        users = MSTR_CREATE(nullptr);
        char description[kMaxApplicationName + 1];
        for (LPSTR name = MSTR_FIRST(q.found); name; name = MSTR_NEXT(name)) {
            description_of(q.applications, name, description);
            MSTR_ADD(users, description);
        }
    }
    MSTR_DESTROY(q.found);
    return users;
}

}  // namespace vtl::core

using namespace vtl::core;

BOOL WINAPI APPFNPROFILEPROC(LPCSTR application, LPCSTR dialog, LPCSTR profile, LPARAM filter) {
    if (!profile) return 1;
    auto* only = reinterpret_cast<LPCSTR>(filter);
    if (only && lstrcmpi(only, profile) != 0) return 1;
    // Both forms: the same-settings switch may have changed since the
    // record was written, and a removed profile must not come back when it
    // is turned again.
    remove_profile_records(application, dialog, profile);
    return 1;
}

BOOL WINAPI FNENUMPROFSPROC(LPCSTR application, LPCSTR dialog, LPCSTR profile, LPARAM query) {
    auto& q = *reinterpret_cast<UsersQuery*>(query);
    if (!profile || MSTR_FIND(q.found, application, FALSE)) return 1;
    char section[kMaxRecordName + 1];
    profile_section(section, application, dialog, profile);
    bool used = profile_uses(q, section, application);
    if (!used) {
        profile_section(section, application, nullptr, profile);
        used = profile_uses(q, section, application);
    }
    if (used) MSTR_ADD(q.found, application);
    return 1;
}
