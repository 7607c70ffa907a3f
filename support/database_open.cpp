// Opening and destroying databases, and the nested opening of their two
// files.
#include "support/database_index.h"
#include "support/errors.h"
#include "support/fileio.h"

using namespace vtl::support;
using namespace vtl::support::db;

namespace {

constexpr WORD kUpdate = FILE_MODE_DOSNAME | FILE_MODE_UPDATE;

// Closes a buffered file whose handle is taken out of its place first, so
// that a raise during the close cannot leave the handle behind.
bool close_file(HANDLE& file) {
    HANDLE h = file;
    file = 0;
    return !h || run_guarded([&] { FILE_CLOSE(h); }) == 0;
}

}  // namespace

WINEXPORT HANDLE WINAPI DB_GETDBFILE(HANDLE db) {
    DbObject* d = db_of(db);
    if (!d) return 0;
    if (d->nesting == 0 && take_kept_files(db, true)) {
        d = db_of(db);
        d->indexHandle = d->keptIndex;
        d->dataHandle = d->keptData;
    } else if (d->nesting == 0) {
        // Missing files are created; files that exist but cannot be opened
        // for update are left as they are, and the error goes on to the
        // caller's frame.
        d = db_of(db);
        HANDLE index = 0, data = 0;
        int code = run_guarded([&] {
            index = FILE_OPEN(d->indexFile, kUpdate);
            data = FILE_OPEN(d->dataFile, kUpdate);
        });
        if (code) {
            close_file(index);
            close_file(data);
            EXCEPTION_THROW(static_cast<WORD>(code));
            return 0;
        }
        d->indexHandle = index;
        d->dataHandle = data;
        // The files open for update again: the next operation may keep them.
        d->keepFailed = 0;
    }
    ++d->nesting;
    return d->dataHandle;
}

WINEXPORT BOOL WINAPI DB_RELEASEDBFILE(HANDLE db) {
    DbObject* d = db_of(db);
    if (!d || d->nesting == 0) return TRUE;
    if (--d->nesting == 0 && d->dataHandle && d->dataHandle == d->keptData) {
        // The kept pair stays open; what its buffers hold reaches the files
        // as a close would write it.
        HANDLE index = d->indexHandle, data = d->dataHandle;
        d->indexHandle = d->dataHandle = 0;
        bool flushed = run_guarded([&] { FILE_FLUSH(index); }) == 0;
        flushed = run_guarded([&] { FILE_FLUSH(data); }) == 0 && flushed;
        if (!flushed) {
            drop_kept_files(*d);
            EXCEPTION_THROW(FILE_ERR_CLOSE);
        }
    } else if (d->nesting == 0) {
        bool closed = close_file(d->indexHandle);
        closed = close_file(d->dataHandle) && closed;
        if (!closed) EXCEPTION_THROW(FILE_ERR_CLOSE);
    }
    return TRUE;
}

WINEXPORT BOOL WINAPI DB_GETFILES(HANDLE db, HANDLE* dataFile, HANDLE* indexFile) {
    DbObject* d = db_of(db);
    if (dataFile) *dataFile = d ? d->dataHandle : 0;
    if (indexFile) *indexFile = d ? d->indexHandle : 0;
    return TRUE;
}

namespace {

// Loads the index a database owns again, as the files hold it now.
void reload_index(DbObject*& d, HANDLE handle) {
    INDEX_DESTROY(d->index);
    d = db_of(handle);
    d->index = INDEX_CREATE(d->indexFile, d->dataFile);
}

// What opening changes in damaged files, once they are copied: the repair
// pass, the index loaded again after it, the block check, and a commit
// that writes what the load and the check changed. Without a copy the
// files stay as they are and the database takes no changes.
void repair_damage(DbObject*& d, HANDLE handle, bool repair_changes, DWORD dataLength, int found) {
    if (!keep_damaged_copy(*d)) {
        if (d->ownsIndex) reload_index(d, handle);
        if (IndexObject* ix = index_of(d->index)) ix->unreadable = 1;
        return;
    }
    if (repair_changes) {
        repair(d->indexFile, d->dataFile, false);
        if (d->ownsIndex) reload_index(d, handle);
    }
    IndexObject* ix = index_of(d->index);
    if (!ix) return;
    if (repair_changes) found = check_blocks(*ix);
    // The bytes the damaged index no longer lists may have held records:
    // new blocks go after them.
    if (ix->endOfData < dataLength) ix->endOfData = dataLength;
    DB_COMMIT(handle);
    d = db_of(handle);
    if ((found & 1) && d->ownsIndex) {
        // Released blocks count as freed: destroying the index may compact
        // the files before it is loaded again.
        reload_index(d, handle);
        if (IndexObject* again = index_of(d->index)) {
            if (again->endOfData < dataLength) again->endOfData = dataLength;
        }
    }
    // The copy holds every byte the repair changed.
    d->copyCurrent = 1;
}

}  // namespace

