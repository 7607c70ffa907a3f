// Loading a dialog's configuration: the application record, the profile
// record (or, for a dialog seen the first time, "Default Config"), and
// the dialog's file lists. Used by attach and when the configuration
// changed elsewhere.
#include <cstring>

#include "core/context.h"
#include "core/dialog_records.h"
#include "core/globals.h"
#include "core/history.h"
#include "core/profiles.h"
#include "support/strlist.h"

namespace vtl::core {

void load_configuration(LPDLGCONTEXT c) {
    PARAM_READ(c->appSettings);
    if (!MSTR_FIND(c->app.titles, c->title, FALSE)) MSTR_ADD(c->app.titles, c->title);
    if (!c->app.profile[0]) {
        lstrcpyn(c->app.profile, kMainProfile, sizeof c->app.profile);
        MSTR_ADD(c->app.profiles, kMainProfile);
    }

    char name[kMaxRecordName + 1];
    profile_section(name, c->application, c->app.sameSettings ? nullptr : c->title, c->app.profile);
    // The profile's string lists belong to its object: a new object makes
    // them afresh.
    PARAM_DESTROY(c->profileSettings);
    WORD multiSelect = c->profile.multiSelect;
    std::memset(&c->profile, 0, sizeof c->profile);
    c->profile.multiSelect = multiSelect;
    c->profileSettings = PARAM_CREATE(g.database, kProfileKeys, &c->profile, name, kProfilePrefix);
    if (!PARAM_READ(c->profileSettings)) {
        PARAM_SETSECTION(c->profileSettings, kDefaultConfigRecord, nullptr);
        PARAM_READ(c->profileSettings);
        PARAM_SETSECTION(c->profileSettings, name, kProfilePrefix);
        c->profile.listName[0] = 0;
        c->profile.showToolbar = g.config.showToolbar;
        save_positions(c);
        // The common dialog fills its lists only after this: the carets
        // read now are of empty lists. The file caret 0xFFFF says that
        // there are no positions to restore, so the common dialog's own
        // highlight (the current directory) stays until positions are
        // saved at the dialog's end.
        c->profile.fileCaret = -1;
    }
    if (!c->profile.listName[0]) lstrcpyn(c->profile.listName, c->listName, 61);

    for (int i = 0; i < DLGFIELD_COUNT; ++i) c->fields[i].id = c->profile.fieldIds[i];
    close_file_lists(c);
    open_file_lists(c);
}

}  // namespace vtl::core
