// The files of a list as a person sees them: a pattern entry
// "$(<path pattern>)" is replaced by the files it matches at the time of
// the call.
#include <cstring>

#include "core/globals.h"
#include "core/history.h"
#include "support/fileio.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

constexpr char kPatternStart[] = "$(";

// The path pattern of an entry "$(...)", or false for any other entry
// (one too short to hold "$()" or not ending in ")" included).
bool pattern_of(LPCSTR entry, LPSTR out, int size) {
    size_t length = std::strlen(entry);
    if (length < 3 || std::strncmp(entry, kPatternStart, 2) != 0 || entry[length - 1] != ')') return false;
    size_t inner = length - 3;
    if (inner + 1 > static_cast<size_t>(size)) inner = static_cast<size_t>(size) - 1;
    std::memcpy(out, entry + 2, inner);
    out[inner] = 0;
    return true;
}

// Adds the normal files matching pattern, each as the pattern's directory
// and the file's name. A drive that is not ready or a directory that is
// gone gives nothing, and says nothing.
void add_matches(HANDLE out, LPCSTR pattern) {
    char directory[kPathSize] = "";
    if (LPCSTR slash = std::strrchr(pattern, '\\')) {
        size_t length = static_cast<size_t>(slash - pattern) + 1;
        if (length >= sizeof directory) return;
        std::memcpy(directory, pattern, length);
        directory[length] = 0;
    }
    UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS);
    FILEFIND found;
    for (BOOL more = FILE_FIRST(pattern, 0, &found); more; more = FILE_NEXT(&found)) {
        char path[kPathSize];
        lstrcpyn(path, directory, sizeof path);
        int length = lstrlen(path);
        lstrcpyn(path + length, found.shortName, static_cast<int>(sizeof path) - length);
        MSTR_ADD(out, path);
    }
    SetErrorMode(mode);
}

}  // namespace

HANDLE displayed_files(LPFILELIST list) {
    HANDLE out = MSTR_CREATE(nullptr);
    if (!out || !list) return out;
    for (LPSTR item = MSTR_FIRST(list->lists.files); item; item = MSTR_NEXT(item)) {
        char pattern[kPathSize];
        if (pattern_of(item, pattern, sizeof pattern)) add_matches(out, pattern);
        else MSTR_ADD(out, item);
    }
    return out;
}

}  // namespace vtl::core
