// Allocation inside a local heap: first fit over the gaps between blocks,
// starting at the first free byte. Blocks are aligned to 8 bytes, so that
// any structure can live in them.
#include "kernel/local_heap.h"

#include <cstring>
#include <iterator>

namespace vtl::platform {
namespace {

constexpr UINT kHandleEntrySize = 4;
constexpr int kMaxLocks = 255;

constexpr UINT round_up(UINT size) { return (size + 7u) & ~7u; }
// A block of size 0 still takes room, so that its handle stays unique.
constexpr UINT extent_for(UINT size) { return size ? round_up(size) : kHandleEntrySize; }

}  // namespace

LocalHeap::LocalHeap(BYTE* const* segment_base, UINT start, UINT end)
    : base_(segment_base), start_(round_up(start)), end_(end), free_from_(start_) {}

void LocalHeap::forget(UINT offset) {
    blocks_.erase(offset);
    if (offset < free_from_) free_from_ = offset;
}

HLOCAL LocalHeap::alloc(UINT flags, UINT size, HINSTANCE owner) {
    if (size > end_ - start_) return 0;
    if (!(flags & LMEM_MOVEABLE)) {
        UINT offset = place(Kind::Fixed, size);
        if (offset) blocks_[offset].owner = owner;
        return static_cast<HLOCAL>(offset);
    }
    UINT entry = place(Kind::Entry, kHandleEntrySize);
    if (!entry) return 0;
    // A moveable block of size 0 starts out discarded.
    if (size > 0) {
        UINT data = place(Kind::Data, size);
        if (!data) {
            forget(entry);
            return 0;
        }
        blocks_[entry].target = data;
    }
    blocks_[entry].flags = flags;
    blocks_[entry].owner = owner;
    return static_cast<HLOCAL>(entry);
}

HLOCAL LocalHeap::realloc(HLOCAL h, UINT size, UINT flags) {
    Block* b = handle_block(h);
    if (!b) return 0;
    if (flags & LMEM_MODIFY) {
        if (b->kind == Kind::Entry) b->flags = (b->flags & ~LMEM_DISCARDABLE) | (flags & LMEM_DISCARDABLE);
        return h;
    }
    if (size > end_ - start_) return 0;
    // A fixed block's handle is its offset: when it moves, the handle changes.
    if (b->kind == Kind::Fixed) return static_cast<HLOCAL>(resize(h, size, (flags & LMEM_MOVEABLE) != 0));
    if (size == 0) {  // discards the data
        if (b->locks) return 0;
        if (b->target) forget(b->target);
        b->target = 0;
        return h;
    }
    UINT data = b->target ? resize(b->target, size, b->locks == 0) : place(Kind::Data, size);
    if (!data) return 0;
    b->target = data;
    return h;
}

HLOCAL LocalHeap::free(HLOCAL h) {
    Block* b = handle_block(h);
    if (!b) return h;
    if (b->kind == Kind::Entry && b->target) forget(b->target);
    forget(h);
    return 0;
}

void* LocalHeap::lock(HLOCAL h) {
    Block* b = handle_block(h);
    if (!b) return nullptr;
    if (b->kind == Kind::Fixed) return at(h);
    if (!b->target) return nullptr;
    if (b->locks < kMaxLocks) ++b->locks;
    return at(b->target);
}

BOOL LocalHeap::unlock(HLOCAL h) {
    Block* b = handle_block(h);
    if (!b || b->kind != Kind::Entry || b->locks == 0) return FALSE;
    return --b->locks != 0;
}

UINT LocalHeap::size(HLOCAL h) {
    Block* b = handle_block(h);
    if (!b) return 0;
    if (b->kind == Kind::Fixed) return b->requested;
    return b->target ? blocks_[b->target].requested : 0;
}

LocalHeap::Block* LocalHeap::handle_block(HLOCAL h) {
    auto it = blocks_.find(h);
    if (it == blocks_.end() || it->second.kind == Kind::Data) return nullptr;
    return &it->second;
}

// The first offset where extent bytes are free, 0 when there is none.
UINT LocalHeap::find_space(UINT extent) const {
    UINT cursor = free_from_;
    auto it = blocks_.lower_bound(free_from_);
    if (it != blocks_.begin()) {
        auto prev = std::prev(it);
        if (prev->first + prev->second.extent > cursor) cursor = prev->first + prev->second.extent;
    }
    for (; it != blocks_.end(); ++it) {
        if (it->first >= cursor + extent) return cursor;
        cursor = it->first + it->second.extent;
    }
    return cursor <= end_ && end_ - cursor >= extent ? cursor : 0;
}

// The room a block at offset could grow to without moving.
UINT LocalHeap::room_at(UINT offset) const {
    auto next = blocks_.upper_bound(offset);
    return (next == blocks_.end() ? end_ : next->first) - offset;
}

// Reserves a zero-filled block; returns its offset, 0 when the heap is full.
UINT LocalHeap::place(Kind kind, UINT size) {
    UINT extent = extent_for(size);
    UINT offset = find_space(extent);
    if (!offset) return 0;
    std::memset(at(offset), 0, extent);
    blocks_[offset] = Block{kind, extent, size, 0, 0, 0};
    if (offset == free_from_) free_from_ = offset + extent;
    return offset;
}

// Gives the block at offset a new size, in place when there is room, else
// elsewhere when may_move. Returns its offset, 0 on failure.
UINT LocalHeap::resize(UINT offset, UINT size, bool may_move) {
    Block old = blocks_[offset];
    UINT extent = extent_for(size);
    if (extent <= room_at(offset)) {
        if (size > old.requested) std::memset(at(offset + old.requested), 0, size - old.requested);
        blocks_[offset].extent = extent;
        blocks_[offset].requested = size;
        if (extent < old.extent && offset + extent < free_from_) free_from_ = offset + extent;
        else if (offset < free_from_ && offset + extent > free_from_) free_from_ = offset + extent;
        return offset;
    }
    if (!may_move) return 0;
    UINT moved = find_space(extent);
    if (!moved) return 0;
    std::memset(at(moved), 0, extent);
    std::memcpy(at(moved), at(offset), old.requested < size ? old.requested : size);
    forget(offset);
    old.extent = extent;
    old.requested = size;
    blocks_[moved] = old;
    if (moved == free_from_) free_from_ = moved + extent;
    return moved;
}

}  // namespace vtl::platform
