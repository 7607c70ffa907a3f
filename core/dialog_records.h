// The records of an attached dialog: the application record
// "APP.<application>", the profile record "PROF.<profile record name>"
// and the defaults record "Default Config", with their key tables.
#pragma once

#include "core/vtllib.h"
#include "support/settings.h"

namespace vtl::core {

inline constexpr char kAppPrefix[] = "APP";
inline constexpr char kProfilePrefix[] = "PROF";
inline constexpr char kDefaultConfigRecord[] = "Default Config";
inline constexpr char kMainProfile[] = "Main";
// The longest record name the record store keeps.
constexpr int kMaxRecordName = 127;

// Key ids of the records that the core reads by name.
enum : WORD {
    kKeyProfile = 204,
    kKeySameSettings = 1043,
    kKeyProfiles = 207,
    kKeyTitles = 107,
    kKeyListName = 203,
    kKeyLastDirectory = 128,
    kKeyLastPattern = 132,
    kKeyShowToolbarHere = 113,
};

// The key tables in the order the records store them, ended by PARAM_END.
extern const PARAMKEY kAppKeys[];
extern const PARAMKEY kProfileKeys[];

// The record name of a dialog record without its prefix: the parts
// joined by ".", cut so that prefix + "." + the name fits in the
// kMaxRecordName characters the record store keeps (so the name written
// at detach is the name found at the next attach). Into out
// (kMaxRecordName + 1 bytes); its length. The application record has the
// part {application}; the profile record {application, title, profile},
// or {application, profile} when one profile serves every dialog.
int compose_record_name(LPSTR out, LPCSTR prefix, const LPCSTR* parts, int count);

}  // namespace vtl::core
