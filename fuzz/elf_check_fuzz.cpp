// Module files: the loader's checks read any bytes with bounded reads only,
// never crash, and what they accept has its tables inside the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/elf_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vtl::platform::ElfReader read = [&](std::uint64_t offset, void* buffer, std::size_t len) {
        if (offset > size || len > size - offset) return false;
        std::memcpy(buffer, data + offset, len);
        return true;
    };
    vtl::platform::ElfInfo info;
    std::string error;
    vtl::platform::ElfCheck c = vtl::platform::check_elf(read, size, info, error);
    if (c != vtl::platform::ElfCheck::Good && error.empty()) std::abort();
    for (auto& n : info.needed)
        if (n.size() > size) std::abort();
    return 0;
}
