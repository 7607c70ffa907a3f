// Index entries and their lookups: the chunks that hold them, the hash of
// their names and the sets of free blocks, empty records and entries to
// be written.
#include <algorithm>
#include <cstring>

#include "support/database_index.h"
#include "support/memory.h"

namespace vtl::support::db {

namespace {

// Entries sit in chunks of 256 that stay where they are until clear_entries, so a reference to one
// survives later appends. A named entry is linked in the hash, an unnamed one at position -1 is in
// emptySet, and other unnamed ones are in freeSet. append_entry makes an entry empty, and
// set_entry moves it between these lookups, taking it out under its old state before filing it
// under the new one. dirtySet is separate: mark adds to it and written takes away.
constexpr LONG kChunkShift = 8;
constexpr LONG kChunkEntries = 1 << kChunkShift;

// ---- Sets

bool set_insert(EntrySet& set, LONG i) {
    // The items are kept ascending and unique for this binary search. A false return means the
    // array could not grow, and the set is then unchanged.
    const LONG* at = std::lower_bound(set.items, set.items + set.count, i);
    LONG pos = static_cast<LONG>(at - set.items);
    if (pos < set.count && set.items[pos] == i) return true;
    if (set.count == set.capacity) {
        LONG capacity = set.capacity ? set.capacity * 2 : 16;
        void* grown = set.items ? pool_realloc(set.items, static_cast<DWORD>(capacity) * sizeof(LONG))
                                : pool_alloc_array(static_cast<DWORD>(capacity), sizeof(LONG));
        if (!grown) return false;
        set.items = static_cast<LONG*>(grown);
        set.capacity = capacity;
    }
    std::memmove(set.items + pos + 1, set.items + pos, static_cast<size_t>(set.count - pos) * sizeof(LONG));
    set.items[pos] = i;
    ++set.count;
    return true;
}

void set_erase(EntrySet& set, LONG i) {
    const LONG* at = std::lower_bound(set.items, set.items + set.count, i);
    LONG pos = static_cast<LONG>(at - set.items);
    if (pos == set.count || set.items[pos] != i) return;
    std::memmove(set.items + pos, set.items + pos + 1, static_cast<size_t>(set.count - pos - 1) * sizeof(LONG));
    --set.count;
}

void set_free(EntrySet& set) {
    pool_free(set.items);
    set = EntrySet{};
}

// ---- The hash of names. The fold is the ANSI upper case, under which
// names that lstrcmpi finds equal fold to the same text; a chain is
// searched with lstrcmpi itself.

struct FoldTable {
    BYTE upper[256];
    FoldTable() {
        for (int c = 0; c < 256; ++c) upper[c] = static_cast<BYTE>(AnsiUpperChar(static_cast<char>(c)));
    }
};

DWORD name_hash(const char* name) {
    static const FoldTable fold;
    DWORD h = 2166136261u;
    for (const char* p = name; *p; ++p) {
        h ^= fold.upper[static_cast<BYTE>(*p)];
        h *= 16777619u;
    }
    return h;
}

// The mask works because bucketCount is a power of two: with 64 buckets, hash 200 goes to 200 & 63
// = 8. Callers must make sure there are buckets first.
LONG* bucket_of(IndexObject& ix, DWORD hash) { return &ix.buckets[hash & static_cast<DWORD>(ix.bucketCount - 1)]; }

// Links entry i into its chain, which stays in entry order.
void link_chain(IndexObject& ix, LONG i) {
    Entry& e = entry(ix, i);
    LONG* link = bucket_of(ix, e.hash);
    while (*link != -1 && *link < i) link = &entry(ix, *link).nextNamed;
    e.nextNamed = *link;
    *link = i;
}

bool make_buckets(IndexObject& ix, LONG count) {
    // Allocated before the old buckets are freed, so a failure leaves the old hash usable.
    auto* buckets = static_cast<LONG*>(pool_alloc_array(static_cast<DWORD>(count), sizeof(LONG)));
    if (!buckets) return false;
    std::fill(buckets, buckets + count, -1);
    pool_free(ix.buckets);
    ix.buckets = buckets;
    ix.bucketCount = count;
    // Linked again in ascending order, each at the end of its chain.
    for (LONG i = 0; i < ix.count; ++i) {
        Entry& e = entry(ix, i);
        if (!e.name[0]) continue;
        LONG* link = bucket_of(ix, e.hash);
        while (*link != -1) link = &entry(ix, *link).nextNamed;
        e.nextNamed = -1;
        *link = i;
    }
    return true;
}

void link_name(IndexObject& ix, LONG i) {
    ++ix.named;
    Entry& e = entry(ix, i);
    // Stored before any growth, since make_buckets links by the stored hash. With 64 buckets, the
    // 65th name doubles them to 128.
    e.hash = name_hash(e.name);
    // Growing relinks every named entry, this one included.
    if (ix.named > ix.bucketCount && make_buckets(ix, ix.bucketCount ? ix.bucketCount * 2 : 64)) return;
    // Also reached when growing failed: the old chains then just get longer, or with no buckets
    // find_name walks the entries.
    if (ix.bucketCount) link_chain(ix, i);
}

void unlink_name(IndexObject& ix, LONG i) {
    Entry& e = entry(ix, i);
    --ix.named;
    if (!ix.bucketCount) return;
    LONG* link = bucket_of(ix, e.hash);
    while (*link != -1 && *link != i) link = &entry(ix, *link).nextNamed;
    if (*link == i) *link = e.nextNamed;
    e.nextNamed = -1;
}

// The set an entry belongs to by its state, or null for named entries.
EntrySet* set_of(IndexObject& ix, const Entry& e) {
    if (e.name[0]) return nullptr;
    return e.position == -1 ? &ix.emptySet : &ix.freeSet;
}

}  // namespace

// Entry 600 is slot 88 of chunk 2. The index is not checked, so it must name an appended entry.
Entry& entry(IndexObject& ix, LONG i) { return ix.chunks[i >> kChunkShift][i & (kChunkEntries - 1)]; }

LONG append_entry(IndexObject& ix) {
    LONG i = ix.count;
    if (i >= kMaxEntries) return -1;
    LONG chunk = i >> kChunkShift;
    if (chunk >= ix.chunkSlots) {
        LONG slots = ix.chunkSlots ? ix.chunkSlots * 2 : 8;
        void* grown = ix.chunks ? pool_realloc(ix.chunks, static_cast<DWORD>(slots) * sizeof(Entry*))
                                : pool_alloc_array(static_cast<DWORD>(slots), sizeof(Entry*));
        if (!grown) return -1;
        ix.chunks = static_cast<Entry**>(grown);
        ix.chunkSlots = slots;
    }
    // Both pool calls above zero-fill the table, so null marks a chunk not yet made. One left by a
    // failed append is used by the next.
    if (!ix.chunks[chunk]) {
        ix.chunks[chunk] = static_cast<Entry*>(pool_alloc_array(kChunkEntries, sizeof(Entry)));
        if (!ix.chunks[chunk]) return -1;
    }
    Entry& e = ix.chunks[chunk][i & (kChunkEntries - 1)];
    e = Entry{};
    e.position = -1;
    e.nextNamed = -1;
    if (!set_insert(ix.emptySet, i)) return -1;
    ix.count = static_cast<WORD>(i + 1);
    return i;
}

// Flags and dirtySet are left alone; a caller that needs the entry written also calls mark.
void set_entry(IndexObject& ix, LONG i, LONG position, LONG size, LPCSTR name) {
    Entry& e = entry(ix, i);
    // set_of and unlink_name read the old name, position and hash, so both run before the fields
    // change.
    if (EntrySet* set = set_of(ix, e)) set_erase(*set, i);
    if (e.name[0]) unlink_name(ix, i);
    e.position = position;
    e.size = size;
    lstrcpyn(e.name, name ? name : "", kNameBytes);
    if (e.name[0]) link_name(ix, i);
    if (EntrySet* set = set_of(ix, e)) set_insert(*set, i);
}

void mark(IndexObject& ix, LONG i, WORD flags) {
    entry(ix, i).flags |= flags | kDirty;
    set_insert(ix.dirtySet, i);
}

void written(IndexObject& ix, LONG i) {
    Entry& e = entry(ix, i);
    e.flags = e.name[0] ? kDiskNamed : 0;
    e.diskPosition = e.position;
    e.diskSize = e.size;
    set_erase(ix.dirtySet, i);
}

namespace {

// Whether two names are the same bytes but for the case of the letters A
// to Z: lstrcmpi finds such names equal, so the chain's usual match needs
// no collation.
bool same_but_ascii_case(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x != y) {
            if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
            if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
            if (x != y || x < 'A' || x > 'Z') return false;
        }
        if (!x) return true;
    }
}

