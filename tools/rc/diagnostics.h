// Locations in a resource script and the error that stops a compilation.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace vtl::rc {

struct Location {
    std::shared_ptr<const std::string> file;
    int line = 0;

    // "file:line", or the file alone for errors about a whole file.
    std::string describe() const {
        std::string name = file ? *file : std::string("vtlrc");
        return line > 0 ? name + ":" + std::to_string(line) : name;
    }
};

// Thrown for the first error in a script; what() is the whole message,
// "file:line: error: text".
class CompileError : public std::runtime_error {
public:
    CompileError(const Location& where, const std::string& text)
        : std::runtime_error(where.describe() + ": error: " + text), where_(where), text_(text) {}

    const Location& where() const { return where_; }
    const std::string& text() const { return text_; }

private:
    Location where_;
    std::string text_;
};

[[noreturn]] inline void fail(const Location& where, const std::string& text) { throw CompileError(where, text); }

}  // namespace vtl::rc
