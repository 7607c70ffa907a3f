// The inside of string lists, shared by the files that implement them.
//
// A list header lives in the string-list heap and names its items (pool
// blocks, doubly linked) and its hash table (a pool block of 128 bucket
// heads). An item block holds the item header, then the text with its
// terminator and one spare byte; the item's text pointer points at the
// text, right behind the data word. Every item is indexed by a hash node in
// the bucket of its text; nodes stay in their bucket's chain while the list
// lives and are reused when freed, the first free node of the chain first,
// else a new node goes to the head of the chain.
#pragma once

#include "platform/win.h"

namespace vtl::support::detail {

struct HashNode;
struct ListIndex;

struct ItemHeader {
    ItemHeader* prev;
    ItemHeader* next;
    HashNode* node;
    WORD capacity;  // the text length the block was sized for (0 after MSTR_ADD)
    LPARAM data;    // the caller's data word, right before the text
};

struct HashNode {
    HashNode* next;  // in the bucket's chain
    LPSTR text;      // the indexed item's text, null while the node is free
    DWORD order;     // the node's place in its chain: a higher order is nearer the head
};

constexpr int kBuckets = 128;

struct HashTable {
    HashNode* buckets[kBuckets];
    // Finds the node a chain walk would find without walking: the chains
    // grow with the list, and a history of thousands of entries would walk
    // long chains on every lookup.
    ListIndex* index;
};

struct ListHeader {
    int count;
    int max;  // the high-water mark of count
    HashTable* hash;
    ItemHeader* last;
    ItemHeader* first;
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

// Makes and frees a list's hash table.
bool create_hash(ListHeader* list);
void destroy_hash(ListHeader* list);
// Frees every node of every chain.
void clear_hash(ListHeader* list);
// Gives an item a node in its text's bucket; false when none can be had.
bool index_item(ListHeader* list, ItemHeader* item);
// Frees an item's node (it stays in its chain for reuse).
void unindex_item(ListHeader* list, ItemHeader* item);
// The item whose node comes first in the chain among those with an equal
// text, or null.
ItemHeader* find_item(ListHeader* list, LPCSTR text, bool case_sensitive);

// A new item block holding a copy of text, not yet in a list.
ItemHeader* new_item(LPCSTR text, WORD capacity);
// Appends a new item; null when no block or node can be had.
ItemHeader* append_item(ListHeader* list, LPCSTR text);
// Unlinks an item, frees its node and its block.
void delete_item(ListHeader* list, ItemHeader* item);
// Deletes all items and nodes.
void clear_list(ListHeader* list);
// Restarts the pivot chooser of MSTR_SORT, as when the library is loaded.
void reset_sort_random();
// The item at index, or null.
ItemHeader* item_at(ListHeader* list, int index);
// Gives an item a new text, in place when it fits the capacity word, else
// in a new block that takes the old one's place; returns the item, or null
// (the item unchanged) when no block can be had.
ItemHeader* replace_text(ListHeader* list, ItemHeader* item, LPCSTR text);

}  // namespace vtl::support::detail
