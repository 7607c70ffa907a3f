// The inside of string lists, shared by the files that implement them.
//
// A list header lives in the string-list heap and names its items (pool
// blocks, doubly linked) and its index. An item block holds the item
// header, then the text with its terminator and one spare byte; the item's
// text pointer points at the text, right behind the data word.
//
// Lookups by text find what a walk of 128 bucket chains would find: every
// item holds a hash node in the bucket of its text; a new node goes to the
// head of its chain, a freed one stays in its chain and is taken over by
// the next text of its bucket, the free node nearest the head first; among
// equal texts the item whose node is nearest the head is found. The chains
// are kept as places: each node's place is the number of nodes its list had
// made when it was made, so a higher place is nearer the head of any chain,
// and only the free places are kept by bucket. The table that finds an
// item by its text is made at the first lookup of a list longer than a few
// items; shorter lists are searched item by item, so that filling and
// clearing a short list costs nothing beyond its items.
#pragma once

#include <cstddef>

#include "platform/win.h"

namespace vtl::support::detail {

struct ListIndex;

struct ItemHeader {
    ItemHeader* prev;
    ItemHeader* next;
    DWORD node;     // the place of the item's hash node; 0 while it has none
    WORD capacity;  // the text length the block was sized for (0 after MSTR_ADD)
    LPARAM data;    // the caller's data word, right before the text
};
static_assert(offsetof(ItemHeader, data) + sizeof(LPARAM) == sizeof(ItemHeader));

constexpr int kBuckets = 128;

struct ListHeader {
    int count;
    int max;  // the high-water mark of count
    ListIndex* index;
    ItemHeader* last;
    ItemHeader* first;
    // Blocks of items a clear took out, kept for the next items (a record
    // read clears its lists and fills them again): chained through next,
    // each with the longest text it holds in node.
    ItemHeader* spare;
    int spareCount;
};

inline LPSTR text_of(ItemHeader* item) { return reinterpret_cast<LPSTR>(item + 1); }
inline ItemHeader* item_of(LPCSTR text) {
    return reinterpret_cast<ItemHeader*>(const_cast<LPSTR>(text)) - 1;
}

// The header of a list handle, null for 0 or when there is no heap.
ListHeader* list_of(HANDLE list);

// Text comparison: exact bytes, or with A to Z folded to a to z.
int compare_texts(LPCSTR a, LPCSTR b, bool case_sensitive);
int compare_texts_n(LPCSTR a, LPCSTR b, size_t n, bool case_sensitive);
// The bucket of a text: h = h * 33 + AnsiUpper(c) over its bytes, 16 bits,
// AND 127.
int bucket_of(LPCSTR text);

// Makes and frees a list's index.
void create_index(ListHeader* list);
void destroy_index(ListHeader* list);
// Frees every node: the next nodes start new chains.
void clear_index(ListHeader* list);
// Gives an item a node in its text's bucket; false when none can be had.
bool index_item(ListHeader* list, ItemHeader* item);
// Frees an item's node (it stays in its chain for reuse).
void unindex_item(ListHeader* list, ItemHeader* item);
// The item whose node comes first in the chain among those with an equal
// text, or null.
ItemHeader* find_item(ListHeader* list, LPCSTR text, bool case_sensitive);

// A new item block holding a copy of the length bytes of text (which need
// no terminator), not yet in a list.
ItemHeader* new_item(LPCSTR text, size_t length, WORD capacity);
// Appends a new item; null when no block or node can be had.
ItemHeader* append_item(ListHeader* list, LPCSTR text);
// The same for the length bytes at text, which hold no zero byte (no
// terminator needed).
ItemHeader* append_item(ListHeader* list, LPCSTR text, size_t length);
// Unlinks an item, frees its node and its block.
void delete_item(ListHeader* list, ItemHeader* item);
// Deletes all items and nodes.
void clear_list(ListHeader* list);
// Gives the blocks a clear kept back to the pool.
void free_spare_items(ListHeader* list);
// Restarts the pivot chooser of MSTR_SORT, as when the library is loaded.
void reset_sort_random();
// The item at index, or null.
ItemHeader* item_at(ListHeader* list, int index);
// Gives an item a new text, in place when it fits the capacity word, else
// in a new block that takes the old one's place; returns the item, or null
// (the item unchanged) when no block can be had.
ItemHeader* replace_text(ListHeader* list, ItemHeader* item, LPCSTR text);

}  // namespace vtl::support::detail
