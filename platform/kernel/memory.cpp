// Global and local memory.
//
// Every global block is a "segment": it starts on a 64 KiB boundary, so
// that the low 16 bits of a pointer into its first 64 KiB are the offset in
// the segment. A global handle is a 16-bit value made from a slot of the
// machine's table. A block holds at most 1 MiB on this machine; it is
// always zero-filled (the system relies on it), and it grows in place up to
// the next 64 KiB boundary. Beyond that it moves, which a moveable block
// may do only while unlocked and a fixed block only when GlobalReAlloc is
// given GMEM_MOVEABLE, since the pointers handed out would go stale.
//
// A local heap (local_heap.h) lives inside a segment, between the offsets
// given to LocalInit (the end exclusive, at most the segment's size and
// 64 KiB). The first 16 bytes of a segment never belong to a heap, so no
// block has offset 0. Local calls work on the heap of the segment the
// current task selected with LocalSelect, or on the machine's default heap
// (64 KiB) when it selected none. Heaps never grow beyond their range.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "kernel/component.h"
#include "kernel/resources.h"
#include "kernel/local_heap.h"
#include "kernel/segment_storage.h"
#include "kernel/machine.h"
#include "kernel/ownership.h"

namespace {

constexpr DWORD kSegmentAlignment = vtl::platform::SegmentStorage::kAlignment;
constexpr DWORD kMaxGlobalBlock = 0x100000;
constexpr size_t kSlotCount = 0x2000;  // 8192 handles, as many as a descriptor table holds
constexpr WORD kHandleTag = 6;
constexpr UINT kHeapReserved = 16;
constexpr UINT kSegmentLimit = 0x10000;  // local offsets are 16 bits
constexpr UINT kMinHeapSize = 4;
constexpr int kMaxLocks = 255;

using vtl::platform::LocalHeap;

// ---------------------------------------------------------------------------
// Global blocks.

struct GlobalBlock {
    BYTE* base = nullptr;  // null while discarded
    DWORD size = 0;
    DWORD capacity = 0;
    UINT flags = 0;
    int locks = 0;
    bool system = false;  // the default local heap's segment, which nobody frees
    HINSTANCE owner = 0;
    std::unique_ptr<LocalHeap> heap;

    bool moveable() const { return (flags & GMEM_MOVEABLE) != 0; }
};

struct Selection {
    HTASK task;
    WORD segment;
};

struct Memory {
    // First, so that it outlives the blocks that give their storage back.
    vtl::platform::SegmentStorage storage;
    std::vector<std::unique_ptr<GlobalBlock>> slots = std::vector<std::unique_ptr<GlobalBlock>>(kSlotCount);
    std::map<const BYTE*, WORD> by_base;  // block base -> handle
    size_t next_slot = 1;
    WORD default_segment = 0;
    // LocalSelect of each task that selected a segment: a handful at most,
    // and asked on every local call.
    std::vector<Selection> selected;

    ~Memory() {
        for (auto& b : slots)
            if (b) storage.release(b->base, b->capacity);
    }
};

std::unique_ptr<Memory> g_memory;

WORD handle_of(size_t slot) { return static_cast<WORD>((slot << 3) | kHandleTag); }

GlobalBlock* find_block(HGLOBAL h) {
    if (!g_memory || (h & 7) != kHandleTag) return nullptr;
    return g_memory->slots[h >> 3].get();
}

DWORD capacity_for(DWORD size) { return (size + kSegmentAlignment - 1) / kSegmentAlignment * kSegmentAlignment; }

// Gives a block fresh zero-filled storage of size bytes.
bool allocate_storage(GlobalBlock& b, DWORD size, WORD handle) {
    DWORD capacity = capacity_for(size);
    BYTE* base = g_memory->storage.acquire(capacity, size);
    if (!base) return false;
    b.base = base;
    b.size = size;
    b.capacity = capacity;
    g_memory->by_base[base] = handle;
    return true;
}

void release_storage(GlobalBlock& b) {
    if (!b.base) return;
    g_memory->by_base.erase(b.base);
    g_memory->storage.release(b.base, b.capacity);
    b.base = nullptr;
    b.size = 0;
    b.capacity = 0;
}

size_t free_slot() {
    for (size_t tries = 1; tries < kSlotCount; ++tries) {
        size_t slot = g_memory->next_slot;
        g_memory->next_slot = slot + 1 < kSlotCount ? slot + 1 : 1;
        if (!g_memory->slots[slot]) return slot;
    }
    return 0;
}

// Moves a block to new storage of size bytes, keeping its contents.
bool move_block(GlobalBlock& b, DWORD size, WORD handle) {
    BYTE* old_base = b.base;
    DWORD old_size = b.size;
    DWORD old_capacity = b.capacity;
    if (!allocate_storage(b, size, handle)) return false;
    g_memory->by_base.erase(old_base);
    std::memcpy(b.base, old_base, old_size < size ? old_size : size);
    g_memory->storage.release(old_base, old_capacity);
    return true;
}

WORD create_default_segment() {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, kSegmentLimit);
    if (!h || !LocalInit(h, kHeapReserved, kSegmentLimit)) return 0;
    find_block(h)->system = true;
    return h;
}