WINEXPORT HANDLE WINAPI DB_CREATE(LPCSTR indexFile, LPCSTR dataFile, HANDLE index, WORD flags) {
    if (!indexFile || !dataFile) return 0;
    HANDLE handle = new_object(sizeof(DbObject));
    DbObject* d = db_of(handle);
    if (!d) return 0;
    lstrcpyn(d->indexFile, indexFile, sizeof d->indexFile);
    lstrcpyn(d->dataFile, dataFile, sizeof d->dataFile);
    d->flags = flags;
    bool in_order = recover_compaction(indexFile, dataFile);
    // What opening would change is found first, on the files as they are.
    RepairResult survey = in_order ? repair(indexFile, dataFile, true) : RepairResult{};
    if (index) {
        d->index = index;
    } else {
        d->index = INDEX_CREATE(indexFile, dataFile);
        d->ownsIndex = 1;
        d = db_of(handle);
    }
    IndexObject* ix = index_of(d->index);
    if (!ix) {
        free_object(handle);
        return 0;
    }
    if (!in_order) ix->unreadable = 1;
    bool damaged = false;
    int found = 0;
    if (!ix->unreadable) {
        // The check changes only the entries in memory; they are loaded
        // again when the files need repairing.
        found = check_blocks(*ix);
        damaged = survey.changes || ix->loadDamage || (found & 3);
    }
    if (damaged) repair_damage(d, handle, survey.changes, survey.dataLength, found);
    if (flags & DB_HOLDFILES) run_guarded([&] { DB_GETDBFILE(handle); });
    return handle;
}

WINEXPORT BOOL WINAPI DB_DESTROY(HANDLE db) {
    DbObject* d = db_of(db);
    if (!d) return TRUE;
    // The files are closed before the index goes, since compaction
    // replaces them.
    if (d->nesting) {
        d->nesting = 1;
        run_guarded([&] { DB_RELEASEDBFILE(db); });
    }
    drop_kept_files(*d);
    if (d->ownsIndex) INDEX_DESTROY(d->index);
    free_object(db);
    return TRUE;
}

namespace vtl::support {

bool read_data(HANDLE db, LONG position, void* out, DWORD length, DWORD& got) {
    DbObject* d = db_of(db);
    if (!d) return false;
    if (d->nesting == 0 && take_kept_files(db, false)) {
        d = db_of(db);
        HANDLE data = d->keptData;
        return run_guarded([&] { got = read_at(data, position, out, static_cast<UINT>(length)); }) == 0;
    }
    if (d->nesting == 0) {
        HANDLE data = 0;
        int code = run_guarded([&] {
            data = FILE_OPEN(d->dataFile, FILE_MODE_DOSNAME | FILE_MODE_READ);
            got = read_at(data, position, out, static_cast<UINT>(length));
        });
        if (data) {
            bool closed = close_file(data);
            return code == 0 && closed;
        }
    }
    // Held files, or a data file that could not be opened for reading: the
    // files as every other operation opens them.
    bool taken = false;
    int code = run_guarded([&] {
        HANDLE data = DB_GETDBFILE(db);
        taken = data != 0;
        if (taken) got = read_at(data, position, out, static_cast<UINT>(length));
    });
    if (taken) run_guarded([&] { DB_RELEASEDBFILE(db); });
    return taken && code == 0;
}

HANDLE database_index(HANDLE db) {
    DbObject* d = db_of(db);
    return d ? d->index : 0;
}

int index_entry_count(HANDLE index) {
    IndexObject* ix = index_of(index);
    return ix ? ix->count : 0;
}

bool index_entry(HANDLE index, int i, DbRecordInfo& out) {
    IndexObject* ix = index_of(index);
    if (!ix || i < 0 || i >= ix->count) return false;
    const Entry& e = entry(*ix, i);
    out = DbRecordInfo{e.position, e.size, e.name};
    return true;
}

}  // namespace vtl::support
