// Global blocks and the local heaps inside them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "harness/machine_fixture.h"
#include "platform/win.h"

namespace {

class KernelMemory : public vtl::test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        boot();
    }
    // Each call adds a lock to a moveable block, so a test that frees or moves the block must
    // unlock it as often as it called this.
    static BYTE* lock(HGLOBAL h) { return static_cast<BYTE*>(GlobalLock(h)); }
    static bool all_zero(const BYTE* p, size_t n) {
        return std::all_of(p, p + n, [](BYTE b) { return b == 0; });
    }
};

TEST_F(KernelMemory, GlobalBlocksAreZeroedSegmentsFoundByPointer) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 3000);
    ASSERT_NE(h, 0);
    BYTE* p = lock(h);
    ASSERT_NE(p, nullptr);
    // A block starts at offset 0 of a segment, so the low 16 bits of its address are zero.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) & 0xFFFF, 0u);
    EXPECT_TRUE(all_zero(p, 3000));
    EXPECT_EQ(GlobalSize(h), 3000u);
    EXPECT_EQ(GlobalHandle(p), h);
    // The last byte finds the handle as well as the first does.
    EXPECT_EQ(GlobalHandle(p + 2999), h);
    HGLOBAL other = GlobalAlloc(GMEM_FIXED, 10);
    EXPECT_NE(other, h);
    EXPECT_EQ(GlobalHandle(GlobalLock(other)), other);
}

// Storage a freed, discarded or moved block gave back serves the next
// blocks, which still start zero-filled however the old one was written.
TEST_F(KernelMemory, StorageGivenBackComesBackZeroFilled) {
    // Less than a segment, exactly one of 64 KB, and two and a half.
    for (DWORD size : {DWORD{40}, DWORD{0x10000}, DWORD{0x28000}}) {
        SCOPED_TRACE(size);
        HGLOBAL dirty = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memset(lock(dirty), 0xAB, size);
        GlobalUnlock(dirty);
        ASSERT_EQ(GlobalFree(dirty), 0);
        HGLOBAL again = GlobalAlloc(GMEM_MOVEABLE, size);
        EXPECT_TRUE(all_zero(lock(again), size));
        // Written again, then discarded and brought back.
        std::memset(lock(again), 0xCD, size);
        GlobalUnlock(again);
        // The block was locked twice, for the check and for the fill. With one lock left, the
        // discard below would be refused.
        GlobalUnlock(again);
        ASSERT_EQ(GlobalReAlloc(again, 0, GMEM_MOVEABLE), again);
        ASSERT_EQ(GlobalReAlloc(again, size, GMEM_MOVEABLE), again);
        EXPECT_TRUE(all_zero(lock(again), size));
        GlobalUnlock(again);
        GlobalFree(again);
    }
    // A block that moves to a larger segment leaves its old one behind.
    HGLOBAL moving = GlobalAlloc(GMEM_MOVEABLE, 0x8000);
    std::memset(lock(moving), 0xEF, 0x8000);
    GlobalUnlock(moving);
    // 0x8000 bytes fit in one segment and 0x18000 do not, so the block must move. The next
    // allocation may then land on the segment it left, still written with 0xEF.
    ASSERT_EQ(GlobalReAlloc(moving, 0x18000, GMEM_MOVEABLE), moving);
    HGLOBAL next = GlobalAlloc(GMEM_FIXED, 0xFFFF);
    EXPECT_TRUE(all_zero(lock(next), 0xFFFF));
    EXPECT_EQ(lock(moving)[0x7FFF], 0xEF);
    EXPECT_TRUE(all_zero(lock(moving) + 0x8000, 0x10000));
}

TEST_F(KernelMemory, MoveableBlocksCountLocks) {
    HGLOBAL h = GlobalAlloc(GHND | GMEM_DISCARDABLE, 16);
    lock(h);
    lock(h);
    // The lock count sits in the low byte of the flags, here 2.
    EXPECT_EQ(GlobalFlags(h), UINT(GMEM_DISCARDABLE | 2));
    // The result tells whether the block is still locked: 2 goes to 1 and gives true, 1 goes to 0
    // and gives false. A further unlock stays at 0.
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
    // Fixed blocks have no lock count.
    HGLOBAL f = GlobalAlloc(GPTR, 16);
    lock(f);
    EXPECT_EQ(GlobalFlags(f), 0u);
}

TEST_F(KernelMemory, FreeingReturnsZeroAndABadOrLockedHandleBack) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 100);
    lock(h);
    // Success is 0 and a refusal gives the handle back. The locked block is refused and stays
    // valid, so it can be freed after the unlock.
    EXPECT_EQ(GlobalFree(h), h);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), 0);
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFree(0x1234), 0x1234);
}

TEST_F(KernelMemory, BlocksHoldAtMostOneMebibyte) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0x100000);
    ASSERT_NE(h, 0);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0x100001), 0);
    EXPECT_EQ(GlobalReAlloc(h, 0x100001, GMEM_MOVEABLE), 0);
    // The failed growth left the block as it was.
    EXPECT_EQ(GlobalSize(h), 0x100000u);
}

