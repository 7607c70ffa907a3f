// Filter entries: made from filter strings, split, and turned back into
// filter strings.
#include <cstring>
#include <string>

#include "support/detail/filter_pairs.h"
#include "support/filenames.h"
#include "support/memory.h"
#include "support/strings.h"
#include "support/strlist.h"

namespace vtl::support::detail {

std::string despaced(const char* text, size_t length) {
    std::string s(text, length);
    return std::string(s.c_str(), static_cast<size_t>(STRDESPACE(s.data())));
}

bool split_filter_entry(const char* entry, std::string& description, std::string& pattern) {
    const char* open = std::strchr(entry, '(');
    description = despaced(entry, open ? static_cast<size_t>(open - entry) : std::strlen(entry));
    pattern.clear();
    if (!open) return false;
    const char* start = open + 1;
    const char* close = std::strchr(start, ')');
    pattern = despaced(start, close ? static_cast<size_t>(close - start) : std::strlen(start));
    return true;
}

}  // namespace vtl::support::detail

namespace {

using namespace vtl::support;
using namespace vtl::support::detail;

void copy_out(LPSTR out, const std::string& text) {
    if (out) lstrcpyn(out, text.c_str(), kMaxPath + 1);
}

}  // namespace

WINEXPORT BOOL WINAPI FTYPES_PARSE(HANDLE list, LPCSTR filter) {
    if (!filter) return FALSE;
    MSTR_CLEAR(list);
    FilterPairs pairs(filter);
    for (FilterPair pair; pairs.next(pair);) {
        // The description's own bracket part gives way to the pattern.
        std::string description, ignored;
        split_filter_entry(pair.description, description, ignored);
        // Sized by what it holds: an entry typed by the user may be long.
        std::string entry = description + " (" + pair.pattern + ")";
        MSTR_ADD(list, entry.c_str());
    }
    return TRUE;
}

WINEXPORT BOOL WINAPI FTYPES_PARSETYPE(LPCSTR entry, LPSTR description, LPSTR pattern) {
    std::string d, p;
    BOOL has_pattern = split_filter_entry(entry ? entry : "", d, p);
    copy_out(description, d);
    copy_out(pattern, p);
    return has_pattern;
}

WINEXPORT LPSTR WINAPI FTYPES_TOOFN(HANDLE list, BOOL keep) {
    // The pairs are put together first, so that the block is sized by what
    // is written.
    std::string pairs;
    for (LPSTR item = MSTR_FIRST(list); item; item = MSTR_NEXT(item)) {
        std::string d, p;
        // An entry without a pattern gives no pair; one without a
        // description is described by its pattern, since an empty
        // description would end the filter there.
        if (!split_filter_entry(item, d, p) || p.empty()) continue;
        pairs += d.empty() && !keep ? p : d;
        if (keep) pairs += " (" + p + ")";
        pairs += '\0';
        pairs += p;
        pairs += '\0';
    }
    // The zero fill gives the terminating empty text.
    auto* filter = static_cast<LPSTR>(pool_alloc(static_cast<DWORD>(pairs.size() + 1)));
    if (filter) std::memcpy(filter, pairs.data(), pairs.size());
    return filter;
}
