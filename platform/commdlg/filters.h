// The filters of a file dialog: lpstrFilter's pairs of description and
// pattern, the custom filter, and pattern lists ("*.txt;*.doc").
#pragma once

#include <string>
#include <vector>

#include "platform/commdlg.h"

namespace vtl::platform::commdlg {

struct Filter {
    std::string description;
    std::string pattern;  // one pattern or several separated by ";"
    bool custom = false;  // lpstrCustomFilter's pair
};

// The pairs of a filter list ("Text\0*.txt\0All\0*.*\0\0"). A description
// without its pattern ends the list.
std::vector<Filter> parse_filter_list(const char* list);

// The entries of the file-type combo: the custom filter first when it has
// a pattern, then lpstrFilter's pairs.
std::vector<Filter> dialog_filters(const OPENFILENAME& ofn);

// The entry nFilterIndex chooses: 1-based among lpstrFilter's pairs, 0 for
// the custom filter (or the first entry when there is none); an index out
// of range chooses lpstrFilter's first pair.
size_t initial_filter(const std::vector<Filter>& filters, DWORD filter_index);
// nFilterIndex for an entry (0 for the custom filter).
DWORD filter_index_of(const std::vector<Filter>& filters, size_t entry);

// The patterns of a list, blanks around them removed, empty ones dropped.
std::vector<std::string> split_patterns(const std::string& list);

// Whether a text holds a wildcard.
bool has_wildcard(const std::string& text);

// Puts a typed pattern into lpstrCustomFilter after its description, when
// the buffer has room.
void store_custom_pattern(OPENFILENAME& ofn, const std::string& pattern);

}  // namespace vtl::platform::commdlg
