/*
 * Turns a script into a blob: the preprocessor yields tokens, the parser fills a ResourceSet from
 * them, and the set is then laid out as bytes.
 */
#include "compiler.h"

#include "diagnostics.h"
#include "file_search.h"
#include "parser.h"
#include "preprocessor.h"

namespace vtl::rc {

CompileResult compile_file(const std::string& script, const CompileOptions& options) {
    Preprocessor pre(options.include_dirs);
    for (const auto& d : options.defines) pre.define_from_command_line(d);
    std::vector<Token> tokens = pre.run(script);

    CompileResult result;
    // Assigned before the parser runs, because its FileSearch points at this list and a later
    // assignment would drop entries added there.
    result.dependencies = pre.files_read();
    ResourceSet resources;
    ScriptParser parser(tokens, resources, FileSearch{directory_of(script), options.include_dirs, &result.dependencies});
    parser.run();
    result.blob = resources.blob(tokens.back().where);
    return result;
}

}  // namespace vtl::rc
