// Finding items of string lists.
#include "support/detail/strlist_impl.h"
#include "support/strlist.h"

using namespace vtl::support::detail;

// Finds items by text or by position, through the hash index or by walking the chain. The two ways
// can differ on duplicates: in a new list of "a" and "A", a search for "a" ignoring case gives the
// second item here but position 0 from MSTR_FINDPOS.
WINEXPORT LPSTR WINAPI MSTR_FIND(HANDLE handle, LPCSTR text, BOOL caseSensitive) {
    ListHeader* list = list_of(handle);
    ItemHeader* item = list ? find_item(list, text, caseSensitive != 0) : nullptr;
    return item ? text_of(item) : nullptr;
}

WINEXPORT int WINAPI MSTR_FINDPOS(HANDLE handle, LPCSTR text, BOOL caseSensitive) {
    ListHeader* list = list_of(handle);
    if (!list || !text) return -1;
    int index = 0;
    for (ItemHeader* item = list->first; item; item = item->next, ++index)
        if (compare_texts(text_of(item), text, caseSensitive != 0) == 0) return index;
    return -1;
}

WINEXPORT LPSTR WINAPI MSTR_GETINDEX(HANDLE handle, int index) {
    ListHeader* list = list_of(handle);
    ItemHeader* item = list ? item_at(list, index) : nullptr;
    return item ? text_of(item) : nullptr;
}

WINEXPORT BOOL WINAPI MSTR_COMPARE(HANDLE a, HANDLE b, BOOL caseSensitive) {
    // Only the texts of a are looked up, and repeats are not counted: "x", "x" against "x", "y" is
    // TRUE, but the reverse is FALSE. An empty a gives TRUE.
    ListHeader* list = list_of(a);
    for (ItemHeader* item = list ? list->first : nullptr; item; item = item->next)
        if (!MSTR_FIND(b, text_of(item), caseSensitive)) return FALSE;
    return TRUE;
}
