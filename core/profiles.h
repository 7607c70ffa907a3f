// Profiles: the named configurations of each application's file dialogs,
// kept as records "PROF.<application>[.<dialog>].<profile>" (the dialog
// left out while one profile serves every dialog of the application, key
// 1043). Enumerating them, removing them, and finding who uses a list.
#pragma once

#include "core/vtllib.h"

namespace vtl::core {

// The record name of a profile without its prefix into out
// (kMaxRecordName + 1 bytes); dialog null for the form without the dialog.
int profile_section(LPSTR out, LPCSTR application, LPCSTR dialog, LPCSTR profile);

// The callback of the enumeration: application (its module name), dialog
// title, profile name (null in the call made for the dialog itself), the
// caller's value. 0 stops the enumeration.
using PROFILEENUMPROC = BOOL(WINAPI*)(LPCSTR application, LPCSTR dialog, LPCSTR profile, LPARAM user);

// For each configured application (list order; only the one named, case
// aside, when application is not null), for each of its dialogs: the
// callback for the dialog, then once for each profile. 1 when it ran to
// the end, 0 when the callback stopped it or the settings cannot be read.
BOOL enumerate_profiles(LPCSTR application, PROFILEENUMPROC callback, LPARAM user);

// Removes the profile's records of every dialog of the application, in
// both forms (with and without the dialog). 1 when the enumeration ran.
BOOL remove_profile(LPCSTR application, LPCSTR profile);
// Removes every profile record of the application, its application record
// and its entry among the configured applications.
BOOL remove_application(LPCSTR application);

// A new string list of the descriptions of the applications whose profiles
// use the list (as their list, a permanent or a floater), each once; 0
// when none does.
HANDLE list_users(LPCSTR listName);

}  // namespace vtl::core
