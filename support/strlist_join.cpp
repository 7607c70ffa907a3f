// Lists made from texts and texts made from lists; copying and appending
// lists.
#include <cstring>
#include <string>

#include "support/detail/strlist_impl.h"
#include "support/strlist.h"

using namespace vtl::support::detail;

// Splits a text into a new list, joins a list into one text, and copies or appends whole lists.
// Splitting and appending both go through append_item, so the resulting items own copies of their
// texts. MSTR_COPY is a clear followed by MSTR_CAT, and MSTR_BUILD called without a buffer tells
// how large one should be.
WINEXPORT HANDLE WINAPI MSTR_PARSE(LPCSTR text, LPCSTR delimiters) {
    HANDLE handle = MSTR_CREATE(nullptr);
    ListHeader* list = list_of(handle);
    if (!list || !text) return handle;
    const char* set = delimiters ? delimiters : "";
    std::string token;
    for (const char* p = text;;) {
        // A whole run of delimiters is skipped, so no empty items arise: ",a,,b" split at ","
        // gives "a" and "b".
        p += std::strspn(p, set);
        if (!*p) break;
        size_t n = std::strcspn(p, set);
        token.assign(p, n);
        append_item(list, token.c_str());
        p += n;
    }
    return handle;
}

WINEXPORT WORD WINAPI MSTR_BUILD(HANDLE handle, LPSTR out, WORD size, LPCSTR separator) {
    ListHeader* list = list_of(handle);
    if (!separator) separator = "";
    WORD separator_length = static_cast<WORD>(std::strlen(separator));
    if (!out) {
        int count = list ? list->count : 0;
        // One separator is counted for each item, matching the check in the loop below. "ab" and
        // "cde" with ", " give 2 * 2 + 5 + 1 = 10, though the joined text takes only 8 bytes.
        return static_cast<WORD>(separator_length * count + (MSTR_GETTOTALSIZE(handle) & 0xFFFF) + 1);
    }
    if (size == 0) return 0;
    out[0] = '\0';
    WORD length = 0;
    for (ItemHeader* item = list ? list->first : nullptr; item; item = item->next) {
        LPSTR text = text_of(item);
        size_t text_length = std::strlen(text);
        // The separator is counted for the first text too.
        if (separator_length + text_length + length >= size) break;
        // This tests the length so far, not the position, so empty texts at the start bring no
        // separator: "" and "a" give "a".
        if (length) {
            std::memcpy(out + length, separator, separator_length);
            length = static_cast<WORD>(length + separator_length);
        }
        // The terminator is copied each time, so the output is a finished string wherever the loop
        // stops.
        std::memcpy(out + length, text, text_length + 1);
        length = static_cast<WORD>(length + text_length);
    }
    return length;
}

WINEXPORT BOOL WINAPI MSTR_COPY(HANDLE dest, HANDLE src) {
    ListHeader* to = list_of(dest);
    // A list copied onto itself stays as it is.
    if (!to || dest == src) return TRUE;
    // If src names no list, dest is left empty and the result is still TRUE.
    clear_list(to);
    return MSTR_CAT(dest, src);
}

WINEXPORT BOOL WINAPI MSTR_CAT(HANDLE dest, HANDLE src) {
    ListHeader* to = list_of(dest);
    ListHeader* from = list_of(src);
    if (!to || !from) return TRUE;
    // Counted first, so that a list appended to itself is doubled once.
    int n = from->count;
    for (ItemHeader* item = from->first; item && n-- > 0; item = item->next) append_item(to, text_of(item));
    return TRUE;
}
