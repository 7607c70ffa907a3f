// White space: tab, line feed, carriage return and space, and nothing else.
#include <cstring>

#include "support/strings.h"

namespace {
bool is_white(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
}

// Without any white space the result is text itself, the same as when the first character is
// white.
WINEXPORT LPSTR WINAPI _FSTRFIRSTSPACE(LPSTR text) {
    if (!text) return text;
    for (LPSTR p = text; *p; ++p)
        if (is_white(*p)) return p;
    return text;
}

// The terminator is not white, so an all-white text yields a pointer to its end.
WINEXPORT LPSTR WINAPI _FSTRFIRSTNONSPACE(LPSTR text) {
    if (!text) return text;
    while (is_white(*text)) ++text;
    return text;
}

WINEXPORT LPSTR WINAPI _FSTRLASTCHR(LPSTR text) {
    if (!text || !*text) return text;
    return text + std::strlen(text) - 1;
}

WINEXPORT LPSTR WINAPI _FSTRSTRIP(LPSTR text) {
    if (!text) return text;
    // The test for length > 0 keeps an all-white text from being read before its start.
    size_t length = std::strlen(text);
    while (length > 0 && is_white(text[length - 1])) --length;
    text[length] = '\0';
    return text;
}

WINEXPORT int WINAPI STRDESPACE(LPSTR text) {
    if (!text) return 0;
    LPSTR first = _FSTRFIRSTNONSPACE(text);
    // The ranges overlap, hence memmove; the + 1 carries the terminator along. "  a b " ends as "a
    // b" and returns 3.
    if (first != text) std::memmove(text, first, std::strlen(first) + 1);
    return static_cast<int>(std::strlen(_FSTRSTRIP(text)));
}
