// The preprocessor of resource scripts: #include, object-like #define and
// #undef, conditionals, #error and #pragma once. Its output is the script's
// tokens with every macro expanded. Header files (names ending in ".h")
// contribute only their preprocessor lines, as C declarations mean nothing
// to a resource script.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "source_text.h"
#include "token.h"

namespace vtl::rc {

class Preprocessor {
public:
    explicit Preprocessor(std::vector<std::string> include_dirs);

    // A -D definition: "NAME" (value 1) or "NAME=VALUE".
    void define_from_command_line(const std::string& definition);
    // Reads the script and everything it includes; throws CompileError.
    std::vector<Token> run(const std::string& path);
    // Every file read, the script first, each once.
    const std::vector<std::string>& files_read() const { return files_read_; }

private:
    struct Macro {
        std::vector<Token> body;
        bool function_like = false;
    };
    struct Conditional {
        bool parent_active;
        bool taken;    // a branch of this #if was taken
        bool active;   // the current branch is taken
        bool seen_else;
        Location where;
    };

    void process_file(const std::string& path, const Location& included_from, int depth);
    void process_directive(const LogicalLine& line, size_t hash, const std::shared_ptr<const std::string>& file,
                           bool header, int depth);
    void include(const LogicalLine& line, size_t pos, const Location& where, bool from_header, int depth);
    void define(const std::vector<Token>& tokens, const Location& where);
    bool condition(std::vector<Token> tokens, const Location& where);
    void expand(const std::vector<Token>& in, std::vector<Token>& out, int depth = 0);
    bool active() const { return conditionals_.empty() || conditionals_.back().active; }

    std::vector<std::string> include_dirs_;
    std::map<std::string, Macro> macros_;
    std::set<std::string> expanding_;
    std::vector<Conditional> conditionals_;
    std::set<std::string> once_files_;
    std::vector<std::string> files_read_;
    std::vector<Token> out_;
};

}  // namespace vtl::rc
