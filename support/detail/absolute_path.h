// Making an ANSI path absolute through the DOS layer.
#pragma once

namespace vtl::support::detail {

// The absolute form of path (drive and current directory added, "." and
// ".." resolved) into out (size bytes); false when DOS cannot make it.
bool make_absolute(const char* path, char* out, int size);

}  // namespace vtl::support::detail
