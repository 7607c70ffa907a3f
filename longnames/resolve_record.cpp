// The exports that record and remove long names.
#include "longnames/module.h"
#include "longnames/store_resolve.h"
#include "support/events.h"
#include "support/filenames.h"

using namespace vtl::lfn;

WINEXPORT BOOL WINAPI LFN_ADDEX(LPCSTR shortPath, LPCSTR longPath, LPCSTR data, DWORD adjustments) {
    if (!longPath || !*longPath || LFN_EXISTS(longPath)) return TRUE;
    std::string directory, longName;
    split_resolved(longPath, directory, longName);
    std::string key;
    if (shortPath && *shortPath) {
        std::string shortDirectory;
        split_resolved(shortPath, shortDirectory, key);
        directory = shortDirectory;
    } else {
        char path[kPathSize], generated[kPathSize] = "", name[kPathSize] = "";
        join_path(directory.c_str(), longName.c_str(), path);
        make_short_path(path, generated, sizeof generated);
        FILEINFO_GETNAME(name, generated);
        key = name;
    }
    // A name that is its own DOS name has no long name to keep; recording
    // it would show the name again as the file's description.
    if (lstrcmpi(key.c_str(), longName.c_str()) == 0) return TRUE;
    DirectoryRecord* dir = lookup_directory(directory.c_str());
    if (!dir) return TRUE;
    if (set_entry(*dir, key.c_str(), longName.c_str(), data, adjustments | LFN_ADJ_RENAME))
        EVENT_TRIGGER(LFN_EVENT_CHANGED, 0);
    return TRUE;
}

WINEXPORT BOOL WINAPI LFN_ADD(LPCSTR shortPath, LPCSTR longPath) { return LFN_ADDEX(shortPath, longPath, nullptr, 0); }

WINEXPORT BOOL WINAPI LFN_DELETE(LPCSTR path) {
    if (!path || !*path) return FALSE;
    std::string directory, name;
    split_resolved(path, directory, name);
    DirectoryRecord* dir = lookup_directory(directory.c_str());
    if (!dir || !delete_entry(*dir, name.c_str())) return FALSE;
    EVENT_TRIGGER(LFN_EVENT_CHANGED, 0);
    return TRUE;
}
