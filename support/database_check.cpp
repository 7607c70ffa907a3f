// The block check of opening: named blocks lying strictly inside another
// block are released (unless they end at the end of data), and entries
// that would let two records share bytes are dropped: a free block that
// overlaps a used block or an earlier free block, and a record that
// repeats an earlier one (same block, same name). Such entries come from
// damaged files or from a crash between the writes of one commit; a free
// block handed out over a live record would overwrite it. A free block
// that is exactly the block of a record is what a commit cut short leaves
// when the record and the free block trade places: it is dropped too, but
// is no sign of damage.
//
// Releasing one block can only free blocks it contained, which some
// larger block contains too, so the released set is found in one sweep
// over the blocks sorted by position.
#include <algorithm>

#include "support/database_index.h"
#include "support/memory.h"

namespace vtl::support::db {

namespace {

struct Span {
    LONG position;
    LONG end;
    LONG entry;
};

bool by_position(const Span& a, const Span& b) {
    if (a.position != b.position) return a.position < b.position;
    if (a.end != b.end) return a.end < b.end;
    return a.entry < b.entry;
}

// The spans of the entries that pass the filter, sorted; null when the
// pool has no room (the check is then skipped).
template <class Filter>
Span* sorted_spans(IndexObject& ix, Filter keep, LONG& count) {
    count = 0;
    auto* spans = static_cast<Span*>(pool_alloc_array(ix.count ? ix.count : 1, sizeof(Span)));
    if (!spans) return nullptr;
    for (LONG i = 0; i < ix.count; ++i) {
        const Entry& e = entry(ix, i);
        if (e.position != -1 && keep(e)) spans[count++] = Span{e.position, e.position + e.size, i};
    }
    std::sort(spans, spans + count, by_position);
    return spans;
}

// For each span, the largest end among spans starting strictly before it.
void ends_before(const Span* spans, LONG count, LONG* out) {
    LONG best = -1, run_best = -1;
    for (LONG k = 0; k < count; ++k) {
        if (k > 0 && spans[k].position != spans[k - 1].position) best = std::max(best, run_best);
        out[k] = best;
        run_best = std::max(run_best, spans[k].end);
    }
}

bool release_contained(IndexObject& ix) {
    LONG count;
    Span* spans = sorted_spans(ix, [](const Entry&) { return true; }, count);
    auto* before = static_cast<LONG*>(pool_alloc_array(count ? count : 1, sizeof(LONG)));
    if (!spans || !before) {
        pool_free(spans);
        pool_free(before);
        return false;
    }
    ends_before(spans, count, before);
    bool released = false;
    for (LONG k = 0; k < count; ++k) {
        Entry& e = entry(ix, spans[k].entry);
        if (!e.name[0] || static_cast<DWORD>(spans[k].end) == ix.endOfData || before[k] <= spans[k].end) continue;
        report(DbChange::Released, spans[k].entry, e.position, e.size, e.name);
        ix.freeBytes += static_cast<DWORD>(e.size);
        --ix.freeBlocks;
        set_entry(ix, spans[k].entry, -1, 0, nullptr);
        mark(ix, spans[k].entry);
        released = true;
    }
    pool_free(spans);
    pool_free(before);
    if (released) {
        ix.endOfData = 0;
        for (LONG i = 0; i < ix.count; ++i) {
            const Entry& e = entry(ix, i);
            if (e.position != -1) ix.endOfData = std::max(ix.endOfData, static_cast<DWORD>(e.position + e.size));
        }
    }
    return released;
}

void drop(IndexObject& ix, LONG i) {
    const Entry& e = entry(ix, i);
    report(DbChange::Dropped, i, e.position, e.size, e.name);
    set_entry(ix, i, -1, 0, nullptr);
    mark(ix, i);
}

// 1 bit: entries dropped; 2 bit: free blocks dropped that were exactly
// the block of a record.
int drop_overlaps(IndexObject& ix) {
    LONG used_count, free_count;
    Span* used = sorted_spans(ix, [](const Entry& e) { return e.name[0] && e.size > 0; }, used_count);
    Span* free = sorted_spans(ix, [](const Entry& e) { return !e.name[0] && e.size > 0; }, free_count);
    if (!used || !free) {
        pool_free(used);
        pool_free(free);
        return 0;
    }
    bool dropped = false;
    int traded = 0;
    // Free blocks that are a record's very block (spans sorted by position,
    // then end).
    for (LONG k = 0; k < free_count; ++k) {
        const Span& f = free[k];
        const Span* same = std::lower_bound(used, used + used_count, f, [](const Span& a, const Span& b) {
            return a.position != b.position ? a.position < b.position : a.end < b.end;
        });
        if (same == used + used_count || same->position != f.position || same->end != f.end) continue;
        drop(ix, f.entry);
        traded = 2;
    }
    // The same record twice: the later entry goes.
    for (LONG k = 1; k < used_count; ++k) {
        for (LONG j = k - 1; j >= 0 && used[j].position == used[k].position && used[j].end == used[k].end; --j) {
            LONG first = std::min(used[j].entry, used[k].entry), later = std::max(used[j].entry, used[k].entry);
            if (entry(ix, first).name[0] && entry(ix, later).name[0] &&
                lstrcmpi(entry(ix, first).name, entry(ix, later).name) == 0) {
                drop(ix, later);
                dropped = true;
            }
        }
    }
    // Free blocks over used ones, or over an earlier free block. Used
    // blocks are sorted by position, so those starting before a free block
    // ends are a prefix; one of them overlaps it when the largest end of
    // that prefix lies beyond its start.
    for (LONG k = 1; k < used_count; ++k) used[k].end = std::max(used[k].end, used[k - 1].end);
    LONG max_free_end = -1;
    for (LONG k = 0; k < free_count; ++k) {
        const Span& f = free[k];
        if (entry(ix, f.entry).position == -1) continue;  // dropped above
        const Span* past = std::partition_point(used, used + used_count,
                                                [&](const Span& s) { return s.position < f.end; });
        bool over_used = past != used && past[-1].end > f.position;
        if (over_used || f.position < max_free_end) {
            drop(ix, f.entry);
            dropped = true;
            continue;
        }
        max_free_end = std::max(max_free_end, f.end);
    }
    pool_free(used);
    pool_free(free);
    return (dropped ? 1 : 0) | traded;
}

}  // namespace

int check_blocks(IndexObject& ix) {
    int result = release_contained(ix) ? 1 : 0;
    int dropped = drop_overlaps(ix);
    if (dropped & 1) result |= 2;
    if (dropped & 2) result |= 4;
    return result;
}

}  // namespace vtl::support::db
