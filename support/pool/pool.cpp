// The shared pool: small blocks sub-allocated from segments run as local
// heaps, large blocks as global blocks of their own.
#include <cstring>
#include <limits>

#include "support/pool/heap_segment.h"
#include "support/memory.h"

namespace vtl::support {

namespace {

using detail::HeapSelection;
using detail::offset_of;

// One sub-heap: its segment (0 for a free entry) and its live blocks.
struct SubHeapEntry {
    WORD segment;
    WORD live;
};
static_assert(sizeof(SubHeapEntry) == 4);
constexpr WORD kTableBytes = kSubHeapTableEntries * sizeof(SubHeapEntry);
constexpr WORD kNoEntry = 0xFFFF;

// The size of a new sub-heap. On Windows a sub-heap starts at 4096 bytes
// and its local heap grows the segment as blocks need room; the machine's
// local heaps keep the size they are made with, so sub-heaps start larger:
// the table's 1024 entries then hold some 16 MiB of blocks, and each heap
// stays small enough for its first-fit search to be quick.
constexpr DWORD kSubHeapSize = 16384;

DWORD sub_heap_size_for(DWORD size) {
    DWORD needed = detail::heap_block_size(size) + detail::kHeapReserve;
    return needed > kSubHeapSize ? needed : kSubHeapSize;
}

struct Pool {
    HANDLE table_handle = 0;      // in the library's own local heap
    SubHeapEntry* table = nullptr;
    WORD used = 0;                // entries in use, free ones included
    WORD last_allocated = 0;
    WORD last_found = 0;
    // Per entry, the smallest block its heap refused since its last
    // release (0: none), so that a full sub-heap is not searched again for
    // a block it cannot give.
    WORD refused[kSubHeapTableEntries] = {};
    // Per entry, the base of its segment, which stays locked while it is a
    // sub-heap: a block's address is the base plus its handle, and the
    // entry of a block is the one whose base its address lies behind.
    BYTE* bases[kSubHeapTableEntries] = {};
};

Pool g_pool;

// Makes a sub-heap for blocks of up to size bytes in the first free entry
// (or a new one); its entry or kNoEntry.
WORD add_sub_heap(DWORD size) {
    WORD entry = 0;
    while (entry < g_pool.used && g_pool.table[entry].segment) ++entry;
    if (entry == kSubHeapTableEntries) return kNoEntry;
    WORD segment = detail::create_heap_segment(sub_heap_size_for(size));
    if (!segment) return kNoEntry;
    g_pool.table[entry] = SubHeapEntry{segment, 0};
    g_pool.refused[entry] = 0;
    g_pool.bases[entry] = object_heap_base(segment);
    if (entry == g_pool.used) ++g_pool.used;
    return entry;
}

bool ensure_table() {
    if (g_pool.table) return true;
    HANDLE handle = object_alloc(0, kTableBytes);
    auto* table = static_cast<SubHeapEntry*>(object_pointer(0, handle));
    if (!table) {
        object_free(0, handle);
        return false;
    }
    g_pool.table_handle = handle;
    g_pool.table = table;
    g_pool.used = 0;
    if (add_sub_heap(0) == kNoEntry) {
        object_free(0, handle);
        g_pool = Pool{};
        return false;
    }
    g_pool.last_allocated = 0;
    return true;
}

void* allocate_in(WORD entry, DWORD size) {
    SubHeapEntry& e = g_pool.table[entry];
    WORD& refused = g_pool.refused[entry];
    UINT block_size = detail::heap_block_size(size);
    if (!e.segment || (refused && block_size >= refused)) return nullptr;
    HLOCAL block;
    {
        HeapSelection selection(e.segment);
        block = LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, block_size);
    }
    if (!block) {
        if (!refused || block_size < refused) refused = static_cast<WORD>(block_size);
        return nullptr;
    }
    ++e.live;
    g_pool.last_allocated = entry;
    return g_pool.bases[entry] + block;  // a fixed block's handle is its offset
}

void* allocate_large(DWORD size) {
    HGLOBAL block = GlobalAlloc(kPoolGlobalFlags, size);
    if (!block) return nullptr;
    void* p = GlobalLock(block);
    if (!p) GlobalFree(block);
    return p;
}

// The entry of a segment, trying the one last found first; kNoEntry when
// the segment is not a sub-heap.
WORD find_entry(WORD segment) {
    if (!g_pool.table || !segment) return kNoEntry;
    if (g_pool.last_found < g_pool.used && g_pool.table[g_pool.last_found].segment == segment)
        return g_pool.last_found;
    for (WORD i = 0; i < g_pool.used; ++i) {
        if (g_pool.table[i].segment == segment) {
            g_pool.last_found = i;
            return i;
        }
    }
    return kNoEntry;
}

// The entry of the sub-heap a block lies in, trying the one last found
// first; kNoEntry for an address outside every sub-heap.
WORD entry_of(const void* block) {
    if (!g_pool.table) return kNoEntry;
    auto* base = static_cast<const BYTE*>(block) - offset_of(block);
    auto is_at = [&](WORD i) { return g_pool.table[i].segment && g_pool.bases[i] == base; };
    if (g_pool.last_found < g_pool.used && is_at(g_pool.last_found)) return g_pool.last_found;
    for (WORD i = 0; i < g_pool.used; ++i) {
        if (is_at(i)) {
            g_pool.last_found = i;
            return i;
        }
    }
    return kNoEntry;
}

// The global block of a large block; 0 for a pointer that is not the start
// of one (a sub-heap segment's start is never a block).
HGLOBAL large_block_of(const void* p) {
    HGLOBAL block = GlobalHandle(p);
    return block && find_entry(block) == kNoEntry ? block : 0;
}

}  // namespace

