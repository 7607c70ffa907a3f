// The file system's own long names (Windows 95) taken into a directory's
// entries, so that they resolve as described names do.
#include "longnames/module.h"
#include "longnames/store.h"
#include "support/strlist.h"

namespace vtl::lfn {
namespace {

bool is_dot_entry(LPCSTR name) { return lstrcmp(name, ".") == 0 || lstrcmp(name, "..") == 0; }

// Takes one name of the file system; true when the entries changed.
bool import_name(DirectoryRecord& dir, LPCSTR longName, LPCSTR alias) {
    Entry* entry = find_entry(dir, longName);
    if (entry) {
        bool sameLong = entry->record.longName && lstrcmpi(entry->record.longName, longName) == 0;
        if (sameLong && *alias && lstrcmpi(entry->record.shortName, alias) != 0)
            return set_entry(dir, alias, longName, nullptr, 0);
        return false;
    }
    if (!*alias || lstrcmpi(alias, longName) == 0 || MSTR_FIND(dir.longNames, longName, FALSE)) return false;
    return set_entry(dir, alias, longName, nullptr, 0);
}

}  // namespace

BOOL import_long_names(DirectoryRecord& dir) {
    if (!system_traits().longNames) return FALSE;
    char pattern[kPathSize];
    join_path(dir.path, "*.*", pattern);
    AnsiToOem(pattern, pattern);
    LFNFINDDATA found{};
    WORD search = LFN_FINDFIRSTFILE(pattern, &found, _A_SUBDIR);
    if (!search) return FALSE;
    bool changed = false;
    do {
        char longName[sizeof found.long_name], alias[sizeof found.short_name];
        lstrcpyn(longName, found.long_name, sizeof longName);
        lstrcpyn(alias, found.short_name, sizeof alias);
        OemToAnsi(longName, longName);
        OemToAnsi(alias, alias);
        if (!is_dot_entry(longName) && import_name(dir, longName, alias)) changed = true;
    } while (LFN_FINDNEXTFILE(search, &found));
    LFN_FINDCLOSE(search);
    if (changed) LFN_COMMIT(FALSE);
    return changed ? TRUE : FALSE;
}

}  // namespace vtl::lfn
