// Splits a source file into logical lines: backslash-newline joins lines,
// comments become a single space, and every character keeps the physical
// line it came from so that messages point at the right line.
#pragma once

#include <string>
#include <vector>

#include "diagnostics.h"

namespace vtl::rc {

struct LogicalLine {
    std::string text;
    std::vector<int> lines;  // physical line of each character of text
    int first_line() const { return lines.empty() ? 0 : lines.front(); }
};

// file names the file in messages (an unterminated block comment is an
// error).
std::vector<LogicalLine> split_logical_lines(const std::string& content, const Location& file);

}  // namespace vtl::rc