void* pool_alloc(DWORD size) {
    if (!ensure_table()) return nullptr;
    if (size > kLargeBlockThreshold) return allocate_large(size);
    if (void* p = allocate_in(g_pool.last_allocated, size)) return p;
    for (WORD i = 0; i < g_pool.used; ++i)
        if (i != g_pool.last_allocated)
            if (void* p = allocate_in(i, size)) return p;
    WORD entry = add_sub_heap(size);
    return entry == kNoEntry ? nullptr : allocate_in(entry, size);
}

void* pool_alloc_array(DWORD count, DWORD element_size) {
    if (element_size && count > std::numeric_limits<DWORD>::max() / element_size) return nullptr;
    return pool_alloc(count * element_size);
}

void pool_free(void* block) {
    if (!block) return;
    if (offset_of(block) == 0) {
        if (HGLOBAL large = large_block_of(block)) {
            GlobalUnlock(large);
            GlobalFree(large);
        }
        return;
    }
    WORD entry = entry_of(block);
    if (entry == kNoEntry) return;
    SubHeapEntry& e = g_pool.table[entry];
    bool freed;
    {
        HeapSelection selection(e.segment);
        freed = LocalFree(offset_of(block)) == 0;
    }
    if (!freed) return;
    g_pool.refused[entry] = 0;
    if (e.live) --e.live;
    if (e.live == 0) {
        detail::destroy_heap_segment(e.segment);
        e.segment = 0;
        g_pool.bases[entry] = nullptr;
    }
}

void* pool_realloc(void* block, DWORD size) {
    if (!block) return nullptr;
    if (offset_of(block) == 0) {
        HGLOBAL large = large_block_of(block);
        if (!large) return nullptr;
        GlobalUnlock(large);
        bool resized = GlobalReAlloc(large, size, GMEM_MOVEABLE | GMEM_NODISCARD | GMEM_ZEROINIT) != 0;
        void* p = GlobalLock(large);
        return resized ? p : nullptr;
    }
    WORD entry = entry_of(block);
    if (entry == kNoEntry) return nullptr;
    WORD segment = g_pool.table[entry].segment;
    DWORD old_size;
    {
        HeapSelection selection(segment);
        if (size <= 0xFFFF && LocalReAlloc(offset_of(block), detail::heap_block_size(size), LMEM_ZEROINIT)) {
            g_pool.refused[entry] = 0;  // it may have shrunk
            return block;               // resized in place: a fixed block keeps its offset
        }
        old_size = LocalSize(offset_of(block));
    }
    void* moved = pool_alloc(size);
    if (!moved) return nullptr;
    std::memcpy(moved, block, old_size < size ? old_size : size);
    pool_free(block);
    return moved;
}

DWORD pool_size(const void* block) {
    if (!block) return 0;
    if (offset_of(block) == 0) return GlobalSize(large_block_of(block));
    WORD entry = entry_of(block);
    if (entry == kNoEntry) return 0;
    HeapSelection selection(g_pool.table[entry].segment);
    return LocalSize(offset_of(block));
}

char* pool_strdup(const char* text) {
    if (!text) return nullptr;
    size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(pool_alloc(static_cast<DWORD>(length + 1)));
    if (copy) std::memcpy(copy, text, length + 1);
    return copy;
}

void pool_reset() { g_pool = Pool{}; }

}  // namespace vtl::support
