// The cache of directories: looking a directory up (reading its
// description file when new or stale), trimming the cache, writing and
// dropping its records.
#include <algorithm>
#include <vector>

#include "longnames/store.h"
#include "support/strlist.h"

namespace vtl::lfn {
namespace {

DirectoryRecord* record_of(LPCSTR item) { return reinterpret_cast<DirectoryRecord*>(MSTR_GETDATA(item)); }

// One key per directory: "\" as separator, no "\" at the end but the
// root's ("C:" is "C:\").
void directory_key(LPCSTR directory, LPSTR out) {
    lstrcpyn(out, directory ? directory : "", kPathSize);
    for (LPSTR p = out; *p; ++p)
        if (*p == '/') *p = '\\';
    int length = lstrlen(out);
    while (length > 1 && out[length - 1] == '\\' && !(length == 3 && out[1] == ':')) out[--length] = '\0';
    if (length == 2 && out[1] == ':') lstrcpy(out + 2, "\\");
}

void free_record(DirectoryRecord* dir) {
    StoreState& s = store();
    free_entries(*dir);
    MSTR_DELETETHIS(s.cache, dir->path);
    if (s.current == dir) {
        s.current = nullptr;
        s.currentName[0] = '\0';
    }
    allocations<DirectoryRecord>().release(dir);
}

DirectoryRecord* make_record(LPCSTR key) {
    auto* dir = allocations<DirectoryRecord>().make();
    dir->shortNames = MSTR_CREATE(nullptr);
    dir->longNames = MSTR_CREATE(nullptr);
    dir->dataStrings = MSTR_CREATE(nullptr);
    dir->path = MSTR_ADD(store().cache, key);
    if (!dir->path || !dir->shortNames || !dir->longNames || !dir->dataStrings) {
        MSTR_DESTROY(dir->shortNames);
        MSTR_DESTROY(dir->longNames);
        MSTR_DESTROY(dir->dataStrings);
        if (dir->path) MSTR_DELETETHIS(store().cache, dir->path);
        allocations<DirectoryRecord>().release(dir);
        return nullptr;
    }
    MSTR_SETDATA(dir->path, reinterpret_cast<LPARAM>(dir));
    return dir;
}

// Evicts the least used directories until kCacheTrimmed remain. Records
// with pending adjustments stay, and so do changed ones whose file cannot
// be written, so that no long name is lost; when nothing else is left the
// cache stays larger.
void trim_cache() {
    StoreState& s = store();
    std::vector<DirectoryRecord*> unwritable;
    while (MSTR_GETCOUNT(s.cache) > kCacheTrimmed) {
        DirectoryRecord* victim = nullptr;
        for (LPSTR item = MSTR_FIRST(s.cache); item; item = MSTR_NEXT(item)) {
            DirectoryRecord* dir = record_of(item);
            if (dir->pending || std::find(unwritable.begin(), unwritable.end(), dir) != unwritable.end()) continue;
            if (!victim || dir->uses < victim->uses) victim = dir;
        }
        if (!victim) return;
        if (victim->changed && !write_directory(*victim)) {
            unwritable.push_back(victim);
            continue;
        }
        free_record(victim);
    }
}

}  // namespace

StoreState& store() {
    static StoreState state;
    return state;
}

DirectoryRecord* lookup_directory(LPCSTR directory) {
    StoreState& s = store();
    if (!s.cache) return nullptr;
    char key[kPathSize];
    directory_key(directory, key);
    bool made = false;
    if (!s.current || lstrcmpi(key, s.currentName) != 0) {
        s.current = nullptr;
        LPSTR item = MSTR_FIND(s.cache, key, FALSE);
        DirectoryRecord* dir = item ? record_of(item) : nullptr;
        if (!dir) {
            if (MSTR_GETCOUNT(s.cache) >= kCacheLimit) trim_cache();
            dir = make_record(key);
            if (!dir) return nullptr;
            made = true;
        }
        lstrcpyn(s.currentName, key, sizeof s.currentName);
        s.current = dir;
    }
    DirectoryRecord* dir = s.current;
    ++dir->uses;
    if (made || dir->stale) read_directory(*dir);
    if (!s.firstLookupDone) {
        s.firstLookupDone = true;
        LFN_COMMIT(FALSE);
    }
    return dir;
}

bool write_changed_directories() {
    StoreState& s = store();
    bool all = true;
    for (LPSTR item = MSTR_FIRST(s.cache); item; item = MSTR_NEXT(item)) {
        DirectoryRecord* dir = record_of(item);
        if (dir->changed && !write_directory(*dir)) all = false;
    }
    return all;
}

void dump_cache() {
    StoreState& s = store();
    if (!s.cache) return;
    // Records that adjustments point to, or whose changes could not be
    // written, stay, so that no long name is lost. A record that stays
    // changed only because nothing is written (style bit 0) goes.
    std::vector<DirectoryRecord*> gone;
    for (LPSTR item = MSTR_FIRST(s.cache); item; item = MSTR_NEXT(item)) {
        DirectoryRecord* dir = record_of(item);
        bool written = !dir->changed || write_directory(*dir);
        if (!dir->pending && written) gone.push_back(dir);
    }
    for (DirectoryRecord* dir : gone) free_record(dir);
    s.current = nullptr;
    s.currentName[0] = '\0';
}

void mark_all_stale() {
    StoreState& s = store();
    for (LPSTR item = MSTR_FIRST(s.cache); item; item = MSTR_NEXT(item)) record_of(item)->stale = 1;
}

void create_cache() { store().cache = MSTR_CREATE(nullptr); }

void destroy_cache() {
    StoreState& s = store();
    free_adjustments();
    std::vector<DirectoryRecord*> all;
    for (LPSTR item = MSTR_FIRST(s.cache); item; item = MSTR_NEXT(item)) all.push_back(record_of(item));
    for (DirectoryRecord* dir : all) free_record(dir);
    MSTR_DESTROY(s.cache);
    s.cache = 0;
    s.current = nullptr;
    s.currentName[0] = '\0';
}

}  // namespace vtl::lfn
