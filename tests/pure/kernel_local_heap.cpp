// The local heap against a plain first-fit model: every handle, offset,
// size, lock result and byte of the segment must come out the same for a
// long random sequence of allocations, reallocations, locks and frees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "kernel/local_heap.h"

namespace vtl::platform {
namespace {

// First fit over the gaps between the blocks of an ordered map: the
// straightforward form of the heap's rules, kept to check the real one.
class ReferenceHeap {
public:
    // The base is reached through a pointer and read again at each use. The start is rounded up to
    // a multiple of 8, while the end stays as given. The start must not be 0, because offset 0
    // stands for failure.
    ReferenceHeap(BYTE* const* base, UINT start, UINT end) : base_(base), start_(round(start)), end_(end) {}

    HLOCAL alloc(UINT flags, UINT size, HINSTANCE owner) {
        if (size > end_ - start_) return 0;
        if (!(flags & LMEM_MOVEABLE)) {
            UINT offset = place(Kind::Fixed, size);
            if (offset) blocks_[offset].owner = owner;
            return static_cast<HLOCAL>(offset);
        }
        // The handle of a moveable block is the offset of its entry, which stays put while the
        // data may move. The entry is placed before the data, and this order decides both offsets.
        UINT entry = place(Kind::Entry, 4);
        if (!entry) return 0;
        // A moveable block of size zero is an entry without data; locking it gives null and its
        // size is 0.
        if (size > 0) {
            UINT data = place(Kind::Data, size);
            if (!data) {
                // Takes the entry back, so a failed allocation leaves no block behind.
                blocks_.erase(entry);
                return 0;
            }
            blocks_[entry].target = data;
        }
        blocks_[entry].flags = flags;
        blocks_[entry].owner = owner;
        return static_cast<HLOCAL>(entry);
    }
    HLOCAL realloc(HLOCAL h, UINT size, UINT flags) {
        Block* b = handle_block(h);
        if (!b) return 0;
        // With LMEM_MODIFY the size is ignored and no block moves. Only the discardable flag of a
        // moveable block changes; a fixed block just gets its handle back.
        if (flags & LMEM_MODIFY) {
            if (b->kind == Kind::Entry) b->flags = (b->flags & ~LMEM_DISCARDABLE) | (flags & LMEM_DISCARDABLE);
            return h;
        }
        if (size > end_ - start_) return 0;
        // The offset of a fixed block is its handle, so moving it changes the handle. That happens
        // only when the caller passes LMEM_MOVEABLE.
        if (b->kind == Kind::Fixed) return static_cast<HLOCAL>(resize(h, size, (flags & LMEM_MOVEABLE) != 0));
        if (size == 0) {
            // A size of zero drops the data but keeps the handle, and a locked block refuses this
            // because its pointer is in use.
            if (b->locks) return 0;
            if (b->target) blocks_.erase(b->target);
            b->target = 0;
            return h;
        }
        // Locked data may grow only where it is.
        UINT data = b->target ? resize(b->target, size, b->locks == 0) : place(Kind::Data, size);
        if (!data) return 0;
        // The pointer b is still good here, because adding or erasing other elements of a std::map
        // does not move this one.
        b->target = data;
        return h;
    }
    HLOCAL free(HLOCAL h) {
        Block* b = handle_block(h);
        if (!b) return h;
        // The data goes first, since b no longer points to anything once its entry is erased.
        // Locks do not prevent freeing.
        if (b->kind == Kind::Entry && b->target) blocks_.erase(b->target);
        blocks_.erase(h);
        return 0;
    }
    void* lock(HLOCAL h) {
        Block* b = handle_block(h);
        if (!b) return nullptr;
        if (b->kind == Kind::Fixed) return *base_ + h;
        if (!b->target) return nullptr;
        // The count stops at 255; further locks still give the pointer but are not counted.
        if (b->locks < 255) ++b->locks;
        return *base_ + b->target;
    }
    BOOL unlock(HLOCAL h) {
        Block* b = handle_block(h);
        if (!b || b->kind != Kind::Entry || b->locks == 0) return FALSE;
        // The answer tells whether locks remain, so the last unlock gives FALSE, just as unlocking
        // a block without locks does.
        return --b->locks != 0;
    }
    UINT size(HLOCAL h) {
        Block* b = handle_block(h);
        if (!b) return 0;
        if (b->kind == Kind::Fixed) return b->requested;
        return b->target ? blocks_[b->target].requested : 0;
    }
    std::vector<HINSTANCE> owners() const {
        // The map is ordered by offset, so the owners come out in address order. Data blocks are
        // passed over, which counts a moveable block once.
        std::vector<HINSTANCE> owners;
        for (auto& [offset, block] : blocks_)
            if (block.kind != Kind::Data) owners.push_back(block.owner);
        return owners;
    }

private:
    enum class Kind { Fixed, Entry, Data };
    struct Block {
        Kind kind = Kind::Fixed;
        UINT extent = 0;
        UINT requested = 0;
        UINT target = 0;
        UINT flags = 0;
        int locks = 0;
        HINSTANCE owner = 0;
    };
    static UINT round(UINT size) { return (size + 7u) & ~7u; }
    // A request of 9 bytes takes 16 and one of 4 takes 8, but an empty one takes 4. Blocks behind
    // an empty one can therefore start at a multiple of 4 that is not one of 8.
    static UINT extent_for(UINT size) { return size ? round(size) : 4; }

