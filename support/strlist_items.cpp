// Adding, inserting, deleting and walking the items of string lists.
#include <cstring>

#include "support/detail/strlist_impl.h"
#include "support/memory.h"
#include "support/strlist.h"

namespace vtl::support::detail {

ItemHeader* new_item(LPCSTR text, size_t length, WORD capacity) {
    // The text, its terminator and one spare byte.
    auto* item = static_cast<ItemHeader*>(pool_alloc(static_cast<DWORD>(sizeof(ItemHeader) + length + 2)));
    if (!item) return nullptr;
    item->capacity = capacity;
    std::memcpy(text_of(item), text, length);
    text_of(item)[length] = 0;
    return item;
}

namespace {

void count_one_more(ListHeader* list) {
    ++list->count;
    if (list->count > list->max) list->max = list->count;
}

// The address sanitizer sees a block taken again as still in use: lists
// keep no spare blocks there, so that a use of a cleared item is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kMaxSpareItems = 0;
#else
constexpr int kMaxSpareItems = 64;
#endif

// A spare block of the list made the item for text, as new_item makes
// it; null when the list has none that holds the text.
ItemHeader* reuse_spare_item(ListHeader* list, LPCSTR text, size_t length, WORD capacity) {
    ItemHeader* item = list->spare;
    if (!item) return nullptr;
    list->spare = item->next;
    --list->spareCount;
    if (length > item->node) {
        // Too small: it goes, so that spares do not pile up unused.
        pool_free(item);
        return nullptr;
    }
    *item = ItemHeader{};
    item->capacity = capacity;
    LPSTR copy = text_of(item);
    std::memcpy(copy, text, length);
    copy[length] = 0;
    copy[length + 1] = 0;  // the spare byte, zero as in a fresh block
    return item;
}

// A new item with its node; null when either cannot be had.
ItemHeader* new_indexed_item(ListHeader* list, LPCSTR text, size_t length, WORD capacity) {
    ItemHeader* item = reuse_spare_item(list, text, length, capacity);
    if (!item) item = new_item(text, length, capacity);
    if (item && !index_item(list, item)) {
        pool_free(item);
        return nullptr;
    }
    return item;
}

}  // namespace

ItemHeader* append_item(ListHeader* list, LPCSTR text) { return append_item(list, text, std::strlen(text)); }

ItemHeader* append_item(ListHeader* list, LPCSTR text, size_t length) {
    ItemHeader* item = new_indexed_item(list, text, length, 0);
    if (!item) return nullptr;
    item->prev = list->last;
    if (list->last) list->last->next = item;
    else list->first = item;
    list->last = item;
    count_one_more(list);
    return item;
}

void delete_item(ListHeader* list, ItemHeader* item) {
    --list->count;
    if (item->prev) item->prev->next = item->next;
    else list->first = item->next;
    if (item->next) item->next->prev = item->prev;
    else list->last = item->prev;
    // Unindexing hashes the item's text, so it must come before the block is freed. The node stays
    // in its bucket's chain for reuse.
    unindex_item(list, item);
    pool_free(item);
}

void clear_list(ListHeader* list) {
    for (ItemHeader* item = list->first; item;) {
        ItemHeader* next = item->next;
        if (list->spareCount < kMaxSpareItems) {
            // The block holds at least the text it holds now.
            item->node = static_cast<DWORD>(std::strlen(text_of(item)));
            item->next = list->spare;
            list->spare = item;
            ++list->spareCount;
        } else {
            pool_free(item);
        }
        item = next;
    }
    clear_index(list);
    list->count = 0;
    list->first = nullptr;
    list->last = nullptr;
}

void free_spare_items(ListHeader* list) {
    while (ItemHeader* item = list->spare) {
        list->spare = item->next;
        pool_free(item);
    }
    list->spareCount = 0;
}

ItemHeader* item_at(ListHeader* list, int index) {
    if (index < 0 || index >= list->count) return nullptr;
    ItemHeader* item = list->first;
    while (item && index-- > 0) item = item->next;
    return item;
}

}  // namespace vtl::support::detail