HTASK current_task_handle() {
    vtl::platform::Task* t = vtl::platform::current_task();
    return t ? t->handle : 0;
}

Selection* selection_of(HTASK task) {
    for (Selection& s : g_memory->selected)
        if (s.task == task) return &s;
    return nullptr;
}

WORD selected_segment() {
    Selection* s = selection_of(current_task_handle());
    return s ? s->segment : 0;
}

void forget_selections(WORD segment) {
    std::erase_if(g_memory->selected, [&](const Selection& s) { return s.segment == segment; });
}

// The segment local calls of the current task work on, or null.
GlobalBlock* current_heap_block() {
    if (!g_memory) return nullptr;
    WORD segment = selected_segment();
    if (!segment) {
        if (!g_memory->default_segment) g_memory->default_segment = create_default_segment();
        segment = g_memory->default_segment;
    }
    GlobalBlock* b = find_block(segment);
    return b && b->heap ? b : nullptr;
}

LocalHeap* current_heap() {
    GlobalBlock* b = current_heap_block();
    return b ? b->heap.get() : nullptr;
}

// Global blocks and local heap blocks by owner. The default heap is shared
// by the tasks, so each of its blocks counts for the task that made it; the
// blocks of any other heap count for the owner of its segment.
void count_memory(vtl::platform::CountsByOwner& counts) {
    if (!g_memory) return;
    for (auto& b : g_memory->slots) {
        if (!b) continue;
        if (!b->system) ++counts[b->owner].global_blocks;
        if (!b->heap) continue;
        if (b->system) b->heap->for_each_block_owner([&](HINSTANCE owner) { ++counts[owner].local_blocks; });
        else b->heap->for_each_block_owner([&](HINSTANCE) { ++counts[b->owner].local_blocks; });
    }
}

vtl::platform::ObjectCounter g_counter(count_memory);

void forget_task(vtl::platform::Task* t) {
    if (g_memory) std::erase_if(g_memory->selected, [&](const Selection& s) { return s.task == t->handle; });
}

vtl::platform::ComponentRegistration g_registration(
    vtl::platform::kOrderMemory, "memory",
    [] {
        g_memory = std::make_unique<Memory>();
        vtl::platform::on_task_end(forget_task);
    },
    [] { g_memory.reset(); });

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD size) {
    VTL_OWNED_BY_CALLER();
    if (!g_memory || size > kMaxGlobalBlock) return 0;
    if (size == 0 && !(flags & GMEM_MOVEABLE)) return 0;
    size_t slot = free_slot();
    if (!slot) return 0;
    auto b = std::make_unique<GlobalBlock>();
    b->flags = flags;
    // A shared block belongs to the module that asked for it, any other to
    // the current task.
    b->owner = (flags & GMEM_SHARE) ? vtl::platform::calling_owner() : vtl::platform::task_owner();
    WORD handle = handle_of(slot);
    // A moveable block of size 0 starts out discarded.
    if (size > 0 && !allocate_storage(*b, size, handle)) return 0;
    g_memory->slots[slot] = std::move(b);
    return handle;
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL mem, DWORD size, UINT flags) {
    GlobalBlock* b = find_block(mem);
    if (!b) return 0;
    if (flags & GMEM_MODIFY) {
        b->flags |= flags & GMEM_MOVEABLE;
        if (b->moveable()) b->flags = (b->flags & ~GMEM_DISCARDABLE) | (flags & GMEM_DISCARDABLE);
        return mem;
    }
    if (size > kMaxGlobalBlock) return 0;
    if (size == 0) {
        // Discards a moveable block.
        if (!b->moveable() || b->locks || b->system) return 0;
        b->heap.reset();
        release_storage(*b);
        return mem;
    }
    if (!b->base) return allocate_storage(*b, size, mem) ? mem : 0;
    if (b->heap && size < b->heap->end()) return 0;
    if (size <= b->capacity) {
        if (size > b->size) std::memset(b->base + b->size, 0, size - b->size);
        b->size = size;
        return mem;
    }
    bool may_move = b->moveable() ? b->locks == 0 : (flags & GMEM_MOVEABLE) != 0;
    if (!may_move) return 0;
    return move_block(*b, size, mem) ? mem : 0;
}

// A locked moveable block is not freed (a pointer to it is still in use).
HGLOBAL WINAPI GlobalFree(HGLOBAL mem) {
    if (vtl::platform::is_resource_memory(mem)) return FreeResource(mem) ? mem : 0;
    GlobalBlock* b = find_block(mem);
    if (!b || b->system || b->locks) return mem;
    release_storage(*b);
    g_memory->slots[mem >> 3].reset();
    forget_selections(mem);
    return 0;
}

