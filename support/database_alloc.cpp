// Allocating, freeing, renaming and finding records.
#include "support/database_index.h"
#include "support/memory.h"
#include "support/strlist.h"

using namespace vtl::support;
using namespace vtl::support::db;

namespace {

IndexObject* index_of_db(HANDLE db) {
    DbObject* d = db_of(db);
    return d ? index_of(d->index) : nullptr;
}

// Frees entry i's block as DB_FREE does.
void free_entry(IndexObject& ix, LONG i) {
    Entry& e = entry(ix, i);
    ix.freeBytes += static_cast<DWORD>(e.size);
    ++ix.freeBlocks;
    set_entry(ix, i, e.position, e.size, nullptr);
    mark(ix, i, kFreedNow);
}

// The first free block that can take r bytes (larger than r, or with
// exact also of r bytes), not freed since the last commit; -1 when none.
LONG first_fit(IndexObject& ix, LONG r, bool exact) {
    for (const LONG* p = begin(ix.freeSet); p != end(ix.freeSet); ++p) {
        const Entry& e = entry(ix, *p);
        if (e.flags & kFreedNow) continue;
        if (e.size > r || (exact && e.size == r)) return *p;
    }
    return -1;
}

// An entry to record a block in: the first empty record, or a new entry;
// -1 when the index is full.
LONG spare_entry(IndexObject& ix) {
    if (ix.emptySet.count) return ix.emptySet.items[0];
    return append_entry(ix);
}

// Takes the first r bytes of free block k: an excess of 128 bytes or more
// stays a free block behind it (when there is an entry for it).
void split_off(IndexObject& ix, LONG k, LONG r) {
    Entry& e = entry(ix, k);
    LONG excess = e.size - r;
    if (excess < kBlockUnit) return;
    LONG position = e.position;
    LONG spare = spare_entry(ix);
    if (spare < 0) return;
    set_entry(ix, spare, position + r, excess, nullptr);
    mark(ix, spare);
    Entry& taken = entry(ix, k);
    set_entry(ix, k, taken.position, r, taken.name);
}

// Room for a new block of r bytes at the end of data: the position, or -1
// when a load would reject a block there.
LONG end_position(IndexObject& ix) {
    return ix.endOfData > static_cast<DWORD>(kMaxLoadPosition) ? -1 : static_cast<LONG>(ix.endOfData);
}

// Whether a block can be recorded in an entry of its own.
bool has_spare(const IndexObject& ix) { return ix.emptySet.count || ix.count < kMaxEntries; }

// What placing a block gives when the format's limits leave no room.
constexpr LONG kNoRoom = -2;

// DB_ALLOC's placing of a block; kNoRoom before anything changes.
LONG place_block(IndexObject& ix, LPCSTR name, LONG size) {
    LONG r = rounded_size(size);
    LONG found = find_name(ix, name);
    if (found >= 0 && entry(ix, found).size >= r) return entry(ix, found).position;
    // A block freed now is not reused before the next commit, so the free
    // block that fits is the same before and after the record's own goes.
    LONG k = first_fit(ix, r, false);
    if (k < 0 && (end_position(ix) < 0 || !has_spare(ix))) return kNoRoom;
    if (found >= 0) free_entry(ix, found);
    char key[kNameBytes];
    lstrcpyn(key, name, sizeof key);
    if (k >= 0) {
        split_off(ix, k, r);
        set_entry(ix, k, entry(ix, k).position, entry(ix, k).size, key);
        mark(ix, k);
        return entry(ix, k).position;
    }
    LONG position = end_position(ix);
    LONG slot = spare_entry(ix);
    set_entry(ix, slot, position, r, key);
    mark(ix, slot);
    ix.endOfData += static_cast<DWORD>(r);
    return position;
}

// allocate_fresh_block's placing of a block; kNoRoom before anything
// changes.
LONG place_fresh_block(IndexObject& ix, LPCSTR name, LONG size) {
    LONG i = find_name(ix, name);
    if (i < 0) {
        ix.freshEntry = -1;
        return place_block(ix, name, size);
    }
    LONG r = rounded_size(size);
    Entry old = entry(ix, i);
    bool had_block = old.position != -1;
    // The new block: a free block freed before the last commit, of r bytes
    // or more, else room at the end of data. The old block takes the free
    // block's entry, or a spare one.
    LONG k = first_fit(ix, r, true);
    LONG position, block_size = r, old_slot;
    if (k >= 0) {
        split_off(ix, k, r);
        position = entry(ix, k).position;
        block_size = entry(ix, k).size;
        old_slot = k;
    } else {
        position = end_position(ix);
        if (position < 0) return kNoRoom;
        // Without an entry to spare the old block stays unlisted until
        // compaction takes it back.
        old_slot = had_block ? spare_entry(ix) : -1;
        ix.endOfData += static_cast<DWORD>(r);
    }
    set_entry(ix, i, position, block_size, old.name);
    mark(ix, i);
    ix.freshEntry = i;
    ix.freshOldSlot = had_block ? old_slot : -1;
    ix.freshOldPosition = old.position;
    ix.freshOldSize = old.size;
    if (old_slot >= 0) {
        if (had_block) {
            ix.freeBytes += static_cast<DWORD>(old.size);
            ++ix.freeBlocks;
            set_entry(ix, old_slot, old.position, old.size, nullptr);
            mark(ix, old_slot, kFreedNow);
        } else {
            set_entry(ix, old_slot, -1, 0, nullptr);
            mark(ix, old_slot);
        }
    }
    return position;
}

// Packs both files so that the space of free blocks, and of bytes no
// record lists, comes back at the end of data, when nothing can hold a
// position into them: the database owns its index, holds no file open, and
// every change is committed. The index is loaded again from the packed
// files. False when the files were not packed.
bool compact_for_room(HANDLE db) {
    DbObject* d = db_of(db);
    IndexObject* ix = d ? index_of(d->index) : nullptr;
    if (!ix || !d->ownsIndex || d->nesting || ix->dirtySet.count) return false;
    if (!compact_database(d->indexFile, d->dataFile)) return false;
    // The old entries point into the old files: dropped without the
    // compaction that destroying an index may make.
    HANDLE old = d->index;
    free_lookups(*ix);
    free_object(old);
    d = db_of(db);
    d->index = 0;
    HANDLE fresh = INDEX_CREATE(d->indexFile, d->dataFile);
    db_of(db)->index = fresh;
    return true;
}

// A block from place for the request, after a compaction when the limits
// leave no room; -1 (and the reason kept for DB_GETERROR) when none.
LONG allocate(HANDLE db, LPCSTR name, LONG size, LONG (*place)(IndexObject&, LPCSTR, LONG)) {
    DbObject* d = db_of(db);
    if (!d) return -1;
    d->error = 0;
    IndexObject* ix = index_of(d->index);
    if (!ix || ix->unreadable) {
        d->error = DB_ERR_INDEX;
        return -1;
    }
    if (!name || !*name || size < 0 || rounded_size(size) > kMaxLoadSize) {
        d->error = DB_ERR_REQUEST;
        return -1;
    }
    LONG position = place(*ix, name, size);
    if (position == kNoRoom && compact_for_room(db)) {
        ix = index_of(db_of(db)->index);
        position = ix && !ix->unreadable ? place(*ix, name, size) : kNoRoom;
    }
    if (position >= 0) return position;
    db_of(db)->error = DB_ERR_FULL;
    return -1;
}

}  // namespace

