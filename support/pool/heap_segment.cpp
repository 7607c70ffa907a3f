// Segments run as local heaps.
#include "support/pool/heap_segment.h"

#include "support/memory.h"

namespace vtl::support::detail {

WORD create_heap_segment(DWORD size) {
    if (size > kMaxHeapSegment) return 0;
    HGLOBAL segment = GlobalAlloc(kPoolGlobalFlags, size);
    if (!segment) return 0;
    if (!GlobalLock(segment) || !LocalInit(segment, 0, static_cast<UINT>(size - 1))) {
        destroy_heap_segment(segment);
        return 0;
    }
    return segment;
}

void destroy_heap_segment(WORD segment) {
    // Unlocked twice: once for our lock and once for the lock a Windows
    // LocalInit takes; the second is harmless where LocalInit takes none.
    GlobalUnlock(segment);
    GlobalUnlock(segment);
    GlobalFree(segment);
}

}  // namespace vtl::support::detail
