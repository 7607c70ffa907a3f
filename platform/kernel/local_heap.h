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

#include <map>

#include "platform/win.h"

namespace vtl::platform {

class LocalHeap {
public:
    // The heap covers the offsets [start, end) of the segment whose base is
    // read through segment_base (the segment itself may move). start must
    // not be 0.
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
    // (fixed blocks and the handles of moveable ones).
    template <class Fn>
    void for_each_block_owner(Fn fn) const {
        for (auto& [offset, block] : blocks_)
            if (block.kind != Kind::Data) fn(block.owner);
    }

private:
    enum class Kind { Fixed, Entry, Data };
    struct Block {
        Kind kind = Kind::Fixed;
        UINT extent = 0;     // bytes the block occupies in the heap
        UINT requested = 0;  // bytes asked for
        UINT target = 0;     // of a handle entry: the offset of its data, 0 when discarded
        UINT flags = 0;
        int locks = 0;
        HINSTANCE owner = 0;
    };

    // The block a handle names: a fixed block or a handle entry.
    Block* handle_block(HLOCAL h);
    UINT find_space(UINT extent) const;
    void forget(UINT offset);  // removes a block and notes the space it frees
    UINT room_at(UINT offset) const;
    UINT place(Kind kind, UINT size);
    UINT resize(UINT offset, UINT size, bool may_move);
    BYTE* at(UINT offset) const { return *base_ + offset; }

    BYTE* const* base_;
    UINT start_;
    UINT end_;
    std::map<UINT, Block> blocks_;  // by offset
    // No byte before this offset is free, so searches for room start here.
    UINT free_from_;
};

}  // namespace vtl::platform
