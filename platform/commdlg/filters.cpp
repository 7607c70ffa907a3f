// Filter lists as OPENFILENAME carries them.
#include "commdlg/filters.h"
#include "kernel/ansi_text.h"

#include <cstring>

namespace vtl::platform::commdlg {
// Turns the caller's filter memory into a vector of entries, maps nFilterIndex to a position in
// that vector and back, and writes a typed pattern into the custom buffer. dialog_filters puts the
// custom pair at the front, and both index functions rely on that place when they shift by one.
// split_patterns cuts one entry's pattern text at its semicolons, and dialog_filters uses it to
// leave out a custom pair that holds no real pattern.
std::vector<Filter> parse_filter_list(const char* list) {
    std::vector<Filter> out;
    if (!list) return out;
    const char* p = list;
    while (*p) {
        Filter f;
        f.description = p;
        p += f.description.size() + 1;
        if (!*p) break;
        f.pattern = p;
        p += f.pattern.size() + 1;
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<Filter> dialog_filters(const OPENFILENAME& ofn) {
    std::vector<Filter> out;
    if (ofn.lpstrCustomFilter && ofn.nMaxCustFilter > 0) {
        const char* description = ofn.lpstrCustomFilter;
        size_t length = strnlen(description, ofn.nMaxCustFilter);
        // At least one byte must remain after the description's terminator. An unterminated
        // description gives a length of nMaxCustFilter and is turned away here, so the pattern is
        // never read past the buffer.
        if (length + 1 < ofn.nMaxCustFilter) {
            const char* pattern = description + length + 1;
            size_t pattern_length = strnlen(pattern, ofn.nMaxCustFilter - length - 1);
            if (pattern_length > 0 && !split_patterns(std::string(pattern, pattern_length)).empty())
                out.push_back(Filter{std::string(description, length), std::string(pattern, pattern_length), true});
        }
    }
    for (auto& f : parse_filter_list(ofn.lpstrFilter)) out.push_back(std::move(f));
    return out;
}

size_t initial_filter(const std::vector<Filter>& filters, DWORD filter_index) {
    bool has_custom = !filters.empty() && filters.front().custom;
    if (filter_index == 0) return 0;
    // With a custom entry and two pairs, index 2 gives entry 2; index 3 gives entry 3, which is
    // out of range and falls back to entry 1. The remainder turns that fallback into 0 when the
    // custom entry is the only one.
    size_t entry = filter_index - 1 + (has_custom ? 1 : 0);
    return entry < filters.size() ? entry : (has_custom ? 1 % filters.size() : 0);
}

DWORD filter_index_of(const std::vector<Filter>& filters, size_t entry) {
    // The range test comes first, so front() below is never reached with an empty vector.
    if (entry >= filters.size() || filters[entry].custom) return 0;
    bool has_custom = filters.front().custom;
    return static_cast<DWORD>(entry + 1 - (has_custom ? 1 : 0));
}

std::vector<std::string> split_patterns(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    // An end at list.size() makes the next start one larger, which ends the loop. "*.txt; *.doc;"
    // gives two patterns, as the empty last piece is dropped.
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        std::string p = text::trim(list.substr(start, end - start));
        if (!p.empty()) out.push_back(p);
        start = end + 1;
    }
    return out;
}

bool has_wildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

void store_custom_pattern(OPENFILENAME& ofn, const std::string& pattern) {
    if (!ofn.lpstrCustomFilter || ofn.nMaxCustFilter == 0) return;
    size_t description = strnlen(ofn.lpstrCustomFilter, ofn.nMaxCustFilter);
    // The description, its terminator, the pattern and the two terminators.
    if (description + pattern.size() + 3 > ofn.nMaxCustFilter) return;
    char* at = ofn.lpstrCustomFilter + description + 1;
    std::memcpy(at, pattern.c_str(), pattern.size() + 1);
    // The copy above brought the pattern's own terminator; this second one ends the list. "Mine"
    // with "*.c" takes 4 + 1 + 3 + 2 = 10 bytes.
    at[pattern.size() + 1] = '\0';
}

}  // namespace vtl::platform::commdlg
