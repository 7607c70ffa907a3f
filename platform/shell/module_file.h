// The resources of a module file of the emulated drive, read from the file
// without loading it, so that icons and version resources of programs that
// are not running can be shown.
//
// A module carries its resources as the exported symbol ModuleResources
// (the blob of the resource compiler). The symbol is looked up in the
// shared object's dynamic symbol table and its bytes are read from the
// section that holds them; nothing of the module runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kernel/resources.h"

namespace vtl::platform::shell {

enum class FileKind { Missing, Other, Module };

struct ModuleFileResources {
    std::vector<unsigned char> blob;
    ResourceTable table;  // points into blob
};

// Reads the resources of the module at a DOS path. A module without
// resources has an empty table.
FileKind read_module_file_resources(const std::string& dos_path, std::unique_ptr<ModuleFileResources>& out);

// The same for a module file open on fd, of size bytes (which a test of
// damaged files gives too).
FileKind read_module_resources(int fd, size_t size, std::vector<unsigned char>& blob);

}  // namespace vtl::platform::shell
