// The shared pool and the object heaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "support/memory.h"
#include "support_fixture.h"

namespace {

using namespace vtl::support;

// Keeps the low 16 bits of the address, the offset half of a segmented pointer, so a block placed
// at the very start of a segment gives 0.
WORD offset(const void* p) { return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(p) & 0xFFFF); }

bool all_zero(const void* p, size_t n) {
    auto* b = static_cast<const BYTE*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

class SupportMemory : public vtl::test::SupportTest {};

TEST_F(SupportMemory, BlocksUpTo32768BytesAreSubAllocatedAndLargerOnesHaveOffsetZero) {
    // The two sizes sit directly on either side of the limit, so a comparison that is off by one
    // would turn one of the offset checks below.
    void* small = pool_alloc(32768);
    void* large = pool_alloc(32769);
    ASSERT_TRUE(small && large);
    EXPECT_NE(offset(small), 0);
    EXPECT_EQ(offset(large), 0);
    EXPECT_EQ(pool_size(small), 32768u);
    EXPECT_EQ(pool_size(large), 32769u);
    EXPECT_TRUE(all_zero(small, 32768));
    EXPECT_TRUE(all_zero(large, 32769));
    pool_free(small);
    pool_free(large);
}

TEST_F(SupportMemory, EveryBlockIsZeroFilledAlsoWhenItsMemoryWasUsedBefore) {
    // One size per kind of block: 16 is sub-allocated, while 40000 is above 32768 and takes the
    // large path.
    for (DWORD size : {16u, 40000u}) {
        void* first = pool_alloc(size);
        void* keep = pool_alloc(8);  // keeps the sub-heap alive
        // Dirties the block before it is freed. If the next allocation gets the same memory back
        // without clearing it, the 0xAB bytes show up in the check.
        std::memset(first, 0xAB, size);
        pool_free(first);
        void* second = pool_alloc(size);
        EXPECT_TRUE(all_zero(second, size)) << size;
        pool_free(second);
        pool_free(keep);
    }
}

TEST_F(SupportMemory, ReleasingTheLastBlockOfASubHeapFreesItsSegment) {
    void* a = pool_alloc(100);
    void* b = pool_alloc(100);
    HGLOBAL segment = GlobalHandle(a);
    // Both blocks have to share a segment, or the size checks below would say nothing about when
    // the sub-heap goes away.
    ASSERT_EQ(GlobalHandle(b), segment);
    pool_free(a);
    EXPECT_NE(GlobalSize(segment), 0u) << "a block still lives in it";
    pool_free(b);
    // GlobalSize gives 0 for a handle that no longer names a block, which is how the test sees
    // that the segment is gone.
    EXPECT_EQ(GlobalSize(segment), 0u);
    // With its sub-heap released, the pool must start another one here and not reach for the
    // segment it has just given back.
    void* c = pool_alloc(100);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(all_zero(c, 100));
    pool_free(c);
}

TEST_F(SupportMemory, ReallocationKeepsTheContentsAndZeroFillsTheTail) {
    auto* a = static_cast<char*>(pool_alloc(8));
    auto* neighbour = pool_alloc(8);
    // Seven letters and the terminator fill the 8 bytes exactly, so the zero-filled tail starts at
    // moved + 8.
    std::memcpy(a, "content", 8);
    // Too big to grow in place next to its neighbour: the block moves.
    auto* moved = static_cast<char*>(pool_realloc(a, 2000));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, a);
    EXPECT_STREQ(moved, "content");
    EXPECT_TRUE(all_zero(moved + 8, 2000 - 8));
    EXPECT_EQ(pool_size(moved), 2000u);

    // A large block grows too.
    auto* large = static_cast<char*>(pool_alloc(40000));
    // Bytes 39990 to 39993 lie near the end of the old block, so a copy that stopped short would
    // lose them.
    std::memcpy(large + 39990, "end", 4);
    large = static_cast<char*>(pool_realloc(large, 100000));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(offset(large), 0);
    EXPECT_STREQ(large + 39990, "end");
    EXPECT_TRUE(all_zero(large + 40000, 60000));

    // Unlike the C library's realloc, a null block is not treated as a new allocation: the result
    // is null.
    EXPECT_EQ(pool_realloc(nullptr, 10), nullptr);
    pool_free(nullptr);
    pool_free(moved);
    pool_free(neighbour);
    pool_free(large);
}

