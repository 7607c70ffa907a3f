/*
 * Locates and reads the files a script names. A search takes the first directory that holds a
 * regular file of that name, and an absolute name skips the directories. A missing or unreadable
 * file is reported by an empty result or false, and the message is left to the caller.
 */
#include "file_search.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace vtl::rc {

std::optional<std::string> find_file(const std::string& name, const std::vector<std::string>& dirs) {
    std::string host = name;
    for (auto& c : host)
        if (c == '\\') c = '/';
    std::error_code ec;
    fs::path p(host);
    if (p.is_absolute()) {
        if (fs::is_regular_file(p, ec)) return p.lexically_normal().string();
        return std::nullopt;
    }
    for (const auto& dir : dirs) {
        // An empty directory entry stands for the current directory.
        fs::path candidate = (dir.empty() ? fs::path(".") : fs::path(dir)) / p;
        if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    }
    return std::nullopt;
}

bool read_file(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    // Set only on success, so a failed read leaves the caller's string as it was.
    content = s.str();
    return true;
}

// "res/main.rc" gives "res" and "main.rc" gives ".", so the result can always be used as a search
// directory.
std::string directory_of(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string absolute_path(const std::string& path) {
    std::error_code ec;
    fs::path abs = fs::absolute(path, ec);
    // Only the spelling is tidied: /a/../b.h becomes /b.h without a look at links on disk. If no
    // absolute form can be had, the given path is used.
    return (ec ? fs::path(path) : abs).lexically_normal().string();
}

}  // namespace vtl::rc
