// Finding and reading the files a script names (includes, bitmaps, icons).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vtl::rc {

// name may use DOS backslashes. Relative names are tried in each directory
// in turn; the result is the path as found (lexically normal).
std::optional<std::string> find_file(const std::string& name, const std::vector<std::string>& dirs);

bool read_file(const std::string& path, std::string& content);

std::string directory_of(const std::string& path);

// The absolute form of a path, for dependency lists.
std::string absolute_path(const std::string& path);

}  // namespace vtl::rc
