// What start-up checks once the global settings are read: a run that did
// not end orderly, a change of Windows version, records left behind, and
// the age of this version.
#pragma once

#include "platform/win.h"

namespace vtl::core {

// Each takes the settings object over the global settings and reads it
// again when a dialog may have changed them.
void check_last_run(HANDLE settings);
void check_windows_version(HANDLE settings);
// Tells once that the database was found damaged: repaired after a copy
// was kept, or left as it was because no copy could be kept.
void report_database_damage();
// Frees the application records ("APP.") and list records ("DB.") whose
// names are no longer in keys 124 and 203.
void remove_orphaned_records();
// Dialog 6009, unless switched off, once this version is a year old.
void check_age(WORD switchedOff);

}  // namespace vtl::core
