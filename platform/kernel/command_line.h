// Command lines as WinExec takes them apart: the program, then the rest.
#pragma once

#include <string>
#include <vector>

namespace vtl::platform {

struct CommandLine {
    std::string program;  // without quotes
    std::string tail;     // the arguments as written, leading blanks removed
};

// Blanks and tabs separate the program from its arguments. A program that
// starts with a double quote runs to the closing quote (or the end), so
// that a name with blanks stays one; the arguments are passed on as
// written, quotes included. False when the line names no program.
bool split_command_line(const std::string& line, CommandLine& out);

// Splits arguments at blanks and tabs; a double-quoted part (which may
// contain blanks) belongs to the argument around it, without its quotes.
std::vector<std::string> split_arguments(const std::string& tail);

}  // namespace vtl::platform
