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

bool usable_request(IndexObject* ix, LPCSTR name, LONG size) {
    return ix && !ix->unreadable && name && *name && size >= 0 && rounded_size(size) <= kMaxLoadSize;
}

}  // namespace

WINEXPORT LONG WINAPI DB_ALLOC(HANDLE db, LPCSTR name, LONG size) {
    IndexObject* ix = index_of_db(db);
    if (!usable_request(ix, name, size)) return -1;
    LONG r = rounded_size(size);
    LONG found = find_name(*ix, name);
    if (found >= 0) {
        if (entry(*ix, found).size >= r) return entry(*ix, found).position;
        free_entry(*ix, found);
    }
    char key[kNameBytes];
    lstrcpyn(key, name, sizeof key);
    LONG k = first_fit(*ix, r, false);
    if (k >= 0) {
        split_off(*ix, k, r);
        set_entry(*ix, k, entry(*ix, k).position, entry(*ix, k).size, key);
        mark(*ix, k);
        return entry(*ix, k).position;
    }
    LONG position = end_position(*ix);
    LONG slot = position < 0 ? -1 : spare_entry(*ix);
    if (slot < 0) return -1;
    set_entry(*ix, slot, position, r, key);
    mark(*ix, slot);
    ix->endOfData += static_cast<DWORD>(r);
    return position;
}

namespace vtl::support {

LONG allocate_fresh_block(HANDLE db, LPCSTR name, LONG size) {
    IndexObject* ix = index_of_db(db);
    if (!usable_request(ix, name, size)) return -1;
    LONG i = find_name(*ix, name);
    if (i < 0) {
        ix->freshEntry = -1;
        return DB_ALLOC(db, name, size);
    }
    LONG r = rounded_size(size);
    Entry old = entry(*ix, i);
    bool had_block = old.position != -1;
    // The new block: a free block freed before the last commit, of r bytes
    // or more, else room at the end of data. The old block takes the free
    // block's entry, or a spare one.
    LONG k = first_fit(*ix, r, true);
    LONG position, block_size = r, old_slot;
    if (k >= 0) {
        split_off(*ix, k, r);
        position = entry(*ix, k).position;
        block_size = entry(*ix, k).size;
        old_slot = k;
    } else {
        position = end_position(*ix);
        if (position < 0) return -1;
        // Without an entry to spare the old block stays unlisted until
        // compaction takes it back.
        old_slot = had_block ? spare_entry(*ix) : -1;
        ix->endOfData += static_cast<DWORD>(r);
    }
    set_entry(*ix, i, position, block_size, old.name);
    mark(*ix, i);
    ix->freshEntry = i;
    ix->freshOldSlot = had_block ? old_slot : -1;
    ix->freshOldPosition = old.position;
    ix->freshOldSize = old.size;
    if (old_slot >= 0) {
        if (had_block) {
            ix->freeBytes += static_cast<DWORD>(old.size);
            ++ix->freeBlocks;
            set_entry(*ix, old_slot, old.position, old.size, nullptr);
            mark(*ix, old_slot, kFreedNow);
        } else {
            set_entry(*ix, old_slot, -1, 0, nullptr);
            mark(*ix, old_slot);
        }
    }
    return position;
}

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