    Block* handle_block(HLOCAL h) {
        auto it = blocks_.find(h);
        // The offset of a data block is not a handle, so it is treated like an unknown one.
        return it == blocks_.end() || it->second.kind == Kind::Data ? nullptr : &it->second;
    }
    UINT find_space(UINT extent) const {
        UINT cursor = start_;
        for (auto& [offset, block] : blocks_) {
            // The cursor is the end of the block before. With the cursor at 24 and the next block
            // at 40, an extent of 16 just fits and 24 is returned.
            if (offset >= cursor + extent) return cursor;
            cursor = offset + block.extent;
        }
        return end_ - cursor >= extent ? cursor : 0;
    }
    UINT place(Kind kind, UINT size) {
        UINT extent = extent_for(size);
        UINT offset = find_space(extent);
        if (!offset) return 0;
        // Clears the whole extent and not just the requested bytes, whatever the flags say, since
        // the segments are compared byte by byte.
        std::memset(*base_ + offset, 0, extent);
        blocks_[offset] = Block{kind, extent, size};
        return offset;
    }
    UINT resize(UINT offset, UINT size, bool may_move) {
        // A copy, because the element is erased below before its values are stored at the new
        // offset.
        Block old = blocks_[offset];
        UINT extent = extent_for(size);
        auto next = blocks_.upper_bound(offset);
        // The room reaches up to the next block or the end of the heap, so shrinking always stays
        // in place and growing uses a free gap behind the block.
        if (extent <= (next == blocks_.end() ? end_ : next->first) - offset) {
            // Only the newly requested bytes are cleared: growing from 5 to 12 clears bytes 5 to
            // 11.
            if (size > old.requested) std::memset(*base_ + offset + old.requested, 0, size - old.requested);
            blocks_[offset].extent = extent;
            blocks_[offset].requested = size;
            return offset;
        }
        if (!may_move) return 0;
        // The old block is still in the map during the search, so the new place cannot overlap it
        // and memcpy may be used.
        UINT moved = find_space(extent);
        if (!moved) return 0;
        std::memset(*base_ + moved, 0, extent);
        std::memcpy(*base_ + moved, *base_ + offset, std::min(old.requested, size));
        blocks_.erase(offset);
        old.extent = extent;
        old.requested = size;
        blocks_[moved] = old;
        return moved;
    }