TEST_F(SupportMemory, BlocksOfAnySizeAreAlignedForPointers) {
    std::vector<void*> blocks;
    for (DWORD size = 0; size < 60; ++size) blocks.push_back(pool_alloc(size));
    // Frees the blocks at 0, 3, 6 and so on, which leaves holes of different sizes for the later
    // calls to fill. The slot becomes null, so the final loop does not free the block twice.
    for (size_t i = 0; i < blocks.size(); i += 3) pool_free(std::exchange(blocks[i], nullptr));
    // Each block grows to five times its size, from 1 to 5 up to 28 to 140, so moved and resized
    // blocks are checked as well.
    for (DWORD size = 1; size < 30; size += 3) blocks.push_back(pool_realloc(pool_alloc(size), size * 5));
    for (DWORD size = 1; size < 30; ++size) blocks.push_back(pool_alloc(size));
    for (void* p : blocks) {
        if (!p) continue;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(void*), 0u) << p;
        pool_free(p);
    }
    // Object heaps return offsets, not pointers, so here it is the offset itself that must be a
    // multiple of the pointer size.
    WORD heap = make_object_heap(256);
    for (WORD size = 1; size < 40; ++size)
        EXPECT_EQ(object_alloc(heap, size) % alignof(void*), 0u) << size;
    free_object_heap(heap);
}

TEST_F(SupportMemory, ArrayAllocationRefusesAnOverflowingSize) {
    // The product is 2 to the power of 32, which is 0 in 32 bits. Unchecked, the call would hand
    // out a tiny block for a huge request.
    EXPECT_EQ(pool_alloc_array(0x10000, 0x10000), nullptr);
    void* p = pool_alloc_array(10, 12);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pool_size(p), 120u);
    pool_free(p);
}

TEST_F(SupportMemory, ObjectHeapsNameTheirBlocksByOffset) {
    WORD heap = make_object_heap(1024);
    ASSERT_NE(heap, kNoObjectHeap);
    BYTE* base = object_heap_base(heap);
    HANDLE a = object_alloc(heap, 32);
    HANDLE b = object_alloc(heap, 32);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(object_pointer(heap, a), base + a);
    EXPECT_TRUE(all_zero(base + a, 32));
    std::memset(base + a, 1, 32);
    EXPECT_TRUE(all_zero(base + b, 32)) << "blocks do not overlap";
    // Neither 0 nor 0xFFFF is a handle this test was given; the heap has to stay usable after both
    // calls.
    object_free(heap, 0);
    object_free(heap, 0xFFFF);
    object_free(heap, a);
    EXPECT_EQ(object_pointer(heap, 0), nullptr);
    // An object heap holds far more than the 1024 bytes asked for.
    int made = 0;
    while (made < 1000 && object_alloc(heap, 32)) ++made;
    EXPECT_EQ(made, 1000);
    // The blocks made in the loop are not freed one by one: they go with the heap, whose handle is
    // also that of its global segment.
    free_object_heap(heap);
    EXPECT_EQ(GlobalSize(heap), 0u);
}

TEST_F(SupportMemory, ATasksOwnLocalHeapSelectionIsLeftAlone) {
    HGLOBAL own = GlobalAlloc(GMEM_MOVEABLE, 4096);
    ASSERT_TRUE(LocalInit(own, 0, 4095));
    LocalSelect(own);
    pool_free(pool_alloc(10));
    // LocalSelect returns the selection it replaces, so this both checks that the pool put the
    // task's heap back and deselects it before its segment is freed.
    EXPECT_EQ(LocalSelect(0), own);
    GlobalFree(own);
}

}  // namespace
