// Renaming with replacement, and the unused names it and safe replacement
// move files to.
#include <cstring>

#include "support/fileio_object.h"

namespace {

constexpr unsigned kNameCounters = 256;

// The length of the directory part of a path, its final "\" (or "/", or
// the drive's ":") included.
size_t directory_length(LPCSTR path) {
    size_t end = 0;
    for (size_t i = 0; path[i]; ++i)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') end = i + 1;
    return end;
}

}  // namespace

namespace vtl::support {

bool make_unused_name(LPCSTR path, LPCSTR format, LPCSTR extension, LPSTR out, int size) {
    using fileio::kNameSize;
    char directory[kNameSize];
    lstrcpyn(directory, path ? path : "", static_cast<int>(directory_length(path ? path : "")) + 1);
    char name[1100];
    for (unsigned counter = 0; counter < kNameCounters; ++counter) {
        int length = wsprintf(name, "%s", directory);
        length += wsprintf(name + length, format, counter);
        if (extension && *extension) wsprintf(name + length, ".%s", extension);
        if (lstrlen(name) >= size || lstrlen(name) >= kNameSize) return false;
        if (!fileio::exists_dos(name)) {
            lstrcpy(out, name);
            return true;
        }
    }
    return false;
}

}  // namespace vtl::support

using namespace vtl::support;
using namespace vtl::support::fileio;

WINEXPORT BOOL WINAPI FILE_RENAMEDOS(LPCSTR oldName, LPCSTR newName) {
    return oldName && newName && rename_dos(oldName, newName);
}

WINEXPORT BOOL WINAPI FILE_RENAMEEX(LPCSTR oldShort, LPCSTR /*oldLong*/, LPCSTR newShort, LPCSTR newLong) {
    if (!oldShort || !newShort) return FALSE;
    if (lstrcmpi(oldShort, newShort) != 0) {
        char aside[kNameSize] = "";
        if (exists_dos(newShort)) {
            // The file in the way is kept under another name until the
            // rename has succeeded, so that a failure can put it back.
            char extension[kNameSize];
            FILEINFO_GETTYPE(extension, newShort);
            if (!writable_dos(newShort) || !make_unused_name(newShort, "$TMP%04u", extension, aside, kNameSize) ||
                !rename_dos(newShort, aside))
                return FALSE;
        }
        if (!rename_dos(oldShort, newShort)) {
            if (aside[0]) rename_dos(aside, newShort);
            return FALSE;
        }
        if (aside[0]) remove_dos(aside);
    }
    if (const FILELONGNAMES* names = long_names(); names && newLong && *newLong) {
        names->dumpCache();
        // The description goes with the file: the old name's line leaves
        // its directory, also when only the long name's case changes
        // (the store would take the new name for the old one).
        names->remove(oldShort);
        names->add(newShort, newLong);
        names->commit();
    }
    return TRUE;
}

WINEXPORT BOOL WINAPI FILE_RENAME(LPCSTR oldName, LPCSTR newName) {
    if (!oldName || !newName) return FALSE;
    char oldShort[kNameSize], newShort[kNameSize];
    resolve(oldName, oldShort);
    resolve(newName, newShort);
    return FILE_RENAMEEX(oldShort, oldName, newShort, newName);
}
