// The rewrite of the line replace: a file's bytes with some of its lines
// replaced by edited texts, optionally leaving each old line behind in a
// comment block. Every line that is not replaced keeps its own bytes and
// line end; a replaced line takes the old line's line end, so a last line
// without one stays without one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/found_list.h"

namespace vtl::core {

struct RewriteOptions {
    bool comment = false;
    bool singleLine = false;
    std::string startMark;
    std::string endMark;
    std::string date;  // empty: no date line
    std::vector<std::string> commentLines;
    DWORD now = 0;  // seconds since 1970, for the begin mark
};

// Builds the new contents into out. False when the edited lines are out
// of sequence: a number of 0, not above the one before, or past the last
// line of the file.
//
// An edited text equal to the old line reduced as the search keeps it
// (reduce_line) leaves the line as it was. An empty one removes the line.
// An edited text without leading white space of its own takes the old
// line's indentation.
bool rewrite_lines(std::string_view contents, const std::vector<FoundLine>& edits, const RewriteOptions& options,
                   std::string& out);

}  // namespace vtl::core
