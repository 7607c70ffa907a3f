// Resolving paths whose parts may be long names, for the exports that
// translate and record names.
#pragma once

#include <string>

#include "longnames/store.h"

namespace vtl::lfn {

struct ResolvedPath {
    std::string shortPath;
    std::string longPath;
    std::string data;
    bool hasData = false;
    bool found = false;  // the last part has a described long name
};

// Resolves every part of a path through the descriptions of its
// directories. "." and ".." are taken as DOS takes them, and never lead
// above the drive's root.
ResolvedPath resolve_path(LPCSTR path);

// The short path of a path's directory (resolved) and the path's file-name
// part as given.
void split_resolved(LPCSTR path, std::string& shortDirectory, std::string& name);

}  // namespace vtl::lfn
