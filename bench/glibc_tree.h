// The real tree of text files the benchmarks share: the sources of
// Debian's glibc-source package, unpacked under a directory. The package
// (and the peers the benchmarks compare with) comes from
// ./scripts/deps.sh --bench when missing.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vtl::bench {

inline bool unpack_glibc_tree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    auto tarball = [] {
        std::error_code ec;
        for (auto& e : fs::directory_iterator("/usr/src/glibc", ec))
            if (e.path().filename().string().rfind("glibc-", 0) == 0 && e.path().extension() == ".xz") return e.path();
        return fs::path();
    };
    fs::path source = tarball();
    if (source.empty()) {
        std::string deps = std::string(VTL_SOURCE_DIR) + "/scripts/deps.sh --bench";
        if (std::system(deps.c_str()) != 0) return false;
        source = tarball();
        if (source.empty()) return false;
    }
    fs::create_directories(root);
    std::string unpack = "tar -xJf '" + source.string() + "' -C '" + root.string() + "'";
    return std::system(unpack.c_str()) == 0;
}

}  // namespace vtl::bench
