// The key table of "System Config", in the order the record stores it.
#include "core/system_config.h"

#include "core/globals.h"

namespace vtl::core {

namespace {

// Describes the global settings to the settings module and opens and closes an object over them.
// The table ties a key id to its type, default and place in SystemConfig, and PARAM_CREATE
// receives it with the block to fill. Opening reads the record into the block; closing frees the
// object and clears the list handles.
constexpr PARAMKEY flag(WORD id, WORD def, WORD offset) {
    return {.id = id, .def = {def}, .type = PARAM_FLAG, .offset = offset, .size = 2};
}

// For a string list, minimum and maximum carry the longest item and the largest number of items.
constexpr PARAMKEY list(WORD id, LONG longest, LONG most, WORD offset) {
    return {.id = id, .minimum = longest, .maximum = most, .type = PARAM_STRLIST, .offset = offset, .size = 2};
}

}  // namespace

// A changed field in SystemConfig needs its entry here to match. Id 9002 occurs twice, as a flag
// and as a long, so an id alone does not identify an entry.
const PARAMKEY kSystemConfigKeys[] = {
    list(kKeyApplications, 64, 400, offsetof(SystemConfig, applications)),
    list(kKeyListNames, 60, 400, offsetof(SystemConfig, listNames)),
    flag(kKeyChangeToNewDirectory, 1, offsetof(SystemConfig, changeToNewDirectory)),
    flag(kKeyFastTrackWindows, 1, offsetof(SystemConfig, fastTrackWindows)),
    flag(kKeyAddDirectoryName, 1, offsetof(SystemConfig, addDirectoryName)),
    flag(kKeyIgnoreRightButton, 0, offsetof(SystemConfig, ignoreRightButton)),
    flag(kKeyFirstTimeWizard, 1, offsetof(SystemConfig, firstTimeWizard)),
    flag(kKeyShowToolbar, 1, offsetof(SystemConfig, showToolbar)),
    flag(kKeyKeepDosName, 0, offsetof(SystemConfig, keepDosName)),
    flag(kKeyHideDescriptions, 1, offsetof(SystemConfig, hideDescriptions)),
    flag(kKeyNoDescriptions, 0, offsetof(SystemConfig, noDescriptions)),
    flag(kKeyLfnWarning, 1, offsetof(SystemConfig, lfnWarning)),
    flag(kKeyNoAgeWarning, 0, offsetof(SystemConfig, noAgeWarning)),
    flag(kKeyRunning, 0, offsetof(SystemConfig, running)),
    flag(kKeyCrashDetect, 1, offsetof(SystemConfig, crashDetect)),
    flag(kKeyCheckVersion, 1, offsetof(SystemConfig, checkVersion)),
    {.id = kKeyLastVersion, .def = {0}, .minimum = -1, .maximum = -1, .type = PARAM_LONG,
     .offset = offsetof(SystemConfig, lastVersion), .size = 4},
    {.type = PARAM_END},
};

HANDLE open_system_config(SystemConfig* block) {
    HANDLE settings = PARAM_CREATE(g.database, kSystemConfigKeys, block, kSystemConfigRecord, nullptr);
    if (settings) PARAM_READ(settings);
    return settings;
}

void close_system_config(HANDLE settings, SystemConfig* block) {
    PARAM_DESTROY(settings);
    // The lists went with the object, so the old handles must not be used again. The plain values
    // stay readable in the block.
    block->applications = 0;
    block->listNames = 0;
}

}  // namespace vtl::core
