// Filter strings: reading pairs and finding the pair of an extension.
#include <algorithm>
#include <cstring>
#include <string>

#include "support/detail/filter_pairs.h"
#include "support/filenames.h"
#include "support/memory.h"

using namespace vtl::support;
using namespace vtl::support::detail;

namespace {

// Reads a filter string one pair at a time through FilterPairs and stops at the wanted pair. Both
// lookups count pairs from 0, so the index FTYPES_FIND returns can go straight to
// FTYPES_GETFILTER.
constexpr size_t kMaxPattern = 999;

// Whether one of the ";"-separated patterns has the extension.
bool pattern_has_extension(const char* patterns, LPCSTR extension) {
    // A list longer than kMaxPattern is cut there, so extensions after the cut are not found.
    std::string copy(patterns, std::min(std::strlen(patterns), kMaxPattern));
    AnsiLower(copy.data());
    // "*.txt;*.doc" is read from 0 and from 6; then start is 12, past the size of 11, and the loop
    // ends. Empty parts are skipped.
    for (size_t start = 0; start <= copy.size();) {
        size_t end = copy.find(';', start);
        if (end == std::string::npos) end = copy.size();
        if (end > start) {
            char ext[kMaxPath + 1];
            FILEINFO_GETTYPE(ext, copy.substr(start, end - start).c_str());
            if (lstrcmpi(ext, extension) == 0) return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

WINEXPORT BOOL WINAPI FTYPES_GETFILTER(LPCSTR filter, int index, LPSTR description, LPSTR pattern) {
    if (!filter || index < 0) return FALSE;
    FilterPairs pairs(filter);
    FilterPair pair;
    // Index 2 takes three reads. Running out of pairs returns FALSE with both buffers untouched.
    for (int i = 0; i <= index; ++i)
        if (!pairs.next(pair)) return FALSE;
    if (description) lstrcpyn(description, pair.description, kMaxPath + 1);
    if (pattern) lstrcpyn(pattern, pair.pattern, kMaxPath + 1);
    return TRUE;
}

WINEXPORT int WINAPI FTYPES_FIND(LPCSTR filter, LPCSTR extension) {
    if (!filter || !extension) return -1;
    FilterPairs pairs(filter);
    int index = 0;
    for (FilterPair pair; pairs.next(pair); ++index)
        if (pattern_has_extension(pair.pattern, extension)) return index;
    return -1;
}

WINEXPORT void WINAPI FTYPES_DESTROY(LPSTR filter) { pool_free(filter); }

WINEXPORT BOOL WINAPI FTYPES_FROMCTRL(HWND /*control*/) { return FALSE; }
