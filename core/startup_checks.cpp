// The checks and warnings of start-up.
#include "core/startup_checks.h"

#include <cstring>

#include "core/globals.h"
#include "core/message_box.h"
#include "core/vtllib.h"
#include "core/warnings.h"
#include "platform/dos.h"
#include "resources/vtllib.h"
#include "support/database.h"
#include "support/dialogs.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

// Compares the settings just read with the state of the system and the database, and warns the
// user or tidies up. VTL_INIT calls these checks while the settings object is open, apart from
// check_age, which needs no settings. Where a dialog may have edited the record, it is read again,
// which overwrites unsaved changes in g.config.
constexpr char kAppPrefix[] = "APP.";
constexpr char kListPrefix[] = "DB.";

// Whether name is the application part (before the tab) of an item of
// the applications list, ignoring case.
bool is_configured_application(const char* name) {
    for (LPSTR item = MSTR_FIRST(g.config.applications); item; item = MSTR_NEXT(item)) {
        const char* tab = std::strchr(item, '\t');
        size_t length = tab ? static_cast<size_t>(tab - item) : std::strlen(item);
        if (length != std::strlen(name) || length >= static_cast<size_t>(kPathSize)) continue;
        char application[kPathSize];
        // The count includes the terminator: for "WRITE\tLetters" length is 5, and 6 copies
        // "WRITE" and its final zero.
        lstrcpyn(application, item, static_cast<int>(length + 1));
        if (lstrcmpi(application, name) == 0) return true;
    }
    return false;
}

// "APP.WRITE" is looked up as "WRITE" among the applications, "DB.Letters" as "Letters" among the
// list names. Records with neither prefix, such as "System Config", are kept.
bool is_orphan(const char* record) {
    if (std::strncmp(record, kAppPrefix, 4) == 0) return !is_configured_application(record + 4);
    if (std::strncmp(record, kListPrefix, 3) == 0) return !MSTR_FIND(g.config.listNames, record + 3, TRUE);
    return false;
}

}  // namespace

void check_last_run(HANDLE settings) {
    if (!g.config.crashDetect || !g.config.running) return;
    int answer = show_setting_warning(IDD_CRASHED);
    if (!g.starting) return;
    if (answer == IDC_HELP) HELP_SHOW(g.owner, g.helpFile, IDD_CRASHED);
    PARAM_READ(settings);
}

void report_database_damage() {
    char folder[kPathSize];
    WORD damage = DB_GETDAMAGE(g.database, folder, sizeof folder);
    if (damage & DB_DAMAGE_READONLY) {
        char wanted[kPathSize];
        wsprintf(wanted, "%sDAMAGED", g.dataDirectory);
        message_box(IDS_DATABASEREADONLY, MB_OK | MB_ICONEXCLAMATION, static_cast<LPCSTR>(g.dataFile),
                    static_cast<LPCSTR>(wanted));
    } else if (damage & DB_DAMAGE_REPAIRED) {
        message_box(IDS_DATABASEREPAIRED, MB_OK | MB_ICONEXCLAMATION, static_cast<LPCSTR>(g.dataFile),
                    static_cast<LPCSTR>(folder));
    }
}

void check_windows_version(HANDLE settings) {
    DWORD stored = g.config.lastVersion;
    if (stored) {
        bool nowWin95 = ISWIN95(0);
        bool wasWin95 = ISWIN95(stored);
        // Both checks follow "Check Windows version on startup", the
        // setting their check boxes edit.
        if (g.config.checkVersion && nowWin95 && !wasWin95) {
            int answer = show_setting_warning(IDD_NOWWIN95);
            if (!g.starting) return;
            if (answer == IDYES) VTL_WEB(g.owner);
            PARAM_READ(settings);
        } else if (g.config.checkVersion && !nowWin95 && wasWin95 && g.config.noDescriptions) {
            show_setting_warning(IDD_BACKTOWIN31);
            if (!g.starting) return;
            PARAM_READ(settings);
        }
    }
    if (g.config.lastVersion != GetVersion()) g.config.lastVersion = GetVersion();
}

void remove_orphaned_records() {
    HANDLE names = DB_GETSECTIONS(g.database);
    for (LPSTR name = MSTR_FIRST(names); name; name = MSTR_NEXT(name))
        if (is_orphan(name)) DB_FREE(g.database, name);
    MSTR_DESTROY(names);
}

void check_age(WORD switchedOff) {
    if (switchedOff) return;
    dosdate_t today{};
    _dos_getdate(&today);
    // This version was built in January 1998.
    bool yearOld = today.year > 1999 || (today.year == 1999 && today.month >= 11);
    if (yearOld && show_setting_warning(IDD_OVERTHEHILL) == IDYES && g.starting) VTL_WEB(g.owner);
}

}  // namespace vtl::core
