// The text search of the file finder: which lines of a file's contents
// hold one of the search texts. Each text is tried on every line (the
// line cut at a NUL byte, without its line end), so a short text is found
// beside a longer one and a last line without a line feed is examined; a
// line is listed once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/found_list.h"

namespace vtl::core {

class LineSearch {
public:
    // Empty texts are dropped; without caseSensitive the texts and the
    // contents are compared in upper case (code page 1252).
    LineSearch(const std::vector<std::string>& texts, bool caseSensitive);
    bool empty() const { return texts_.empty(); }
    // The matching lines of contents, numbered from 1, each reduced as
    // reduce_line does. keepGoing, when given, is asked every interval
    // lines; false stops the search with what was found so far.
    std::vector<FoundLine> search(std::string_view contents, const std::function<bool(DWORD line)>& keepGoing = nullptr,
                                  DWORD interval = 1000) const;

private:
    std::vector<std::string> texts_;
    bool caseSensitive_;
    unsigned char upper_[256];
};

}  // namespace vtl::core