TEST_F(KernelMemory, ReAllocGrowsInPlaceWithinTheSegmentAndZeroesTheNewPart) {
    HGLOBAL h = GlobalAlloc(GMEM_FIXED, 100);
    BYTE* p = lock(h);
    std::memset(p, 0xAA, 100);
    // Bytes 40 to 99 still hold 0xAA after the shrink. Growing again must clear from the present
    // size of 40, not from the largest size the block ever had.
    ASSERT_EQ(GlobalReAlloc(h, 40, 0), h);
    ASSERT_EQ(GlobalReAlloc(h, 60000, 0), h);
    EXPECT_EQ(lock(h), p);
    EXPECT_EQ(p[39], 0xAA);
    EXPECT_TRUE(all_zero(p + 40, 60000 - 40));
}

TEST_F(KernelMemory, BlocksMoveBeyondTheSegmentOnlyWhenTheyMay) {
    HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 1000);
    lock(moveable)[999] = 7;
    EXPECT_EQ(GlobalReAlloc(moveable, 200000, GMEM_MOVEABLE), 0) << "locked";
    GlobalUnlock(moveable);
    ASSERT_EQ(GlobalReAlloc(moveable, 200000, GMEM_MOVEABLE), moveable);
    BYTE* p = lock(moveable);
    EXPECT_EQ(p[999], 7);
    EXPECT_TRUE(all_zero(p + 1000, 200000 - 1000));
    // 150000 lies in the block's third segment, so later segments lead back to the same handle
    // too.
    EXPECT_EQ(GlobalHandle(p + 150000), moveable);

    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 1000);
    EXPECT_EQ(GlobalReAlloc(fixed, 200000, 0), 0);
    // The flag lets even a fixed block move, and its handle stays the same.
    EXPECT_EQ(GlobalReAlloc(fixed, 200000, GMEM_MOVEABLE), fixed);
    EXPECT_EQ(GlobalSize(fixed), 200000u);
}

TEST_F(KernelMemory, EmptyMoveableBlocksAreDiscarded) {
    // Size 0 gives a valid handle without storage, which can get some later. A fixed block has no
    // such state, so the same request fails for it.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(h, 0);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDED, UINT(GMEM_DISCARDED));
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0), 0);

    ASSERT_EQ(GlobalReAlloc(h, 50, GMEM_MOVEABLE), h);
    BYTE* p = lock(h);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(all_zero(p, 50));
    GlobalUnlock(h);
    ASSERT_EQ(GlobalReAlloc(h, 0, GMEM_MOVEABLE), h);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalLock(h), nullptr);
}

// A heap in a segment of its own, selected for the test.
class KernelLocalHeap : public KernelMemory {
protected:
    static constexpr UINT kStart = 0x100;
    static constexpr UINT kEnd = 0x1000;
    // The segment stays locked for the whole test, which keeps base_ valid. LocalSelect returns 0
    // because the default heap was selected before.
    void SetUp() override {
        KernelMemory::SetUp();
        segment_ = GlobalAlloc(GMEM_MOVEABLE, 0x2000);
        ASSERT_TRUE(LocalInit(segment_, kStart, kEnd));
        base_ = lock(segment_);
        EXPECT_EQ(LocalSelect(segment_), 0);
    }
    HGLOBAL segment_ = 0;
    BYTE* base_ = nullptr;
};

TEST_F(KernelLocalHeap, FixedHandlesAreOffsetsOfBlocksThatNeverOverlap) {
    std::vector<std::pair<UINT, UINT>> ranges;  // offset, size
    for (UINT size : {1u, 7u, 64u, 3u, 200u, 12u, 0u, 30u}) {
        HLOCAL h = LocalAlloc(LMEM_FIXED, size);
        ASSERT_NE(h, 0) << size;
        EXPECT_EQ(LocalLock(h), base_ + h);
        EXPECT_EQ(LocalSize(h), size);
        // A block of size 0 counts as one byte, since its handle must still be an offset that no
        // other block has.
        ranges.push_back({h, std::max(size, 1u)});
    }
    std::sort(ranges.begin(), ranges.end());
    EXPECT_GE(ranges.front().first, kStart);
    EXPECT_LE(ranges.back().first + ranges.back().second, kEnd);
    // The ranges are sorted by offset, so comparing neighbours is enough to rule out every
    // overlap.
    for (size_t i = 1; i < ranges.size(); ++i)
        EXPECT_GE(ranges[i].first, ranges[i - 1].first + ranges[i - 1].second);
}

