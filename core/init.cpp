// VTL_INIT: the start of the core.
#include <cstring>

#include "core/globals.h"
#include "core/message_box.h"
#include "core/modules.h"
#include "core/startup_checks.h"
#include "core/vtllib.h"
#include "controls/vtlctrl.h"
#include "longnames/lfn.h"
#include "resources/vtllib.h"
#include "support/database.h"
#include "support/dialogs.h"
#include "support/fileio.h"

using namespace vtl::core;

namespace {

// Brings the core up. VTL_INIT checks and stores the data directory, fills the shared table g with
// paths and message numbers, starts the modules when asked, then opens the database and reads the
// global settings into g.config. The start-up checks work on those settings before they are
// written back and closed. When the settings cannot be opened, the database and the modules are
// taken down again and g.initialised stays FALSE, so a later call can retry.
constexpr char kDataFileName[] = "VTLDB.DB";
constexpr char kIndexFileName[] = "VTLDB.IDX";
constexpr char kHelpFileName[] = "VTL.HLP";

bool is_bare_drive(const char* path) { return path[0] && path[1] == ':' && path[2] == 0; }

// The data directory, with the trailing backslash the file names are
// appended to; false when the path leaves no room for them.
bool copy_data_directory(LPCSTR given) {
    size_t length = std::strlen(given);
    bool addBackslash = length && given[length - 1] != '\\' && !is_bare_drive(given);
    // The index name, nine characters, is the longer of the two file names, so room for it covers
    // both. 250 characters without a backslash give 250 + 1 + 9 = 260 and pass; 251 give 261 and
    // are refused.
    if (length + (addBackslash ? 1 : 0) + std::strlen(kIndexFileName) >= static_cast<size_t>(kPathSize)) return false;
    std::memcpy(g.dataDirectory, given, length + 1);
    if (addBackslash) lstrcat(g.dataDirectory, "\\");
    return true;
}

// Makes the data directory when it does not exist (one level).
bool ensure_directory(LPCSTR given) {
    char path[kPathSize];
    lstrcpyn(path, given, sizeof path);
    size_t length = std::strlen(path);
    // "C:\" names the root; any other trailing backslash is not part of
    // the directory's name.
    if (length > 1 && path[length - 1] == '\\' && !(length == 3 && path[1] == ':')) path[length - 1] = 0;
    return FILE_ISDIR(path) || DIR_MAKE(path);
}

void set_program_files() {
    GetModuleFileName(g.instance, g.programDirectory, kPathSize - 1);
    if (char* slash = std::strrchr(g.programDirectory, '\\')) slash[1] = 0;
    else g.programDirectory[0] = 0;
    lstrcpyn(g.helpFile, g.programDirectory, kPathSize);
    // sizeof counts the terminator too. When the name does not fit, helpFile keeps the directory
    // alone.
    if (std::strlen(g.helpFile) + sizeof kHelpFileName <= static_cast<size_t>(kPathSize)) lstrcat(g.helpFile, kHelpFileName);
}

bool cannot_use_directory(LPCSTR given) {
    message_box(IDS_CANNOTCREATEDIR, MB_OK, given ? given : "");
    return FALSE;
}

}  // namespace

BOOL WINAPI VTL_INIT(HWND owner, LPCSTR dataDirectory, WORD full) {
    if (g.initialised) return 1;
    if (!dataDirectory || !*dataDirectory || std::strlen(dataDirectory) >= static_cast<size_t>(kPathSize) ||
        !copy_data_directory(dataDirectory) || !ensure_directory(dataDirectory))
        return cannot_use_directory(dataDirectory);

    g.windowsNT = (GetWinFlags() & WF_WINNT) != 0;
    g.trackMessage = TRACK_GETTRACKMESSAGE();
    if (!g.iconStrip) g.iconStrip = LoadBitmap(g.instance, MAKEINTRESOURCE(IDB_ICONSTRIP));
    set_program_files();
    g.owner = owner;
    g.fileNameOkMessage = RegisterWindowMessage("commdlg_FileNameOK");
    g.selChangedMessage = RegisterWindowMessage("commdlg_LBSelChangedNotify");
    wsprintf(g.dataFile, "%s%s", g.dataDirectory, kDataFileName);
    wsprintf(g.indexFile, "%s%s", g.dataDirectory, kIndexFileName);

    if (full) start_modules(owner, g.dataDirectory);
    g.database = DB_CREATE(g.indexFile, g.dataFile, 0, 0);
    HANDLE settings = g.database ? PARAM_CREATE(g.database, kSystemConfigKeys, &g.config, kSystemConfigRecord, nullptr) : 0;
    if (!settings) {
        DB_DESTROY(g.database);
        g.database = 0;
        stop_modules();
        return cannot_use_directory(dataDirectory);
    }
    PARAM_READ(settings);
    g.starting = TRUE;
    g.startupSettings = settings;

    // After each warning: a session that ended while it waited has shut the
    // core down already, and the start-up goes no further.
    check_last_run(settings);
    if (!g.starting) return 0;
    report_database_damage();
    if (!g.starting) return 0;
    LFN_SETHIDESTATE(g.config.hideDescriptions);
    LFN_SETSTYLE(g.config.noDescriptions && ISWIN95(0) ? 1 : 0);
    check_windows_version(settings);
    if (!g.starting) return 0;
    remove_orphaned_records();

    WORD ageWarningOff = g.config.noAgeWarning;
    g.config.running = 1;
    PARAM_WRITE(settings);
    close_system_config(settings, &g.config);
    g.startupSettings = 0;

    check_age(ageWarningOff);
    if (!g.starting) return 0;
    g.starting = FALSE;
    g.initialised = TRUE;
    return 1;
}
