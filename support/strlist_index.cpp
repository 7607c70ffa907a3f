// The hash index of string lists: buckets, chains of reusable nodes, and
// the lookup that finds what a chain walk would find.
#include <cstdint>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "support/detail/library.h"
#include "support/detail/strlist_impl.h"
#include "support/memory.h"

namespace vtl::support::detail {

// The live nodes by the hash of their folded text, in an open-addressing
// table: one probe usually settles a lookup, however long the list.
class LiveNodes {
public:
    void add(std::uint64_t key, HashNode* node) {
        if ((used_ + 1) * 4 > slots_.size() * 3) rehash();
        Slot* slot = &slots_[key & mask()];
        for (size_t i = key; slot->node && slot->node != tombstone(); slot = &slots_[++i & mask()]) {
        }
        if (!slot->node) ++used_;
        *slot = Slot{key, node};
        ++live_;
    }
    void remove(std::uint64_t key, HashNode* node) {
        if (slots_.empty()) return;
        for (size_t i = key;; ++i) {
            Slot& slot = slots_[i & mask()];
            if (!slot.node) return;
            if (slot.node == node) {
                slot.node = tombstone();
                --live_;
                return;
            }
        }
    }
    // Calls f for every live node under the key.
    template <typename F>
    void each(std::uint64_t key, F f) const {
        if (slots_.empty()) return;
        for (size_t i = key;; ++i) {
            const Slot& slot = slots_[i & mask()];
            if (!slot.node) return;
            if (slot.key == key && slot.node != tombstone()) f(slot.node);
        }
    }

private:
    struct Slot {
        std::uint64_t key;
        HashNode* node;  // null: never used
    };
    static HashNode* tombstone() { return &removed_node; }
    static HashNode removed_node;  // marks a slot whose node was removed
    size_t mask() const { return slots_.size() - 1; }
    void rehash() {
        size_t size = 16;
        while (size * 3 < (live_ + 1) * 8) size *= 2;
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
        used_ = live_ = 0;
        for (const Slot& slot : old)
            if (slot.node && slot.node != tombstone()) add(slot.key, slot.node);
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;  // slots live or removed
    size_t live_ = 0;
};

HashNode LiveNodes::removed_node{};

// What a chain walk would find, without the walk: the live nodes by their
// folded text, and the free nodes of each chain by their place in it.
struct ListIndex {
    LiveNodes live;
    std::map<std::pair<int, DWORD>, HashNode*> free;  // by bucket, then order
    DWORD next_order[kBuckets] = {};
};

namespace {

// The indexes of all lists, freed when the library stops.
std::unordered_set<ListIndex*> g_indexes;

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal for texts equal ignoring case, so equal texts share a key.
std::uint64_t folded_key(LPCSTR text) {
    std::uint64_t h = 14695981039346656037ull;
    for (; *text; ++text) h = (h ^ static_cast<BYTE>(fold(*text))) * 1099511628211ull;
    return h ^ (h >> 29);
}

// The free node nearest the head of a bucket's chain, taken out of the
// free set; null when the chain has none.
HashNode* take_free_node(ListIndex& index, int bucket) {
    auto it = index.free.lower_bound({bucket + 1, 0});
    if (it == index.free.begin() || (--it)->first.first != bucket) return nullptr;
    HashNode* node = it->second;
    index.free.erase(it);
    return node;
}

}  // namespace

int compare_texts_n(LPCSTR a, LPCSTR b, size_t n, bool case_sensitive) {
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<BYTE>(case_sensitive ? a[i] : fold(a[i]));
        auto cb = static_cast<BYTE>(case_sensitive ? b[i] : fold(b[i]));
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

bool create_hash(ListHeader* list) {
    auto* table = static_cast<HashTable*>(pool_alloc(sizeof(HashTable)));
    if (!table) return false;
    table->index = new ListIndex;
    g_indexes.insert(table->index);
    list->hash = table;
    return true;
}

void clear_hash(ListHeader* list) {
    HashTable* table = list->hash;
    if (!table) return;
    for (HashNode*& head : table->buckets) {
        for (HashNode* node = head; node;) {
            HashNode* next = node->next;
            pool_free(node);
            node = next;
        }
        head = nullptr;
    }
    if (table->index) *table->index = ListIndex{};
}

void destroy_hash(ListHeader* list) {
    HashTable* table = list->hash;
    if (!table) return;
    clear_hash(list);
    if (g_indexes.erase(table->index)) delete table->index;
    pool_free(table);
    list->hash = nullptr;
}

bool index_item(ListHeader* list, ItemHeader* item) {
    HashTable* table = list->hash;
    if (!table || !table->index) return false;
    ListIndex& index = *table->index;
    LPSTR text = text_of(item);
    int bucket = bucket_of(text);
    HashNode* node = take_free_node(index, bucket);
    if (!node) {
        node = static_cast<HashNode*>(pool_alloc(sizeof(HashNode)));
        if (!node) return false;
        node->order = ++index.next_order[bucket];
        node->next = table->buckets[bucket];
        table->buckets[bucket] = node;
    }
    node->text = text;
    item->node = node;
    index.live.add(folded_key(text), node);
    return true;
}

void unindex_item(ListHeader* list, ItemHeader* item) {
    HashNode* node = item->node;
    if (!node) return;
    LPSTR text = text_of(item);
    if (list->hash && list->hash->index) {
        ListIndex& index = *list->hash->index;
        index.live.remove(folded_key(text), node);
        index.free.emplace(std::pair{bucket_of(text), node->order}, node);
    }
    node->text = nullptr;
    item->node = nullptr;
}

ItemHeader* find_item(ListHeader* list, LPCSTR text, bool case_sensitive) {
    if (!text || !list->hash || !list->hash->index) return nullptr;
    HashNode* best = nullptr;
    list->hash->index->live.each(folded_key(text), [&](HashNode* node) {
        if ((!best || node->order > best->order) && compare_texts(node->text, text, case_sensitive) == 0) best = node;
    });
    return best ? item_of(best->text) : nullptr;
}

void release_string_list_indexes() {
    for (ListIndex* index : g_indexes) delete index;
    g_indexes.clear();
}

}  // namespace vtl::support::detail
