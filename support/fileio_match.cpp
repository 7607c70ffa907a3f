// Name patterns of DOS: FILE_MATCH.
#include <cstring>

#include "support/fileio.h"

namespace {

// One part (base name or extension) against one part of a pattern.
bool part_fits(const char* name, size_t name_length, const char* pattern, size_t pattern_length) {
    size_t i = 0;
    for (; i < pattern_length; ++i) {
        char p = pattern[i];
        if (p == '*') return true;
        if (i == name_length) break;
        if (p != '?' && AnsiUpperChar(p) != AnsiUpperChar(name[i])) return false;
    }
    if (i == pattern_length) return i == name_length;
    // The name ended first: the rest of the pattern must be wildcards.
    for (; i < pattern_length; ++i)
        if (pattern[i] != '?' && pattern[i] != '*') return false;
    return true;
}

bool pattern_fits(const char* name, const char* pattern) {
    // The name's extension follows its last dot (a short name has only
    // one), the pattern's its first.
    const char* name_dot = std::strrchr(name, '.');
    const char* pattern_dot = std::strchr(pattern, '.');
    size_t name_base = name_dot ? static_cast<size_t>(name_dot - name) : std::strlen(name);
    size_t pattern_base = pattern_dot ? static_cast<size_t>(pattern_dot - pattern) : std::strlen(pattern);
    const char* name_ext = name_dot ? name_dot + 1 : "";
    const char* pattern_ext = pattern_dot ? pattern_dot + 1 : "";
    return part_fits(name, name_base, pattern, pattern_base) &&
           part_fits(name_ext, std::strlen(name_ext), pattern_ext, std::strlen(pattern_ext));
}

}  // namespace

WINEXPORT BOOL WINAPI FILE_MATCH(LPCSTR name, LPCSTR patterns) {
    if (!patterns) return TRUE;
    if (!name) return FALSE;
    const char* cut = std::strrchr(name, '\\');
    if (!cut) cut = std::strrchr(name, '/');
    if (cut) name = cut + 1;
    for (const char* p = patterns; *p; p += std::strlen(p) + 1)
        if (pattern_fits(name, p)) return TRUE;
    return FALSE;
}
