/*
 * Writes script text into a temporary directory, compiles it and returns the result or the text of
 * the error thrown. Every compilation overwrites the same test.rc.
 */
#include "harness/machine_fixture.h"
#include "rc_support.h"

#include <fstream>

#include "diagnostics.h"

namespace vtl::test {

std::string RcWorkspace::write(const std::string& name, const std::string& content) const {
    std::filesystem::path p = dir_.path() / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
}

rc::CompileResult RcWorkspace::compile(const std::string& text, rc::CompileOptions options) const {
    // The options are a copy, so the caller's list stays as it was. Directories given by the test
    // come first.
    options.include_dirs.push_back(VTL_SOURCE_DIR "/platform/include");
    return rc::compile_file(write("test.rc", text), options);
}

std::string RcWorkspace::error_of(const std::string& text, rc::CompileOptions options) const {
    try {
        compile(text, options);
    } catch (const rc::CompileError& e) {
        return e.what();
    }
    ADD_FAILURE() << "the script compiled:\n" << text;
    return "";
}

}  // namespace vtl::test