TEST_F(KernelLocalHeap, TheHeapDoesNotGrowBeyondItsRange) {
    EXPECT_EQ(LocalAlloc(LMEM_FIXED, kEnd - kStart + 1), 0);
    // One block can take the full 0xF00 bytes, so the heap keeps no bookkeeping inside its range.
    HLOCAL all = LocalAlloc(LMEM_FIXED, kEnd - kStart);
    ASSERT_NE(all, 0);
    EXPECT_EQ(LocalAlloc(LMEM_FIXED, 1), 0);
    EXPECT_EQ(LocalAlloc(LMEM_MOVEABLE, 1), 0);
    EXPECT_EQ(LocalFree(all), 0);
    EXPECT_EQ(LocalFree(all), all);
    EXPECT_NE(LocalAlloc(LMEM_FIXED, 1), 0);
}

TEST_F(KernelLocalHeap, FreedSpaceComesBackZeroFilled) {
    HLOCAL h = LocalAlloc(LMEM_FIXED, 32);
    std::memset(LocalLock(h), 0xFF, 32);
    LocalFree(h);
    HLOCAL again = LocalAlloc(LMEM_FIXED, 32);
    // The zero check proves something only if the same bytes were handed out again.
    ASSERT_EQ(again, h);
    EXPECT_TRUE(all_zero(base_ + again, 32));
}

TEST_F(KernelLocalHeap, FixedBlocksGrowInPlaceOrMoveOnlyWhenAllowed) {
    HLOCAL a = LocalAlloc(LMEM_FIXED, 16);
    HLOCAL b = LocalAlloc(LMEM_FIXED, 16);
    ASSERT_EQ(b, a + 16);
    std::memset(base_ + a, 0x55, 16);
    EXPECT_EQ(LocalReAlloc(a, 32, 0), 0) << "b is in the way";
    // A fixed handle is the block's offset, so moving changes it and the caller must go on with
    // the returned one.
    HLOCAL moved = LocalReAlloc(a, 32, LMEM_MOVEABLE);
    ASSERT_NE(moved, 0);
    EXPECT_NE(moved, a);
    EXPECT_EQ(base_[moved + 15], 0x55);
    EXPECT_EQ(base_[moved + 16], 0);
    EXPECT_EQ(LocalSize(moved), 32u);
    // The last block has room behind it.
    EXPECT_EQ(LocalReAlloc(moved, 100, 0), moved);
}

TEST_F(KernelLocalHeap, MoveableDataMovesOnlyWhileUnlocked) {
    HLOCAL h = LocalAlloc(LHND, 8);
    ASSERT_NE(h, 0);
    auto* p = static_cast<BYTE*>(LocalLock(h));
    p[0] = 9;
    LocalAlloc(LMEM_FIXED, 8);  // in the way of growth
    EXPECT_EQ(LocalReAlloc(h, 64, LMEM_MOVEABLE), 0) << "locked";
    // The single lock is gone, so the result is false and the data may move. The handle stays the
    // same, unlike that of a fixed block.
    EXPECT_FALSE(LocalUnlock(h));
    EXPECT_EQ(LocalReAlloc(h, 64, LMEM_MOVEABLE), h);
    p = static_cast<BYTE*>(LocalLock(h));
    EXPECT_EQ(p[0], 9);
    EXPECT_TRUE(all_zero(p + 8, 56));
    EXPECT_EQ(LocalSize(h), 64u);
    LocalUnlock(h);
    // Size 0 discards the data; the handle stays.
    EXPECT_EQ(LocalReAlloc(h, 0, LMEM_MOVEABLE), h);
    EXPECT_EQ(LocalLock(h), nullptr);
    EXPECT_EQ(LocalFree(h), 0);
}

TEST_F(KernelLocalHeap, LocalInitKeepsTheHeapInsideItsSegment) {
    HGLOBAL small = GlobalAlloc(GMEM_MOVEABLE, 0x800);
    // The end may equal the segment's size, 0x800, but not pass it. An empty range and an unknown
    // handle are refused as well.
    EXPECT_FALSE(LocalInit(small, 0x10, 0x801));
    EXPECT_FALSE(LocalInit(small, 0x400, 0x400));
    EXPECT_FALSE(LocalInit(0x1234, 0x10, 0x100));
    EXPECT_TRUE(LocalInit(small, 0, 0x800));
}

TEST_F(KernelLocalHeap, LocalSelectSwitchesHeapsAndReturnsThePrevious) {
    HLOCAL mine = LocalAlloc(LMEM_FIXED, 8);
    // 0 selects the default heap, and the segment selected until now comes back.
    EXPECT_EQ(LocalSelect(0), segment_);
    // The machine's default heap.
    HLOCAL def = LocalAlloc(LMEM_FIXED, 8);
    ASSERT_NE(def, 0);
    EXPECT_NE(GlobalHandle(LocalLock(def)), segment_);
    EXPECT_EQ(LocalSelect(segment_), 0);
    EXPECT_EQ(LocalLock(mine), base_ + mine);
    // Freeing the segment forgets the selection.
    GlobalUnlock(segment_);
    ASSERT_EQ(GlobalFree(segment_), 0);
    EXPECT_EQ(LocalSelect(0), 0);
}

}  // namespace
