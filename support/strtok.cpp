// The re-entrant tokenizer: every single delimiter ends a token.
#include <cstring>

#include "support/strings.h"

WINEXPORT LPSTR WINAPI STRTOK(LPSTR text, LPCSTR delimiters, LPSTR* next) {
    if (!next) return nullptr;
    LPSTR start = text;
    if (!start) {
        if (!*next) return nullptr;
        start = *next + 1;
    }
    LPSTR end = delimiters ? std::strpbrk(start, delimiters) : nullptr;
    if (end) *end = '\0';
    *next = end;
    return start;
}
