// What the loader reads from a module's shared object file: the modules it
// imports and the names it exports.
#pragma once

#include <string>
#include <vector>

namespace vtl::platform {

struct ElfInfo {
    std::vector<std::string> needed;   // DT_NEEDED entries
    std::vector<std::string> exports;  // defined global symbols of default visibility
};

bool read_elf_info(const std::string& host_path, ElfInfo& out, std::string& error);

}  // namespace vtl::platform