bool same_name(const char* a, const char* b) { return same_but_ascii_case(a, b) || lstrcmpi(a, b) == 0; }

}  // namespace

LONG find_name(IndexObject& ix, LPCSTR name) {
    if (!name || !*name || !ix.named) return -1;
    char key[kNameBytes];
    lstrcpyn(key, name, sizeof key);
    if (!ix.bucketCount) {
        // Without a hash (no memory for one) the entries are walked.
        for (LONG i = 0; i < ix.count; ++i)
            if (entry(ix, i).name[0] && same_name(entry(ix, i).name, key)) return i;
        return -1;
    }
    DWORD hash = name_hash(key);
    for (LONG i = *bucket_of(ix, hash); i != -1; i = entry(ix, i).nextNamed)
        if (entry(ix, i).hash == hash && same_name(entry(ix, i).name, key)) return i;
    return -1;
}

void reserve_names(IndexObject& ix, LONG count) {
    // For 300 names the size goes 64, 128, 256, 512, so link_name need not grow the hash on the
    // way.
    LONG buckets = 64;
    while (buckets < count) buckets *= 2;
    if (buckets > ix.bucketCount) make_buckets(ix, buckets);
}

// freeBlocks, freeBytes and the file names are kept: INDEX_DESTROY still reads them after this
// call.
void clear_entries(IndexObject& ix) {
    for (LONG c = 0; c < ix.chunkSlots; ++c) pool_free(ix.chunks[c]);
    pool_free(ix.chunks);
    pool_free(ix.buckets);
    set_free(ix.freeSet);
    set_free(ix.emptySet);
    set_free(ix.dirtySet);
    ix.chunks = nullptr;
    ix.chunkSlots = 0;
    ix.buckets = nullptr;
    ix.bucketCount = 0;
    ix.named = 0;
    ix.count = 0;
    ix.endOfData = 0;
}

void free_lookups(IndexObject& ix) {
    // May follow an earlier clear_entries, as in INDEX_DESTROY: the pointers are null by then and
    // pool_free ignores null.
    clear_entries(ix);
    pool_free(ix.dataFile);
    pool_free(ix.indexFile);
    ix.dataFile = ix.indexFile = nullptr;
}

}  // namespace vtl::support::db
