// The shared memory pool and the object heaps of the support library.
//
// Every far block the library hands out or keeps comes from the pool:
// zero-filled, shareable global memory, so that a block made while one
// task runs stays valid in every other. Blocks of up to 32768 bytes are
// sub-allocated from segments run as local heaps (a sub-heap costs one
// global handle for many blocks); larger blocks get a global block of their
// own, whose pointer has offset 0 in its segment, which is how the two are
// told apart. Object heaps are single segments whose fixed blocks are named
// by their 16-bit offsets: the handles of string lists, files, databases
// and settings objects.
#pragma once

#include "platform/win.h"

namespace vtl::support {

// Flags of every segment and large block: moveable, never discarded,
// zero-filled, shareable (0x2062).
constexpr UINT kPoolGlobalFlags = GMEM_MOVEABLE | GMEM_NODISCARD | GMEM_ZEROINIT | GMEM_SHARE;
// Requests above this size get a global block of their own.
constexpr DWORD kLargeBlockThreshold = 32768;
// The sub-heap table's capacity.
constexpr WORD kSubHeapTableEntries = 1024;
// What make_object_heap returns when it fails.
constexpr WORD kNoObjectHeap = 0xFFFF;

// A zero-filled block of at least size bytes, aligned for pointers, or
// null.
void* pool_alloc(DWORD size);
// A zero-filled block for count elements of element_size bytes, or null
// (also when the product does not fit in 32 bits).
void* pool_alloc_array(DWORD count, DWORD element_size);
// Frees a block; null and pointers the pool does not know are ignored.
void pool_free(void* block);
// The block resized to size bytes, with its old contents and a zero-filled
// tail; it may move. Null on failure, and the old block then stays. A null
// block gives null.
void* pool_realloc(void* block, DWORD size);
// The block's size: at least what it was last asked to hold (small blocks
// are rounded up to a multiple of 8); 0 for null.
DWORD pool_size(const void* block);
// Duplicates a zero-terminated text into a pool block; null for null or on
// failure.
char* pool_strdup(const char* text);

// Makes an object heap of at least size bytes; its segment, or
// kNoObjectHeap on failure.
WORD make_object_heap(WORD size);
void free_object_heap(WORD segment);
// A zero-filled fixed block in the object heap (segment 0: the library's
// own local heap); its 16-bit handle, or 0.
HANDLE object_alloc(WORD segment, WORD size);
// Frees an object; handles 0 and 0xFFFF are ignored.
void object_free(WORD segment, HANDLE object);
// The address of an object, null for handle 0.
void* object_pointer(WORD segment, HANDLE object);
// The base address of an object heap: an object's address is the base plus
// its handle. It stays valid while the heap exists (its segment is locked).
BYTE* object_heap_base(WORD segment);

// Forgets the pool's state, as at the library's start (the blocks belong
// to the machine's memory, which a new machine starts afresh).
void pool_reset();

}  // namespace vtl::support
