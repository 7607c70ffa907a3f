// The adding rule that keeps each history list newest first within its
// limit.
#include "core/globals.h"
#include "core/history.h"
#include "support/strlist.h"

namespace vtl::core {

bool add_entry(HANDLE list, LPCSTR text, WORD most, BOOL toTop) {
    if (!list || !text || !*text) return false;
    char lower[kPathSize];
    lstrcpyn(lower, text, sizeof lower);
    AnsiLower(lower);
    if (MSTR_FIND(list, lower, FALSE)) {
        if (!toTop) return false;
        while (MSTR_DELETE(list, lower, FALSE)) {
        }
    } else if (most != kNoLimit) {
        // most 0 would keep nothing at all; the new entry always stays.
        int keep = most > 0 ? most - 1 : 0;
        while (MSTR_DELETEAT(list, keep)) {
        }
    }
    MSTR_INSERT(list, 0, lower);
    return true;
}

}  // namespace vtl::core
