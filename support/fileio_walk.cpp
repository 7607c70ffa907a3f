// Directory walks: FILE_ENUMFILES and the list of files FILE_ENUMLIST
// makes with it.
#include <cstring>

#include "support/fileio_object.h"
#include "support/memory.h"
#include "support/strlist.h"

namespace {

using namespace vtl::support::fileio;

// Paths of the walk hold twice a path buffer, as deep trees of long
// names may need.
constexpr int kWalkPath = 520;

struct Walk {
    const char* patterns;  // pattern list, or null for all names
    BOOL recurse;
    FILEENUMPROC callback;
    LPARAM user;
};

// The patterns of a string list one after another, each zero-terminated,
// ended by an empty one; null when the list is 0 or no block can be had.
char* make_pattern_list(HANDLE list) {
    if (!list) return nullptr;
    DWORD size = 1;
    for (LPSTR item = MSTR_FIRST(list); item; item = MSTR_NEXT(item))
        if (*item) size += static_cast<DWORD>(std::strlen(item)) + 1;
    auto* block = static_cast<char*>(vtl::support::pool_alloc(size));
    if (!block) return nullptr;
    char* out = block;
    for (LPSTR item = MSTR_FIRST(list); item; item = MSTR_NEXT(item)) {
        if (!*item) continue;  // an empty pattern would end the list
        std::strcpy(out, item);
        out += std::strlen(item) + 1;
    }
    return block;
}

bool join(char (&out)[kWalkPath], const char* directory, const char* name) {
    size_t length = std::strlen(directory) + 1 + std::strlen(name);
    if (length >= sizeof out) return false;
    wsprintf(out, "%s\\%s", directory, name);
    return true;
}

// Walks one directory; false when a callback stopped the walk.
bool walk_directory(const Walk& walk, const char* directory) {
    char pattern[kWalkPath];
    if (!join(pattern, directory, "*.*")) return true;
    FILEFIND found;
    for (BOOL more = FILE_FIRST(pattern, _A_SUBDIR, &found); more; more = FILE_NEXT(&found)) {
        if (found.shortName[0] == '.') continue;
        char path[kWalkPath];
        if (!join(path, directory, found.shortName)) continue;
        if ((found.attrib & _A_SUBDIR) && walk.recurse) {
            if (!walk.callback(&found, path, 1, walk.user) || !walk_directory(walk, path)) return false;
            continue;
        }
        bool fits = (found.hasLongName && FILE_MATCH(found.longName, walk.patterns)) ||
                    FILE_MATCH(found.shortName, walk.patterns);
        if (fits && !walk.callback(&found, path, 0, walk.user)) return false;
    }
    return true;
}

}  // namespace

WINEXPORT BOOL WINAPI FILE_ENUMFILES(LPCSTR directory, HANDLE patterns, BOOL recurse, FILEENUMPROC callback,
                                     LPARAM user) {
    if (!directory || !callback) return FALSE;
    char start[kWalkPath];
    lstrcpyn(start, directory, sizeof start);
    for (char* p = start; *p; ++p)
        if (*p == '/') *p = '\\';
    size_t length = std::strlen(start);
    if (length && start[length - 1] == '\\') start[length - 1] = '\0';
    if (!callback(nullptr, start, 1, user)) return FALSE;
    char* list = make_pattern_list(patterns);
    bool completed = walk_directory(Walk{list, recurse, callback, user}, start);
    vtl::support::pool_free(list);
    return completed;
}

WINEXPORT WORD WINAPI ENUMLIST_FNENUMPROC(LPFILEFIND /*found*/, LPSTR path, WORD isDirectory, LPARAM user) {
    if (!isDirectory) MSTR_ADD(static_cast<HANDLE>(user), path);
    return 1;
}

WINEXPORT HANDLE WINAPI FILE_ENUMLIST(LPCSTR directory, HANDLE patterns, BOOL recurse) {
    HANDLE list = MSTR_CREATE(nullptr);
    if (!list) return 0;
    FILE_ENUMFILES(directory, patterns, recurse, ENUMLIST_FNENUMPROC, static_cast<LPARAM>(list));
    return list;
}