using namespace vtl::support::detail;

WINEXPORT LPSTR WINAPI MSTR_ADD(HANDLE handle, LPCSTR text) {
    ListHeader* list = list_of(handle);
    if (!list || !text) return nullptr;
    ItemHeader* item = append_item(list, text);
    return item ? text_of(item) : nullptr;
}

WINEXPORT LPSTR WINAPI MSTR_INSERT(HANDLE handle, int index, LPCSTR text) {
    ListHeader* list = list_of(handle);
    if (!list || !text) return nullptr;
    if (index < 0 || index >= list->count) return MSTR_ADD(handle, text);
    size_t length = std::strlen(text);
    ItemHeader* item = new_indexed_item(list, text, length, static_cast<WORD>(length));
    if (!item) return nullptr;
    ItemHeader* at = list->first;
    for (int i = 0; i < index; ++i) at = at->next;
    item->prev = at->prev;
    item->next = at;
    if (at->prev) at->prev->next = item;
    else list->first = item;
    at->prev = item;
    count_one_more(list);
    return text_of(item);
}

WINEXPORT BOOL WINAPI MSTR_DELETE(HANDLE handle, LPCSTR text, BOOL caseSensitive) {
    ListHeader* list = list_of(handle);
    // Among equal texts find_item takes the node with the highest order, not the first item. After
    // adding "a" twice to a new list, the nodes have orders 1 and 2 and the second item is
    // deleted.
    ItemHeader* item = list ? find_item(list, text, caseSensitive != 0) : nullptr;
    if (!item) return FALSE;
    delete_item(list, item);
    return TRUE;
}

WINEXPORT BOOL WINAPI MSTR_DELETEAT(HANDLE handle, int index) {
    ListHeader* list = list_of(handle);
    ItemHeader* item = list ? item_at(list, index) : nullptr;
    if (!item) return FALSE;
    delete_item(list, item);
    return TRUE;
}

WINEXPORT BOOL WINAPI MSTR_DELETETHIS(HANDLE handle, LPSTR item) {
    ListHeader* list = list_of(handle);
    if (!list || !item) return FALSE;
    // The item must belong to this list, since the count, the ends and the index changed are those
    // of the handle given.
    delete_item(list, item_of(item));
    return TRUE;
}

WINEXPORT int WINAPI MSTR_CLEAR(HANDLE handle) {
    if (ListHeader* list = list_of(handle)) clear_list(list);
    return 0;
}

WINEXPORT LPSTR WINAPI MSTR_FIRST(HANDLE handle) {
    ListHeader* list = list_of(handle);
    return list && list->first ? text_of(list->first) : nullptr;
}

WINEXPORT LPSTR WINAPI MSTR_NEXT(LPCSTR item) {
    // No handle is needed, as the link lies in the item itself. A caller that deletes while
    // walking must fetch the next text first.
    ItemHeader* next = item ? item_of(item)->next : nullptr;
    return next ? text_of(next) : nullptr;
}

WINEXPORT int WINAPI MSTR_GETCOUNT(HANDLE handle) {
    ListHeader* list = list_of(handle);
    return list ? list->count : 0;
}

WINEXPORT int WINAPI MSTR_GETMAX(HANDLE handle) {
    ListHeader* list = list_of(handle);
    return list ? list->max : 0;
}

WINEXPORT DWORD WINAPI MSTR_GETTOTALSIZE(HANDLE handle) {
    ListHeader* list = list_of(handle);
    DWORD total = 0;
    for (ItemHeader* item = list ? list->first : nullptr; item; item = item->next)
        total += static_cast<DWORD>(std::strlen(text_of(item)));
    return total;
}

WINEXPORT LPARAM WINAPI MSTR_GETDATA(LPCSTR item) { return item ? item_of(item)->data : 0; }

WINEXPORT LPARAM WINAPI MSTR_SETDATA(LPSTR item, LPARAM value) {
    if (!item) return 0;
    LPARAM previous = item_of(item)->data;
    item_of(item)->data = value;
    return previous;
}
