// The string-list heap and the making and destroying of lists.
#include "support/detail/library.h"
#include "support/detail/strlist_impl.h"
#include "support/memory.h"
#include "support/strlist.h"

namespace {

// Keeps the headers of all lists in one object heap, made at the first use and freed at the last.
// MSTR_CREATE takes a use before it allocates, and MSTR_DESTROY gives it back as its last step. A
// list handle is the header's offset from the heap base, which list_of turns into a pointer.
constexpr WORD kStringListHeapSize = 1024;

// The heap of all list headers, use-counted: it lives while any list (or
// a module holding a use of its own) does.
struct StringListHeap {
    WORD segment = 0;
    BYTE* base = nullptr;
    int uses = 0;
};

StringListHeap g_heap;

}  // namespace

namespace vtl::support::detail {

ListHeader* list_of(HANDLE list) {
    // 0 means no list, and without a heap no handle resolves. Other values are not checked, so
    // they must come from MSTR_CREATE.
    if (!list || !g_heap.base) return nullptr;
    return reinterpret_cast<ListHeader*>(g_heap.base + list);
}

void reset_string_lists() {
    release_string_list_indexes();
    reset_sort_random();
    g_heap = StringListHeap{};
}

}  // namespace vtl::support::detail

using namespace vtl::support;
using namespace vtl::support::detail;

WINEXPORT BOOL WINAPI STR_CREATEHEAP() {
    if (g_heap.uses == 0) {
        WORD segment = make_object_heap(kStringListHeapSize);
        if (segment == kNoObjectHeap) return FALSE;
        g_heap.segment = segment;
        g_heap.base = object_heap_base(segment);
    }
    ++g_heap.uses;
    return TRUE;
}

WINEXPORT BOOL WINAPI STR_DESTROYHEAP() {
    // TRUE only for the last use: with two uses, the first call returns FALSE and the second frees
    // the heap.
    if (g_heap.uses == 0 || --g_heap.uses > 0) return FALSE;
    free_object_heap(g_heap.segment);
    g_heap = StringListHeap{};
    return TRUE;
}

WINEXPORT HANDLE WINAPI MSTR_CREATE(LPCSTR first) {
    if (!STR_CREATEHEAP()) return 0;
    HANDLE handle = object_alloc(g_heap.segment, sizeof(ListHeader));
    ListHeader* list = list_of(handle);
    if (!list) {
        STR_DESTROYHEAP();
        return 0;
    }
    create_index(list);
    if (first) MSTR_ADD(handle, first);
    return handle;
}

WINEXPORT void WINAPI MSTR_DESTROY(HANDLE handle) {
    ListHeader* list = list_of(handle);
    if (!list) return;
    clear_list(list);
    free_spare_items(list);
    destroy_index(list);
    object_free(g_heap.segment, handle);
    STR_DESTROYHEAP();
}
