// Splitting a typed directory path into the steps Make Directory takes.
#include "core/directory_path.h"

#include <cctype>

namespace vtl::core {

DirectoryWalk plan_directory_walk(const std::string& path) {
    DirectoryWalk walk;
    walk.wildcards = path.find_first_of("*?") != std::string::npos;
    std::size_t at = 0;
    if (path.size() >= 2 && path[1] == ':') {
        walk.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        at = 2;
    }
    if (at < path.size() && (path[at] == '\\' || path[at] == '/')) walk.fromRoot = true;
    std::string part;
    for (; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '\\' || path[at] == '/') {
            if (!part.empty()) walk.components.push_back(part);
            part.clear();
        } else {
            part += path[at];
        }
    }
    return walk;
}

}  // namespace vtl::core
