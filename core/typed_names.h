// The names a user typed into the file-name field, split as the dialog
// reads them.
#pragma once

#include <string>
#include <vector>

namespace vtl::core {

// Splits typed text into names: leading blanks are skipped; a name that
// starts with a double quote runs to the next one (or to the end of the
// text when there is none); otherwise a blank ends a name in a
// multiple-selection dialog, while in a single-selection dialog the rest
// of the text is one name, blanks and all. Each name is trimmed at both
// ends and its slashes become backslashes; empty names are dropped.
std::vector<std::string> split_typed_names(const char* text, bool multiple);

// Whether a typed name is cut to its file part once resolved: only a name
// with neither a backslash nor a colon ("a:letter" keeps its drive and
// directory).
bool keeps_only_file_part(const std::string& typed);

}  // namespace vtl::core
