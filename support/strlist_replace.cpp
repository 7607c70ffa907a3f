// Replacing the texts of string-list items, whole or in part.
#include <cstring>
#include <string>

#include "support/detail/strlist_impl.h"
#include "support/memory.h"
#include "support/strlist.h"

namespace vtl::support::detail {

ItemHeader* replace_text(ListHeader* list, ItemHeader* item, LPCSTR text) {
    size_t length = std::strlen(text);
    if (length <= item->capacity) {
        unindex_item(list, item);
        std::memmove(text_of(item), text, length + 1);
        index_item(list, item);
        return item;
    }
    auto* moved = static_cast<ItemHeader*>(pool_alloc(static_cast<DWORD>(sizeof(ItemHeader) + length + 2)));
    if (!moved) return nullptr;
    *moved = *item;  // links, capacity word and data word
    std::memcpy(text_of(moved), text, length + 1);
    if (item->prev) item->prev->next = moved;
    else list->first = moved;
    if (item->next) item->next->prev = moved;
    else list->last = moved;
    unindex_item(list, item);
    moved->node = 0;
    pool_free(item);
    index_item(list, moved);
    return moved;
}

}  // namespace vtl::support::detail

namespace {

using namespace vtl::support::detail;

// Replaces every occurrence of find in text, scanning on behind each
// inserted replacement; the number of replacements.
int replace_all(std::string& text, LPCSTR find, size_t find_length, LPCSTR replacement, bool case_sensitive) {
    size_t replacement_length = std::strlen(replacement);
    int replaced = 0;
    for (size_t pos = 0; pos + find_length <= text.size();) {
        if (compare_texts_n(text.c_str() + pos, find, find_length, case_sensitive) == 0) {
            text.replace(pos, find_length, replacement, replacement_length);
            // Stepping over the replacement keeps it from being matched again: "a" to "aa" turns
            // "aba" into "aabaa" with two replacements, where rescanning would never end.
            pos += replacement_length;
            ++replaced;
        } else {
            ++pos;
        }
    }
    return replaced;
}

}  // namespace

WINEXPORT LPSTR WINAPI MSTR_REPLACE(HANDLE handle, LPCSTR oldText, LPCSTR newText, BOOL caseSensitive) {
    ListHeader* list = list_of(handle);
    if (!list || !newText) return nullptr;
    ItemHeader* item = find_item(list, oldText, caseSensitive != 0);
    if (!item) return nullptr;
    ItemHeader* replaced = replace_text(list, item, newText);
    return replaced ? text_of(replaced) : nullptr;
}

WINEXPORT BOOL WINAPI MSTR_FINDREPLACE(HANDLE handle, LPCSTR find, LPCSTR replacement, BOOL caseSensitive) {
    ListHeader* list = list_of(handle);
    // An empty find text would match at every position without moving on.
    if (!list || !find || !*find || !replacement) return TRUE;
    size_t find_length = std::strlen(find);
    for (ItemHeader* item = list->first; item;) {
        std::string work = text_of(item);
        if (replace_all(work, find, find_length, replacement, caseSensitive != 0) > 0)
            if (ItemHeader* replaced = replace_text(list, item, work.c_str())) item = replaced;
        // item is the new block if the text moved, since the old one is freed and its link can't
        // be read.
        item = item->next;
    }
    return TRUE;
}
