// vtlhc: compiles a help source into a .HLP file.
//
//   vtlhc -o OUTPUT.HLP SOURCE.hlpsrc
//
// The source is UTF-8 or code page 1252; the help file holds 1252 text.
// Errors are reported as "file:line: message" and no output is written.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "charset.h"
#include "shell/help_format.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: vtlhc -o OUTPUT.HLP SOURCE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output, source;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (source.empty() && !a.empty() && a[0] != '-') {
            source = a;
        } else {
            return usage();
        }
    }
    if (output.empty() || source.empty()) return usage();
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the file\n", source.c_str());
        return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text, error;
    if (!vtl::rc::to_ansi(bytes, text, error)) {
        std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str());
        return 1;
    }
    vtl::platform::help::HelpFile file;
    std::vector<vtl::platform::help::Diagnostic> errors;
    if (!vtl::platform::help::parse_source(text, file, errors)) {
        for (auto& e : errors) std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), e.line, e.message.c_str());
        return 1;
    }
    auto compiled = vtl::platform::help::encode(file);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(compiled.data()), static_cast<std::streamsize>(compiled.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write the file\n", output.c_str());
        return 1;
    }
    return 0;
}
