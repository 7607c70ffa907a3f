// Committing: the changed index records written to the index file.
//
// The writes are ordered so that the index file is sound at every moment
// in between: the data file first (the contents the new records point
// at), then every record that gains or keeps a name and every record
// beyond the count the file holds, then the count, and last the records
// that become free or empty. A crash part way therefore leaves each record
// either as it was or as it is now, never a name without its contents;
// what it can leave is a free block still listed over a block now in use,
// which opening drops (database_check.cpp).
#include "support/database_index.h"
#include "support/errors.h"
#include "support/fileio.h"
#include "support/memory.h"

using namespace vtl::support;
using namespace vtl::support::db;

namespace {

// Writes the dirty entries that pass the filter, in entry order, with one
// seek for each run of neighbouring records.
template <class Filter>
void write_records(IndexObject& ix, HANDLE file, Filter pick) {
    LONG next_offset = -1;
    // Written entries leave the dirty set, so the set is walked from a copy.
    LONG count = ix.dirtySet.count;
    auto* dirty = static_cast<LONG*>(pool_alloc_array(count ? count : 1, sizeof(LONG)));
    if (!dirty) EXCEPTION_THROW(FILE_ERR_NOBUFFER);
    for (LONG k = 0; k < count; ++k) dirty[k] = ix.dirtySet.items[k];
    for (LONG k = 0; k < count; ++k) {
        LONG i = dirty[k];
        const Entry& e = entry(ix, i);
        if (!pick(i, e)) continue;
        BYTE bytes[kRecordBytes];
        encode_record(bytes, e.position, e.size, e.name);
        if (next_offset != record_offset(i)) FILE_SEEK(file, record_offset(i), 0);
        if (!FILE_WRITE(file, bytes, sizeof bytes)) break;
        written(ix, i);
        next_offset = record_offset(i + 1);
    }
    pool_free(dirty);
}

void write_index(IndexObject& ix, HANDLE index, HANDLE data) {
    FILE_FLUSH(data);
    LONG disk = ix.diskCount;
    write_records(ix, index, [&](LONG i, const Entry& e) { return e.name[0] || i >= disk; });
    FILE_SEEK(index, 0, 0);
    FILE_WRITEWORD(index, ix.count);
    FILE_FLUSH(index);
    ix.diskCount = ix.count;
    write_records(ix, index, [](LONG, const Entry&) { return true; });
}

}  // namespace

WINEXPORT BOOL WINAPI DB_COMMIT(HANDLE db) {
    DbObject* d = db_of(db);
    IndexObject* ix = d ? index_of(d->index) : nullptr;
    if (!ix || ix->unreadable) return FALSE;
    HANDLE data = 0;
    if (run_guarded([&] { data = DB_GETDBFILE(db); }) != 0 || !data) return FALSE;
    HANDLE index = d->indexHandle;
    int written_code = run_guarded([&] { write_index(*ix, index, data); });
    int finished_code = run_guarded([&] {
        FILE_FLUSH(index);
        FILE_FLUSH(data);
        FILE_SETSIZE(data, static_cast<LONG>(ix->endOfData));
    });
    int released_code = run_guarded([&] { DB_RELEASEDBFILE(db); });
    return written_code == 0 && finished_code == 0 && released_code == 0;
}
