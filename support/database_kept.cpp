// The pair of files a database keeps open between its operations.
//
// Opening both files for every lookup and every commit costs more than the
// work itself. A DOS file handle belongs to the process block it was opened
// under, and the library is called from the contexts of many tasks, so the
// kept files are opened under a process block of the library's own: they
// outlive the task that happened to open them, take no place in any task's
// handle table, and every operation on them runs under that block (the
// file layer sees to it), whatever task calls.
//
// The block holds them on release terms: when anyone needs one of them --
// to delete or rename it (compaction replaces the pair so), to rename or
// remove a directory above it, or to open it in a way the sharing rules
// would refuse -- DOS asks first, and a pair no operation is using is
// closed; the next operation opens it again, so it sees the files the name
// leads to then. A pair an operation holds (DB_GETDBFILE) stays, and the
// request is refused as it would be while the operation had the files
// open in its task.
//
// Only full names (drive and root) are kept: the block's current
// directories are not the caller's.
#include <algorithm>
#include <vector>

#include "support/database_index.h"
#include "support/errors.h"
#include "support/fileio.h"

using namespace vtl::support;
using namespace vtl::support::db;

namespace {

constexpr WORD kUpdate = FILE_MODE_DOSNAME | FILE_MODE_UPDATE;

unsigned g_block = 0;            // the library's process block, 0 while nothing is kept
std::vector<HANDLE> g_keeping;   // the databases with a kept pair

bool full_name(LPCSTR name) {
    char c = name[0];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter && name[1] == ':' && (name[2] == '\\' || name[2] == '/');
}

void close_quietly(HANDLE& file) {
    HANDLE h = file;
    file = 0;
    if (h) run_guarded([&] { FILE_CLOSE(h); });
}

void free_block_when_idle() {
    if (!g_keeping.empty() || !g_block) return;
    _dos_freepsp(g_block);
    g_block = 0;
}

// DOS needs a file a handle of the block holds.
void let_go(unsigned, int handle, void*) {
    std::vector<HANDLE> keeping = g_keeping;
    for (HANDLE h : keeping) {
        DbObject* d = db_of(h);
        if (!d || (d->nesting && d->dataHandle == d->keptData)) continue;
        if (dos_handle_of(d->keptIndex) == handle || dos_handle_of(d->keptData) == handle) drop_kept_files(*d);
    }
}

}  // namespace

namespace vtl::support::db {

bool take_kept_files(HANDLE db, bool create) {
    DbObject* d = db_of(db);
    if (!d) return false;
    if (d->keptData) return true;
    if (d->keepFailed || !full_name(d->indexFile) || !full_name(d->dataFile)) return false;
    if (!create && (!FILE_EXISTSDOS(d->indexFile) || !FILE_EXISTSDOS(d->dataFile))) return false;
    if (!g_block) g_block = _dos_createpsp(let_go, nullptr);
    if (!g_block) return false;
    HANDLE index = 0, data = 0;
    int code = run_guarded([&] {
        index = open_in_block(d->indexFile, kUpdate, g_block);
        data = open_in_block(d->dataFile, kUpdate, g_block);
    });
    d = db_of(db);
    if (code || !index || !data) {
        close_quietly(index);
        close_quietly(data);
        free_block_when_idle();
        // A pair that cannot be opened for update (read-only files, or held
        // by another program) is not tried at every lookup.
        d->keepFailed = 1;
        return false;
    }
    d->keptIndex = index;
    d->keptData = data;
    g_keeping.push_back(db);
    return true;
}

void drop_kept_files(DbObject& d) {
    if (!d.keptData && !d.keptIndex) return;
    if (d.indexHandle == d.keptIndex) d.indexHandle = 0;
    if (d.dataHandle == d.keptData) d.dataHandle = 0;
    HANDLE index = d.keptIndex, data = d.keptData;
    d.keptIndex = d.keptData = 0;
    // The database is found by its kept handles' owner: the object itself.
    g_keeping.erase(std::remove_if(g_keeping.begin(), g_keeping.end(), [&](HANDLE h) { return db_of(h) == &d; }),
                    g_keeping.end());
    close_quietly(index);
    close_quietly(data);
    free_block_when_idle();
}

void forget_kept_files() {
    g_block = 0;
    g_keeping.clear();
}

}  // namespace vtl::support::db
