// Segments run as local heaps, shared by the pool's sub-heaps and the
// object heaps.
#pragma once

#include "platform/win.h"

namespace vtl::support::detail {

// Selects a segment's local heap (0: the library's own heap) for the local
// memory calls made in this scope, and restores the caller's selection
// afterwards, so that a task's own LocalSelect is left as it was.
class HeapSelection {
public:
    explicit HeapSelection(WORD segment) : previous_(LocalSelect(segment)) {}
    ~HeapSelection() { LocalSelect(previous_); }
    HeapSelection(const HeapSelection&) = delete;
    HeapSelection& operator=(const HeapSelection&) = delete;

private:
    WORD previous_;
};

// A global segment of size bytes (at most 64 KiB) with the pool's flags,
// locked and made a local heap over its whole length; 0 on failure.
WORD create_heap_segment(DWORD size);
// The bytes of a segment that its local heap cannot give to blocks.
constexpr DWORD kHeapReserve = 32;
// The largest heap segment, the reach of 16-bit offsets.
constexpr DWORD kMaxHeapSegment = 0x10000;
// Unlocks and frees a segment made by create_heap_segment.
void destroy_heap_segment(WORD segment);

// The size asked of a local heap for a block of size bytes: a multiple of
// 8 (and never 0), so that blocks, which the heap places one behind the
// other from an 8-aligned start, stay aligned for the pointers and 32-bit
// words they hold.
constexpr UINT heap_block_size(DWORD size) { return size ? static_cast<UINT>((size + 7) & ~7u) : 8u; }

// The offset of a far pointer in its segment.
inline WORD offset_of(const void* p) { return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(p) & 0xFFFF); }

}  // namespace vtl::support::detail
