// Sorting string lists with a caller's comparator.
#include <random>
#include <utility>

#include "support/detail/strlist_impl.h"
#include "support/strlist.h"

namespace {

using namespace vtl::support::detail;

// The pivot chooser's numbers, library-wide as a runtime's rand would be,
// starting afresh with the library.
std::minstd_rand g_random;

struct Sorter {
    ItemHeader** items;
    MSTRSORTPROC compare;
    LPARAM user;

    // How far the partition scans fetch the texts they will compare: the
    // callback's reads then find them in the cache.
    static constexpr int kAhead = 8;
    void fetch(int a) const { __builtin_prefetch(text_of(items[a])); }

    int cmp(int a, int b) const { return compare(text_of(items[a]), text_of(items[b]), user); }
    void swap(int a, int b) const { std::swap(items[a], items[b]); }

    // Quicksort with a random pivot. The shorter part is sorted by a
    // recursive call and the longer one by the loop, so that the depth stays
    // logarithmic whatever the comparator does.
    void sort(int lo, int hi) const {
        while (lo < hi) {
            if (hi == lo + 1) {
                if (cmp(lo, hi) > 0) swap(lo, hi);
                return;
            }
            int r = lo + static_cast<int>(g_random() % static_cast<unsigned>(hi - lo + 1));
            swap(r, hi);
            int i = lo, j = hi;
            LPSTR pivot = text_of(items[hi]);
            for (;;) {
                for (; i < hi; ++i) {
                    if (i + kAhead < hi) fetch(i + kAhead);
                    if (compare(text_of(items[i]), pivot, user) > 0) break;
                }
                for (; j > i; --j) {
                    if (j - kAhead > i) fetch(j - kAhead);
                    if (compare(text_of(items[j]), pivot, user) < 0) break;
                }
                if (i >= j) break;
                swap(i, j);
            }
            swap(i, hi);
            if (i - lo < hi - i) {
                sort(lo, i - 1);
                lo = i + 1;
            } else {
                sort(i + 1, hi);
                hi = i - 1;
            }
        }
    }
};

}  // namespace

namespace vtl::support::detail {

void reset_sort_random() { g_random = std::minstd_rand(); }

}  // namespace vtl::support::detail

WINEXPORT BOOL WINAPI MSTR_SORT(HANDLE handle, MSTRSORTPROC compare, LPARAM user, WORD /*reserved*/) {
    ListHeader* list = list_of(handle);
    if (!list || !compare || list->count < 2) return FALSE;
    int n = list->count;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(sizeof(ItemHeader*)) * n);
    auto** items = static_cast<ItemHeader**>(GlobalLock(block));
    if (!items) {
        GlobalFree(block);
        return FALSE;
    }
    int k = 0;
    for (ItemHeader* item = list->first; item && k < n; item = item->next) items[k++] = item;
    Sorter{items, compare, user}.sort(0, k - 1);
    for (int i = 0; i < k; ++i) {
        items[i]->prev = i > 0 ? items[i - 1] : nullptr;
        items[i]->next = i + 1 < k ? items[i + 1] : nullptr;
    }
    list->first = items[0];
    list->last = items[k - 1];
    GlobalUnlock(block);
    GlobalFree(block);
    return TRUE;
}
