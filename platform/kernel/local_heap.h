// A local heap inside a segment of global memory.
//
// The heap's bookkeeping is kept outside the segment, so that every byte
// between its start and end offsets is available to blocks, and blocks
// never overlap or leave that range. A fixed handle is the offset of its
// block (segment base + handle is the block); a moveable handle is the
// offset of a 4-byte handle entry reserved in the heap, and its data may
// move while the block is unlocked. Blocks are 4-byte aligned and
// zero-filled.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win.h"

namespace vtl::platform {

class LocalHeap {
public:
    // The heap covers the offsets [start, end) of the segment whose base is
    // read through segment_base (the segment itself may move). start must
    // not be 0, end at most 64 KiB.
    LocalHeap(BYTE* const* segment_base, UINT start, UINT end);

    UINT end() const { return end_; }

    // owner: the instance the block is counted for (host_counts.h).
    HLOCAL alloc(UINT flags, UINT size, HINSTANCE owner = 0);
    HLOCAL realloc(HLOCAL h, UINT size, UINT flags);
    // 0 when freed, the handle when it names no block.
    HLOCAL free(HLOCAL h);
    void* lock(HLOCAL h);
    // Whether the block is still locked afterwards.
    BOOL unlock(HLOCAL h);
    UINT size(HLOCAL h);
    // Calls fn with the owner of each block a program holds a handle to
    // (fixed blocks and the handles of moveable ones), in offset order.
    template <class Fn>
    void for_each_block_owner(Fn fn) const {
        for (std::uint16_t slot : slot_at_unit_)
            if (slot && blocks_[slot - 1].kind != Kind::Data) fn(blocks_[slot - 1].owner);
    }

private:
    enum class Kind : std::uint8_t { Fixed, Entry, Data };
    struct Block {
        UINT offset = 0;
        UINT extent = 0;     // bytes the block occupies in the heap
        UINT requested = 0;  // bytes asked for
        UINT target = 0;     // of a handle entry: the offset of its data, 0 when discarded
        UINT flags = 0;
        int locks = 0;
        HINSTANCE owner = 0;
        Kind kind = Kind::Fixed;
    };

    // The block that starts at offset, or null.
    Block* block_at(UINT offset);
    // The block a handle names: a fixed block or a handle entry.
    Block* handle_block(HLOCAL h);
    UINT find_space(UINT extent);
    void forget(UINT offset);  // removes a block and notes the space it frees
    UINT room_at(const Block& b) const;
    UINT place(Kind kind, UINT size);
    UINT resize(UINT offset, UINT size, bool may_move);
    BYTE* at(UINT offset) const { return *base_ + offset; }

    // The heap is kept in 4-byte units (every offset and extent is a
    // multiple of 4): a bitmap of the units blocks occupy, searched a word
    // at a time over summaries of its words, and per unit the block
    // starting there.
    void mark(UINT offset, UINT extent, bool used);
    // The first unit from `from` on (up to `limit`) that is used / free.
    UINT next_unit(UINT from, UINT limit, bool used) const;
    void set_slot(UINT offset, std::uint16_t slot);

    BYTE* const* base_;
    UINT start_;
    UINT end_;
    std::vector<Block> blocks_;            // by slot - 1; free slots are listed in free_slots_
    std::vector<std::uint16_t> free_slots_;
    std::vector<std::uint16_t> slot_at_unit_;  // 0: no block starts there; grows with the highest block
    std::vector<std::uint64_t> used_units_;
    // Per word of used_units_: whether it has a free unit / a used one.
    std::vector<std::uint64_t> nonfull_words_;
    std::vector<std::uint64_t> nonempty_words_;
    // No byte before this offset is free, so searches for room start here.
    UINT free_from_;
};

}  // namespace vtl::platform
