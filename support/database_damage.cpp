// Damaged files: the copies kept before the database changes them, and the
// damage status callers read.
#include "support/database_index.h"
#include "support/fileio.h"

using namespace vtl::support;
using namespace vtl::support::db;

namespace {

constexpr int kMaxCopies = 9999;

// The directory part of a path, with its backslash ("C:\\DATA\\"), and the
// file name after it.
void split_path(LPCSTR path, LPSTR directory, LPCSTR& name) {
    name = path;
    // The name restarts after each separator, so a path without one gives an empty directory and
    // the whole path as name.
    for (LPCSTR p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    int length = static_cast<int>(name - path);
    // lstrcpyn counts the terminator, hence the + 1: for "C:\DATA\X.IDX" length is 8 and directory
    // becomes "C:\DATA\".
    lstrcpyn(directory, path, length + 1);
}

// A missing file counts as success but leaves copied false, so half a pair can still be kept and
// the caller knows whether there is a copy to remove.
bool copy_into(LPCSTR folder, LPCSTR file, bool& copied) {
    copied = false;
    if (!FILE_EXISTSDOS(file)) return true;
    char directory[kMaxPath + 1], target[kMaxPath + 1];
    LPCSTR name;
    split_path(file, directory, name);
    if (lstrlen(folder) + 1 + lstrlen(name) > kMaxPath) return false;
    wsprintf(target, "%s\\%s", folder, name);
    copied = copy_file_committed(file, target);
    return copied;
}

}  // namespace

namespace vtl::support::db {

// True means the files are already kept as they stood before the coming change. DB_COMMIT clears
// copyCurrent, so the next call after a commit fills a new numbered folder.
bool keep_damaged_copy(DbObject& d) {
    if (d.copyCurrent) return true;
    if (d.damage & DB_DAMAGE_READONLY) return false;
    char directory[kMaxPath + 1], base[kMaxPath + 1], folder[kMaxPath + 1];
    LPCSTR name;
    split_path(d.indexFile, directory, name);
    bool made = false;
    // The longest tail, "DAMAGED", a backslash and four digits, takes 12 characters, which the 16
    // covers.
    if (lstrlen(directory) + 16 <= kMaxPath) {
        wsprintf(base, "%sDAMAGED", directory);
        if (!FILE_EXISTSDOS(base)) DIR_MKDIRDOS(base);
        // The first folder that does not exist: copies are never overwritten.
        for (int n = 1; n <= kMaxCopies && !made; ++n) {
            wsprintf(folder, "%s\\%d", base, n);
            if (FILE_EXISTSDOS(folder)) continue;
            // Only a folder that already exists moves the search on; a failure to make one or to
            // copy into it ends the loop.
            if (!DIR_MKDIRDOS(folder)) break;
            bool index_copied = false, data_copied = false;
            made = copy_into(folder, d.indexFile, index_copied) && copy_into(folder, d.dataFile, data_copied);
            if (!made) {
                // The data file is copied last, so only the index copy can be complete here; it
                // goes first because a folder must be empty to be removed.
                if (index_copied) {
                    split_path(d.indexFile, directory, name);
                    char target[kMaxPath + 1];
                    wsprintf(target, "%s\\%s", folder, name);
                    FILE_REMOVEDOS(target);
                }
                DIR_RMDIRDOS(folder);
            }
            break;
        }
    }
    // With no copy kept the database must stay unchanged: unreadable makes DB_COMMIT return FALSE
    // before it writes.
    if (!made) {
        d.damage |= DB_DAMAGE_READONLY;
        if (IndexObject* ix = index_of(d.index)) ix->unreadable = 1;
        return false;
    }
    lstrcpyn(d.damageFolder, folder, sizeof d.damageFolder);
    d.damage |= DB_DAMAGE_REPAIRED;
    d.copyCurrent = 1;
    return true;
}

}  // namespace vtl::support::db

WINEXPORT WORD WINAPI DB_GETDAMAGE(HANDLE db, LPSTR folder, int size) {
    DbObject* d = db_of(db);
    // A handle without a database gives an empty folder name and a status of 0, the same status as
    // no damage.
    if (folder && size > 0) lstrcpyn(folder, d ? d->damageFolder : "", size);
    return d ? d->damage : 0;
}

namespace vtl::support {

bool keep_damaged_files(HANDLE db) {
    DbObject* d = db_of(db);
    return d && keep_damaged_copy(*d);
}

}  // namespace vtl::support
