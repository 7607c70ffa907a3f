/*
 * Splits a command line into a program name and a tail, and a tail into separate arguments. Spaces
 * and tabs separate words, and double quotes hold blanks together.
 */
#include "kernel/command_line.h"

namespace vtl::host {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

size_t skip_blanks(const std::string& s, size_t i) {
    while (i < s.size() && is_blank(s[i])) ++i;
    return i;
}

}  // namespace

bool split_command_line(const std::string& line, CommandLine& out) {
    out = CommandLine{};
    size_t i = skip_blanks(line, 0);
    if (i < line.size() && line[i] == '"') {
        size_t close = line.find('"', i + 1);
        // Without a closing quote, the program name runs to the end of the line and the tail is
        // empty.
        size_t end = close == std::string::npos ? line.size() : close;
        out.program = line.substr(i + 1, end - i - 1);
        i = close == std::string::npos ? line.size() : close + 1;
    } else {
        size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        out.program = line.substr(start, i - start);
    }
    // Quotes in the tail are kept, since split_arguments() needs them for grouping.
    out.tail = line.substr(skip_blanks(line, i));
    return !out.program.empty();
}

std::vector<std::string> split_arguments(const std::string& tail) {
    std::vector<std::string> args;
    size_t i = skip_blanks(tail, 0);
    while (i < tail.size()) {
        std::string arg;
        bool quoted = false;
        for (; i < tail.size() && (quoted || !is_blank(tail[i])); ++i) {
            // A quote toggles grouping anywhere in a word and is dropped: a"b c"d gives ab cd, and
            // "" gives an empty argument.
            if (tail[i] == '"') {
                quoted = !quoted;
            } else {
                arg.push_back(tail[i]);
            }
        }
        args.push_back(arg);
        i = skip_blanks(tail, i);
    }
    return args;
}

}  // namespace vtl::host
