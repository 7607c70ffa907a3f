// vtlrc's core, as a library so that tests can run it in-process.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace vtl::rc {

struct CompileOptions {
    std::vector<std::string> include_dirs;
    std::vector<std::string> defines;  // "NAME" or "NAME=VALUE"
};

struct CompileResult {
    std::vector<std::uint8_t> blob;
    std::vector<std::string> dependencies;  // absolute paths: the script, headers, data files
};

// Compiles a script; throws CompileError for the first error.
CompileResult compile_file(const std::string& script, const CompileOptions& options);

// The C++ source that embeds a blob under symbol (and symbol + "Size").
std::string generate_source(const std::vector<std::uint8_t>& blob, const std::string& symbol, const std::string& script);

// A Make rule "target: dependencies..." with spaces and '$' escaped.
std::string generate_depfile(const std::string& target, const std::vector<std::string>& dependencies);

// The command line: vtlrc [-I dir]... [-D NAME[=VALUE]]... [-s symbol]
// [-d depfile] -o out.cpp script.rc. Messages go to err. Returns the exit
// status: 0, 1 for a bad script (nothing is written), 2 for bad usage.
int run_vtlrc(const std::vector<std::string>& args, std::ostream& err);

}  // namespace vtl::rc