    BYTE* const* base_;
    UINT start_;
    UINT end_;
    std::map<UINT, Block> blocks_;
};

struct HeapRange {
    const char* name;
    UINT start;
    UINT end;
    UINT largest;  // the largest block asked for
};

// Small heaps fill up and fragment; the last reaches a 64 KiB segment's
// end, which is not a multiple of 4.
class LocalHeapModel : public ::testing::TestWithParam<HeapRange> {};

TEST_P(LocalHeapModel, GivesTheSameAnswersAsPlainFirstFit) {
    const HeapRange range = GetParam();
    // The same filling in both segments keeps bytes that neither heap touched equal, and as it is
    // not zero, a missing clear shows up.
    std::vector<BYTE> heap_segment(0x10000, 0xCC), model_segment(0x10000, 0xCC);
    BYTE* heap_base = heap_segment.data();
    BYTE* model_base = model_segment.data();
    LocalHeap heap(&heap_base, range.start, range.end);
    ReferenceHeap model(&model_base, range.start, range.end);

    // The fixed seed repeats the same steps on every run, so a failing step number can be
    // reproduced.
    std::mt19937 random(range.end);
    auto pick = [&](UINT n) { return static_cast<UINT>(random() % n); };
    // One request in eight is empty, one may be as large as the range allows, and the rest have 1
    // to 48 bytes.
    auto block_size = [&] {
        switch (pick(8)) {
        case 0: return 0u;
        case 1: return pick(range.largest) + 1;
        default: return pick(48) + 1;
        }
    };
    std::vector<HLOCAL> handles;
    auto any_handle = [&]() -> HLOCAL {
        // Now and then a stale handle or an offset that names no block.
        if (handles.empty() || pick(16) == 0) return static_cast<HLOCAL>(pick(range.end + 16));
        return handles[pick(static_cast<UINT>(handles.size()))];
    };
    auto offset_of = [](const void* p, const BYTE* base) {
        // The heaps lie in different segments, so pointers are compared as offsets; -1 stands for
        // null and cannot be a real offset.
        return p ? static_cast<long>(static_cast<const BYTE*>(p) - base) : -1L;
    };

    for (int step = 0; step < 20000; ++step) {
        SCOPED_TRACE(step);
        switch (pick(10)) {
        case 0:
        case 1:
        case 2: {
            UINT flags = pick(2) ? LMEM_MOVEABLE : LMEM_FIXED;
            UINT size = block_size();
            HINSTANCE owner = static_cast<HINSTANCE>(pick(4));
            HLOCAL h = heap.alloc(flags, size, owner);
            // Stops at the first difference, because once the layouts differ the later answers
            // cannot be compared.
            ASSERT_EQ(h, model.alloc(flags, size, owner)) << "alloc of " << size;
            if (h) handles.push_back(h);
            break;
        }
        case 3:
        case 4: {
            HLOCAL h = any_handle();
            UINT flags = pick(3) == 0 ? LMEM_MOVEABLE : 0;
            if (pick(16) == 0) flags = LMEM_MODIFY | (pick(2) ? LMEM_DISCARDABLE : 0);
            UINT size = pick(6) == 0 ? 0 : block_size();
            HLOCAL result = heap.realloc(h, size, flags);
            ASSERT_EQ(result, model.realloc(h, size, flags)) << "realloc of " << h << " to " << size;
            // A fixed block that moved has a new handle. After a failure the old block still
            // exists, so its handle stays in the list.
            if (result && result != h) std::replace(handles.begin(), handles.end(), h, result);
            break;
        }
        case 5:
        case 6: {
            HLOCAL h = any_handle();
            ASSERT_EQ(heap.free(h), model.free(h)) << "free of " << h;
            // Stale handles may be picked too; if the list does not hold the handle, this changes
            // nothing.
            std::erase(handles, h);
            break;
        }
        case 7: {
            HLOCAL h = any_handle();
            void* p = heap.lock(h);
            ASSERT_EQ(offset_of(p, heap_base), offset_of(model.lock(h), model_base)) << "lock of " << h;
            // What a program writes into its block.
            if (p) {
                UINT size = heap.size(h);
                // The fill is 1 to 255 and never zero, so written bytes differ from cleared ones
                // and a wrong copy or clear is noticed.
                BYTE fill = static_cast<BYTE>(pick(255) + 1);
                std::memset(p, fill, size);
                std::memset(model_base + offset_of(p, heap_base), fill, size);
            }
            break;
        }
        case 8: {
            HLOCAL h = any_handle();
            ASSERT_EQ(heap.unlock(h), model.unlock(h)) << "unlock of " << h;
            break;
        }
        case 9: {
            HLOCAL h = any_handle();
            ASSERT_EQ(heap.size(h), model.size(h)) << "size of " << h;
            break;
        }
        }
        // Runs after every step and covers the entries too. The model never writes to an entry
        // after clearing it, so the heap has to leave those bytes zero as well.
        ASSERT_EQ(std::memcmp(heap_base + range.start, model_base + range.start, range.end - range.start), 0);
    }
    std::vector<HINSTANCE> owners;
    heap.for_each_block_owner([&](HINSTANCE owner) { owners.push_back(owner); });
    // The order counts as well: owners must be reported by rising offset.
    EXPECT_EQ(owners, model.owners());
}

// The start of Small, 0x104, is 260 and not a multiple of 8, so its first block is at 264.
INSTANTIATE_TEST_SUITE_P(Ranges, LocalHeapModel,
                         ::testing::Values(HeapRange{"Tiny", 0x10, 0x400, 96}, HeapRange{"Small", 0x104, 0x1000, 400},
                                           HeapRange{"WholeSegment", 0x20, 0xFFFF, 6000}),
                         [](const ::testing::TestParamInfo<HeapRange>& info) { return info.param.name; });

}  // namespace
}  // namespace vtl::platform
