// The adding rule that keeps each history list newest first within its
// limit, and the files and directories added to a list object by it.
#include <cstring>

#include "core/globals.h"
#include "core/history.h"
#include "support/strlist.h"

namespace vtl::core {

bool add_entry(HANDLE list, LPCSTR text, WORD most, BOOL toTop) {
    if (!list || !text || !*text) return false;
    char lower[kPathSize];
    lstrcpyn(lower, text, sizeof lower);
    AnsiLower(lower);
    if (MSTR_FIND(list, lower, FALSE)) {
        if (!toTop) return false;
        while (MSTR_DELETE(list, lower, FALSE)) {
        }
    } else if (most != kNoLimit) {
        // most 0 would keep nothing at all; the new entry always stays.
        int keep = most > 0 ? most - 1 : 0;
        while (MSTR_DELETEAT(list, keep)) {
        }
    }
    MSTR_INSERT(list, 0, lower);
    return true;
}

void directory_of(LPCSTR path, LPSTR out, int size) {
    out[0] = 0;
    LPCSTR slash = path ? std::strrchr(path, '\\') : nullptr;
    if (!slash) return;
    int length = static_cast<int>(slash - path);
    // "C:\FILE.TXT" lies in the root "C:\"; "\FILE.TXT" in "\".
    bool root = length == 0 || (length == 2 && path[1] == ':');
    if (root) ++length;
    lstrcpyn(out, path, length + 1 < size ? length + 1 : size);
}

bool add_directory(LPFILELIST list, LPCSTR directory, BOOL toTop) {
    return list && add_entry(list->lists.directories, directory, list->mostDirectories, toTop);
}

bool add_file(LPFILELIST list, LPCSTR path, BOOL toTop, BOOL withDirectory) {
    if (!list) return false;
    bool changed = add_entry(list->lists.files, path, list->mostFiles, toTop);
    if (withDirectory) {
        char directory[kPathSize];
        directory_of(path, directory, sizeof directory);
        AnsiUpper(directory);
        changed = add_directory(list, directory, toTop) || changed;
    }
    return changed;
}

bool add_files(LPFILELIST list, HANDLE files, BOOL withDirectory) {
    bool changed = false;
    for (LPSTR item = MSTR_FIRST(files); item; item = MSTR_NEXT(item))
        changed = add_file(list, item, FALSE, withDirectory) || changed;
    return changed;
}

}  // namespace vtl::core
