// Resource scripts written into a temporary directory and compiled with
// vtlrc's core.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler.h"
#include "harness/temp_dir.h"
#include "platform/win.h"

namespace vtl::test {

class RcWorkspace {
public:
    // Writes a file (creating directories) and returns its path.
    std::string write(const std::string& name, const std::string& content) const;
    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
    // Compiles text as test.rc; the platform's public headers are on the
    // include path.
    rc::CompileResult compile(const std::string& text, rc::CompileOptions options = {}) const;
    // The message of the error compiling text as test.rc must give, or a
    // test failure and "" when it compiles.
    std::string error_of(const std::string& text, rc::CompileOptions options = {}) const;

private:
    TempDir dir_;
};

inline std::vector<std::uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

inline std::vector<std::uint8_t> bytes(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

}  // namespace vtl::test