WINEXPORT LONG WINAPI DB_ALLOC(HANDLE db, LPCSTR name, LONG size) { return allocate(db, name, size, place_block); }

WINEXPORT WORD WINAPI DB_GETERROR(HANDLE db) {
    DbObject* d = db_of(db);
    return d ? d->error : 0;
}

namespace vtl::support {

LONG allocate_fresh_block(HANDLE db, LPCSTR name, LONG size) { return allocate(db, name, size, place_fresh_block); }

void undo_fresh_block(HANDLE db, LPCSTR name) {
    IndexObject* ix = index_of_db(db);
    LONG i = ix ? find_name(*ix, name) : -1;
    if (i < 0) return;
    if (ix->freshEntry != i) {
        free_entry(*ix, i);
        return;
    }
    Entry& e = entry(*ix, i);
    LONG position = e.position, size = e.size;
    set_entry(*ix, i, ix->freshOldPosition, ix->freshOldSize, e.name);
    mark(*ix, i);
    if (ix->freshOldSlot >= 0) {
        set_entry(*ix, ix->freshOldSlot, position, size, nullptr);
        mark(*ix, ix->freshOldSlot, kFreedNow);
    }
    ix->freshEntry = -1;
}

}  // namespace vtl::support

WINEXPORT BOOL WINAPI DB_FREE(HANDLE db, LPCSTR name) {
    IndexObject* ix = index_of_db(db);
    LONG i = ix ? find_name(*ix, name) : -1;
    if (i < 0) return FALSE;
    free_entry(*ix, i);
    return TRUE;
}

WINEXPORT BOOL WINAPI DB_RENAME(HANDLE db, LPCSTR oldName, LPCSTR newName) {
    IndexObject* ix = index_of_db(db);
    LONG i = ix ? find_name(*ix, oldName) : -1;
    if (i < 0 || !newName || !*newName) return FALSE;
    char key[kNameBytes];
    lstrcpyn(key, newName, sizeof key);
    const Entry& e = entry(*ix, i);
    set_entry(*ix, i, e.position, e.size, key);
    mark(*ix, i);
    return TRUE;
}

WINEXPORT LONG WINAPI DB_GETPOS(HANDLE db, LPCSTR name, LONG* size) {
    IndexObject* ix = index_of_db(db);
    LONG i = ix ? find_name(*ix, name) : -1;
    if (i < 0) return -1;
    if (size) *size = entry(*ix, i).size;
    return entry(*ix, i).position;
}

WINEXPORT HANDLE WINAPI DB_GETSECTIONS(HANDLE db) {
    IndexObject* ix = index_of_db(db);
    HANDLE list = MSTR_CREATE(nullptr);
    if (!ix || !list) return list;
    for (LONG i = 0; i < ix->count; ++i) {
        const Entry& e = entry(*ix, i);
        if (e.name[0] && e.position >= 0) MSTR_ADD(list, e.name);
    }
    return list;
}
