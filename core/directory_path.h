// A directory path as Make Directory walks it: an optional drive, whether
// it starts at the root, and its components.
#pragma once

#include <string>
#include <vector>

namespace vtl::core {

struct DirectoryWalk {
    char drive = 0;      // the drive letter given, upper case; 0 for the current drive
    bool fromRoot = false;
    std::vector<std::string> components;  // empty ones ("A\\\\B", a trailing "\\") skipped
    bool wildcards = false;               // a "*" or "?" somewhere: nothing is to be made
};

// "\" and "/" both separate components.
DirectoryWalk plan_directory_walk(const std::string& path);

}  // namespace vtl::core