// Loaded resources are global memory too: a program may lock the handle
// LoadResource gave it.
void* WINAPI GlobalLock(HGLOBAL mem) {
    if (vtl::platform::is_resource_memory(mem)) return vtl::platform::resource_memory(mem);
    GlobalBlock* b = find_block(mem);
    if (!b || !b->base) return nullptr;
    if (b->moveable() && b->locks < kMaxLocks) ++b->locks;
    return b->base;
}

BOOL WINAPI GlobalUnlock(HGLOBAL mem) {
    if (vtl::platform::is_resource_memory(mem)) return FALSE;
    GlobalBlock* b = find_block(mem);
    if (!b || !b->moveable() || b->locks == 0) return FALSE;
    return --b->locks != 0;
}

DWORD WINAPI GlobalSize(HGLOBAL mem) {
    if (vtl::platform::is_resource_memory(mem)) {
        DWORD size = 0;
        return vtl::platform::resource_memory(mem, &size) ? size : 0;
    }
    GlobalBlock* b = find_block(mem);
    return b ? b->size : 0;
}

HGLOBAL WINAPI GlobalHandle(const void* p) {
    if (!g_memory || !p) return 0;
    auto* byte = static_cast<const BYTE*>(p);
    auto it = g_memory->by_base.upper_bound(byte);
    if (it == g_memory->by_base.begin()) return 0;
    --it;
    GlobalBlock* b = find_block(it->second);
    return byte < it->first + b->capacity ? it->second : 0;
}

UINT WINAPI GlobalFlags(HGLOBAL mem) {
    GlobalBlock* b = find_block(mem);
    if (!b) return 0;
    UINT flags = static_cast<UINT>(b->locks) & GMEM_LOCKCOUNT;
    flags |= b->flags & (GMEM_DISCARDABLE | GMEM_DDESHARE);
    if (!b->base) flags |= GMEM_DISCARDED;
    return flags;
}

BOOL WINAPI LocalInit(WORD segment, UINT start, UINT end) {
    GlobalBlock* b = find_block(segment);
    if (!b || !b->base) return FALSE;
    start = (start < kHeapReserved ? kHeapReserved : start + 7u) & ~7u;
    UINT limit = b->size < kSegmentLimit ? b->size : kSegmentLimit;
    if (end > limit || start >= end || end - start < kMinHeapSize) return FALSE;
    b->heap = std::make_unique<LocalHeap>(&b->base, start, end);
    return TRUE;
}

HLOCAL WINAPI LocalAlloc(UINT flags, UINT size) {
    GlobalBlock* b = current_heap_block();
    if (!b) return 0;
    return b->heap->alloc(flags, size, b->system ? vtl::platform::task_owner() : b->owner);
}

HLOCAL WINAPI LocalReAlloc(HLOCAL mem, UINT size, UINT flags) {
    LocalHeap* heap = current_heap();
    return heap ? heap->realloc(mem, size, flags) : 0;
}

HLOCAL WINAPI LocalFree(HLOCAL mem) {
    LocalHeap* heap = current_heap();
    return heap ? heap->free(mem) : mem;
}

void* WINAPI LocalLock(HLOCAL mem) {
    LocalHeap* heap = current_heap();
    return heap ? heap->lock(mem) : nullptr;
}

BOOL WINAPI LocalUnlock(HLOCAL mem) {
    LocalHeap* heap = current_heap();
    return heap ? heap->unlock(mem) : FALSE;
}

UINT WINAPI LocalSize(HLOCAL mem) {
    LocalHeap* heap = current_heap();
    return heap ? heap->size(mem) : 0;
}

WORD WINAPI LocalSelect(WORD segment) {
    if (!g_memory) return 0;
    HTASK task = current_task_handle();
    Selection* s = selection_of(task);
    WORD previous = s ? s->segment : 0;
    // Selecting none keeps the task's entry (with no segment), since
    // callers select a heap around each call and then select none again;
    // such an entry is reused by the next task that selects one.
    if (s) {
        s->segment = segment;
    } else if (segment) {
        auto unused = std::find_if(g_memory->selected.begin(), g_memory->selected.end(),
                                   [](const Selection& e) { return e.segment == 0; });
        if (unused != g_memory->selected.end()) *unused = {task, segment};
        else g_memory->selected.push_back({task, segment});
    }
    return previous;
}

namespace {

// The segment LockSegment and UnlockSegment mean: -1 names the segment of
// the current local heap.
GlobalBlock* segment_block(UINT segment) {
    if (!g_memory) return nullptr;
    if (segment == 0xFFFFu || segment == static_cast<UINT>(-1)) {
        current_heap();  // makes the default heap when it is the current one
        WORD selected = selected_segment();
        return find_block(selected ? selected : g_memory->default_segment);
    }
    return segment <= 0xFFFFu ? find_block(static_cast<WORD>(segment)) : nullptr;
}

}  // namespace

void WINAPI LockSegment(UINT segment) {
    GlobalBlock* b = segment_block(segment);
    if (b && b->moveable() && b->locks < kMaxLocks) ++b->locks;
}

void WINAPI UnlockSegment(UINT segment) {
    GlobalBlock* b = segment_block(segment);
    if (b && b->moveable() && b->locks > 0) --b->locks;
}
