// The global settings: the record "System Config" of VTLDB and its key
// table. A key id is also the id of the control that edits the value.
#pragma once

#include <cstddef>

#include "support/settings.h"

namespace vtl::core {

// The value block of the global settings (232 bytes; the offsets are those
// of the key table and of every dialog bound to it).
struct SystemConfig {
    BYTE reserved[196];
    WORD changeToNewDirectory;  // 103
    WORD fastTrackWindows;      // 1203
    WORD addDirectoryName;      // 4020
    WORD ignoreRightButton;     // 4029
    WORD firstTimeWizard;       // 4030
    WORD showToolbar;           // 4031
    HANDLE applications;        // 124: "NAME\tlist name" per configured application
    HANDLE listNames;           // 203: names of the named file lists
    WORD keepDosName;           // 8000
    WORD hideDescriptions;      // 9000
    WORD noDescriptions;        // 9001
    WORD lfnWarning;            // 8011
    DWORD lastVersion;          // 9002 (long): GetVersion of the last start
    WORD noAgeWarning;          // 8014
    WORD running;               // 9002 (flag): set from start-up to an orderly shutdown
    WORD crashDetect;           // 8015
    WORD checkVersion;          // 8016
};
static_assert(sizeof(SystemConfig) == 232);
static_assert(offsetof(SystemConfig, applications) == 208);
static_assert(offsetof(SystemConfig, keepDosName) == 212);
static_assert(offsetof(SystemConfig, lastVersion) == 220);
static_assert(offsetof(SystemConfig, running) == 226);
static_assert(offsetof(SystemConfig, checkVersion) == 230);

// Key ids.
enum : WORD {
    kKeyApplications = 124,
    kKeyListNames = 203,
    kKeyChangeToNewDirectory = 103,
    kKeyFastTrackWindows = 1203,
    kKeyAddDirectoryName = 4020,
    kKeyIgnoreRightButton = 4029,
    kKeyFirstTimeWizard = 4030,
    kKeyShowToolbar = 4031,
    kKeyKeepDosName = 8000,
    kKeyHideDescriptions = 9000,
    kKeyNoDescriptions = 9001,
    kKeyLfnWarning = 8011,
    kKeyNoAgeWarning = 8014,
    kKeyRunning = 9002,
    kKeyCrashDetect = 8015,
    kKeyCheckVersion = 8016,
    kKeyLastVersion = 9002,
};

inline constexpr char kSystemConfigRecord[] = "System Config";

// The key table, ended by PARAM_END.
extern const PARAMKEY kSystemConfigKeys[];

// A settings object over "System Config" of the core's database bound to
// block, read; 0 when none can be made. Free it with close_system_config.
HANDLE open_system_config(SystemConfig* block);
// Frees the object; the block's string-list handles, released with it,
// are cleared.
void close_system_config(HANDLE settings, SystemConfig* block);

}  // namespace vtl::core
