// Pending adjustments and the commit. An adjustment repairs an entry after
// the application that saved its file did something else than expected;
// while any is pending, commits write nothing.
#include "longnames/module.h"
#include "longnames/store.h"
#include "longnames/store_adjust.h"
#include "support/events.h"

namespace vtl::lfn {

DWORD file_system_now() {
    // File times have a resolution of two seconds; the present time is cut
    // the same way, so that a file saved in the same second is not older.
    return static_cast<DWORD>(dos_time(nullptr)) & ~static_cast<DWORD>(1);
}

void queue_adjustment(DirectoryRecord& dir, Entry* entry, DWORD bits) {
    // Bits without an action could never be cleared and would stop every
    // later commit.
    bits &= kAdjustmentActions;
    if (!bits || !entry) return;
    auto* adjustment = allocations<PendingAdjustment>().make(store().pending, &dir, entry, bits, file_system_now());
    store().pending = adjustment;
    dir.pending = 1;
}

void forget_adjustments(const Entry* entry) {
    for (PendingAdjustment* p = store().pending; p; p = p->next) {
        if (p->entry == entry) {
            p->entry = nullptr;
            p->bits = 0;
        }
    }
}

void free_adjustments() {
    StoreState& s = store();
    while (PendingAdjustment* p = s.pending) {
        s.pending = p->next;
        p->directory->pending = 0;
        allocations<PendingAdjustment>().release(p);
    }
}

BOOL run_commit() {
    StoreState& s = store();
    if (s.holds > 0) return FALSE;
    bool waiting = false;
    for (PendingAdjustment* p = s.pending; p; p = p->next) {
        if (p->entry && (p->bits & LFN_ADJ_EXTENSION)) find_saved_extension(*p);
        if (p->entry && (p->bits & LFN_ADJ_DROPGONE)) drop_if_gone(*p);
        if (p->entry && (p->bits & LFN_ADJ_RENAME)) give_long_name(*p);
        p->bits &= ~LFN_ADJ_NOW;
        if (!p->entry) p->bits = 0;
        if (p->bits) waiting = true;
    }
    // A commit may have waited in dialog 101 while others were held back.
    if (waiting || s.holds > 0) return FALSE;
    free_adjustments();
    return write_changed_directories() ? TRUE : FALSE;
}

}  // namespace vtl::lfn
