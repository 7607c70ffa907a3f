// The file heap: the object heap holding the buffered file objects,
// use-counted by the open files and by modules that hold a use of their
// own. When the last use ends the heap is empty, but its segment is kept
// for the next open (a program that reads one file after another would
// otherwise make and free a segment for each); it goes when the library
// stops.
#include "support/fileio_object.h"
#include "support/memory.h"

namespace {

constexpr WORD kFileHeapSize = 1024;

struct FileHeap {
    WORD segment = 0;  // 0 until the first use
    int uses = 0;
};

FileHeap g_heap;

}  // namespace

namespace vtl::support::fileio {

HANDLE new_file_object() {
    if (!FILE_CREATEHEAP()) return 0;
    HANDLE handle = object_alloc(g_heap.segment, sizeof(FileObject));
    if (!handle) FILE_DESTROYHEAP();
    return handle;
}

FileObject* file_object(HANDLE file) {
    if (!file || !g_heap.uses) return nullptr;
    return static_cast<FileObject*>(object_pointer(g_heap.segment, file));
}

void reset_heap() { g_heap = FileHeap{}; }

void release_heap() {
    if (g_heap.uses || !g_heap.segment) return;
    vtl::support::free_object_heap(g_heap.segment);
    g_heap = FileHeap{};
}

void free_file_object(HANDLE file) {
    FileObject* object = file_object(file);
    if (!object) return;
    if (object->ownsBuffer) pool_free(object->buffer);
    object_free(g_heap.segment, file);
    FILE_DESTROYHEAP();
}

}  // namespace vtl::support::fileio


WINEXPORT BOOL WINAPI FILE_CREATEHEAP() {
    if (!g_heap.segment) {
        WORD segment = vtl::support::make_object_heap(kFileHeapSize);
        if (segment == vtl::support::kNoObjectHeap) return FALSE;
        g_heap.segment = segment;
    }
    ++g_heap.uses;
    return TRUE;
}

// TRUE when the last use ended.
WINEXPORT BOOL WINAPI FILE_DESTROYHEAP() {
    return g_heap.uses > 0 && --g_heap.uses == 0;
}
