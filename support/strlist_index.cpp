// The index of string lists: the places of their hash nodes, and the
// lookup that finds what a chain walk would find.
#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "support/detail/library.h"
#include "support/detail/strlist_impl.h"

namespace vtl::support::detail {

// The items by the hash of their folded text, in an open-addressing table:
// one probe usually settles a lookup, however long the list.
class ItemTable {
public:
    // Room for count items without growing.
    void reserve(size_t count) {
        if ((count + 1) * 4 > slots_.size() * 3) rehash(count);
    }
    void add(std::uint64_t key, ItemHeader* item) {
        if ((used_ + 1) * 4 > slots_.size() * 3) rehash(live_ + 1);
        Slot* slot = &slots_[key & mask()];
        for (size_t i = key; slot->item && slot->item != tombstone(); slot = &slots_[++i & mask()]) {
        }
        if (!slot->item) ++used_;
        *slot = Slot{key, item};
        ++live_;
    }
    void remove(std::uint64_t key, ItemHeader* item) {
        if (slots_.empty()) return;
        for (size_t i = key;; ++i) {
            Slot& slot = slots_[i & mask()];
            if (!slot.item) return;
            if (slot.item == item) {
                slot.item = tombstone();
                --live_;
                return;
            }
        }
    }
    // Calls f for every item under the key.
    template <typename F>
    void each(std::uint64_t key, F f) const {
        if (slots_.empty()) return;
        for (size_t i = key;; ++i) {
            const Slot& slot = slots_[i & mask()];
            if (!slot.item) return;
            if (slot.key == key && slot.item != tombstone()) f(slot.item);
        }
    }

private:
    struct Slot {
        std::uint64_t key;
        ItemHeader* item;  // null: never used
    };
    static ItemHeader* tombstone() { return &removed_item; }
    static ItemHeader removed_item;  // marks a slot whose item was removed
    size_t mask() const { return slots_.size() - 1; }
    // Sizes the table for count live items, dropping the removed ones.
    void rehash(size_t count) {
        size_t size = 16;
        while (size * 3 < (std::max(count, live_) + 1) * 8) size *= 2;
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
        used_ = live_ = 0;
        for (const Slot& slot : old)
            if (slot.item && slot.item != tombstone()) add(slot.key, slot.item);
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;  // slots live or removed
    size_t live_ = 0;
};

ItemHeader ItemTable::removed_item{};

struct ListIndex {
    DWORD places = 0;                      // the nodes made since the list was last cleared
    std::set<std::pair<int, DWORD>> free;  // the free nodes, by bucket, then place
    ItemTable table;                       // every item, once built
    bool built = false;
};

namespace {

// Lists up to this long are searched item by item until they grow longer.
constexpr int kScannedItems = 32;

// The indexes of all lists, freed when the library stops.
std::unordered_set<ListIndex*> g_indexes;

// Each byte with A to Z folded to a to z, for one load per byte.
constexpr auto kFolded = [] {
    std::array<BYTE, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = static_cast<BYTE>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return table;
}();

BYTE fold(char c) { return kFolded[static_cast<BYTE>(c)]; }

// Equal for texts equal ignoring case, so equal texts share a key.
std::uint64_t folded_key(LPCSTR text) {
    std::uint64_t h = 14695981039346656037ull;
    for (; *text; ++text) h = (h ^ fold(*text)) * 1099511628211ull;
    return h ^ (h >> 29);
}

// The free node nearest the head of a bucket's chain, taken out of the
// free set; 0 when the chain has none.
DWORD take_free_node(ListIndex& index, int bucket) {
    auto it = index.free.lower_bound({bucket + 1, 0});
    if (it == index.free.begin() || (--it)->first != bucket) return 0;
    DWORD place = it->second;
    index.free.erase(it);
    return place;
}

void build_table(ListHeader* list) {
    ListIndex& index = *list->index;
    index.table.reserve(static_cast<size_t>(list->count));
    for (ItemHeader* item = list->first; item; item = item->next) index.table.add(folded_key(text_of(item)), item);
    index.built = true;
}

// Keeps the item whose node is nearer the head, of the equal ones.
void keep_nearer_head(ItemHeader*& best, ItemHeader* item, LPCSTR text, bool case_sensitive) {
    if ((!best || item->node > best->node) && compare_texts(text_of(item), text, case_sensitive) == 0) best = item;
}

}  // namespace

int compare_texts_n(LPCSTR a, LPCSTR b, size_t n, bool case_sensitive) {
    for (size_t i = 0; i < n; ++i) {
        BYTE ca = case_sensitive ? static_cast<BYTE>(a[i]) : fold(a[i]);
        BYTE cb = case_sensitive ? static_cast<BYTE>(b[i]) : fold(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
    return 0;
}

int compare_texts(LPCSTR a, LPCSTR b, bool case_sensitive) { return compare_texts_n(a, b, SIZE_MAX, case_sensitive); }

int bucket_of(LPCSTR text) {
    WORD h = 0;
    for (; *text; ++text) h = static_cast<WORD>(h * 33 + static_cast<BYTE>(AnsiUpperChar(*text)));
    return h & (kBuckets - 1);
}

void create_index(ListHeader* list) {
    list->index = new ListIndex;
    g_indexes.insert(list->index);
}

void clear_index(ListHeader* list) {
    if (ListIndex* index = list->index) *index = ListIndex{};
}

void destroy_index(ListHeader* list) {
    if (g_indexes.erase(list->index)) delete list->index;
    list->index = nullptr;
}

bool index_item(ListHeader* list, ItemHeader* item) {
    ListIndex* index = list->index;
    if (!index) return false;
    LPSTR text = text_of(item);
    DWORD place = index->free.empty() ? 0 : take_free_node(*index, bucket_of(text));
    item->node = place ? place : ++index->places;
    if (index->built) index->table.add(folded_key(text), item);
    return true;
}

void unindex_item(ListHeader* list, ItemHeader* item) {
    if (!item->node) return;
    if (ListIndex* index = list->index) {
        LPSTR text = text_of(item);
        if (index->built) index->table.remove(folded_key(text), item);
        index->free.emplace(bucket_of(text), item->node);
    }
    item->node = 0;
}

ItemHeader* find_item(ListHeader* list, LPCSTR text, bool case_sensitive) {
    ListIndex* index = list->index;
    if (!text || !index) return nullptr;
    if (!index->built && list->count > kScannedItems) build_table(list);
    ItemHeader* best = nullptr;
    auto consider = [&](ItemHeader* item) { keep_nearer_head(best, item, text, case_sensitive); };
    if (index->built) index->table.each(folded_key(text), consider);
    else
        for (ItemHeader* item = list->first; item; item = item->next) consider(item);
    return best;
}

void release_string_list_indexes() {
    for (ListIndex* index : g_indexes) delete index;
    g_indexes.clear();
}

}  // namespace vtl::support::detail
