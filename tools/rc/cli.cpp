// The vtlrc command line.
#include <cctype>
#include <filesystem>
#include <fstream>

#include "compiler.h"
#include "diagnostics.h"
#include "file_search.h"

namespace vtl::rc {

namespace {

// What the command line yields. Only symbol has a default; output and script must be given, and an
// empty depfile means that none is written.
struct Arguments {
    CompileOptions options;
    std::string symbol = "ModuleResources";
    std::string depfile;
    std::string output;
    std::string script;
};

// The symbol becomes a name in the generated C++ source, so a qualified one such as a::b is
// refused. The casts keep bytes above 0x7F from reaching the ctype functions as negative values.
bool is_identifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Options take their value attached (-Idir) or as the next argument.
bool parse_arguments(const std::vector<std::string>& args, Arguments& a, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" fails the length test and is reported as an unknown option. The letters here
        // must match the cases of the switch below.
        if (arg.size() >= 2 && arg[0] == '-' && std::string("IDsdo").find(arg[1]) != std::string::npos) {
            std::string value;
            if (arg.size() > 2) {
                value = arg.substr(2);
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, so "-o -d" names an output
                // called "-d".
                value = args[++i];
            } else {
                error = "option " + arg + " needs a value";
                return false;
            }
            switch (arg[1]) {
            // Repeated -I and -D add up in the order given; for the other options the last one
            // wins.
            case 'I': a.options.include_dirs.push_back(value); break;
            case 'D': a.options.defines.push_back(value); break;
            case 's': a.symbol = value; break;
            case 'd': a.depfile = value; break;
            case 'o': a.output = value; break;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (a.script.empty()) {
            a.script = arg;
        } else {
            error = "more than one script given";
            return false;
        }
    }
    if (a.script.empty() || a.output.empty()) {
        error = "usage: vtlrc [-I dir]... [-D NAME[=VALUE]]... [-s symbol] [-d depfile] -o out.cpp script.rc";
        return false;
    }
    if (!is_identifier(a.symbol)) {
        error = "symbol '" + a.symbol + "' is not a C identifier";
        return false;
    }
    return true;
}

// Writes next to the target and renames, so that a failed run leaves no
// half-written file behind.
bool write_file(const std::string& path, const std::string& content, std::string& error) {
    std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename, which some systems refuse for an
        // open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out.flush()) {
            error = "cannot write '" + path + "'";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace

// Works in three stages: arguments, compilation in memory, then writing. Compile errors already
// carry their location, so they are printed without the vtlrc prefix.
int run_vtlrc(const std::vector<std::string>& args, std::ostream& err) {
    Arguments a;
    std::string error;
    if (!parse_arguments(args, a, error)) {
        err << "vtlrc: error: " << error << "\n";
        return 2;
    }
    CompileResult result;
    try {
        result = compile_file(a.script, a.options);
    } catch (const CompileError& e) {
        err << e.what() << "\n";
        // A stale output would hide the error from the next build.
        std::error_code ec;
        // The error code is ignored because there may be no earlier output to remove.
        std::filesystem::remove(a.output, ec);
        return 1;
    }
    // The depfile is tried only after the output has been written.
    if (!write_file(a.output, generate_source(result.blob, a.symbol, a.script), error) ||
        (!a.depfile.empty() && !write_file(a.depfile, generate_depfile(a.output, result.dependencies), error))) {
        err << "vtlrc: error: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace vtl::rc
