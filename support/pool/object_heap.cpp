// Object heaps: segments whose fixed blocks are named by their offsets.
#include "support/pool/heap_segment.h"
#include "support/memory.h"

namespace vtl::support {

using detail::HeapSelection;

// The machine's local heaps do not grow with their segment as Windows heaps
// do, so an object heap is made at the full reach of its 16-bit handles at
// once, whatever its first user asks for: the string-list heap of 1024
// bytes holds as many lists as it could after growing on Windows.
WORD make_object_heap(WORD /*size*/) {
    WORD segment = detail::create_heap_segment(detail::kMaxHeapSegment);
    return segment ? segment : kNoObjectHeap;
}

void free_object_heap(WORD segment) {
    if (segment && segment != kNoObjectHeap) detail::destroy_heap_segment(segment);
}

BYTE* object_heap_base(WORD segment) {
    if (!segment || segment == kNoObjectHeap) return nullptr;
    auto* base = static_cast<BYTE*>(GlobalLock(segment));
    GlobalUnlock(segment);
    return base;
}

HANDLE object_alloc(WORD segment, WORD size) {
    HeapSelection selection(segment);
    return LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, detail::heap_block_size(size));
}

void object_free(WORD segment, HANDLE object) {
    if (!object || object == 0xFFFF) return;
    HeapSelection selection(segment);
    LocalFree(object);
}

void* object_pointer(WORD segment, HANDLE object) {
    if (!object || object == 0xFFFF) return nullptr;
    HeapSelection selection(segment);
    return LocalLock(object);  // a fixed block's address; it takes no lock
}

}  // namespace vtl::support
