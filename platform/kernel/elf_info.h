// What the loader reads from a module's shared object file, and the checks
// it makes before the host's dynamic loader sees the file: a module is
// read with bounded reads only (its program headers, its dynamic segment
// and every table that points to), and each of them must lie inside the
// file and the loaded segments, in the shapes this build produces. A file
// that fails is damaged and never handed on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vtl::platform {

// Larger module files are refused from their size alone.
inline constexpr std::uint64_t kMaxModuleSize = 256ull << 20;

struct ElfInfo {
    std::vector<std::string> needed;   // DT_NEEDED entries
    std::vector<std::string> exports;  // defined global symbols of default visibility
    std::string soname;
    std::string search_path;  // DT_RUNPATH or DT_RPATH; empty when there is none
};

enum class ElfCheck { Good, Damaged, OtherMachine };

// Reads len bytes at offset; false when they are not all there.
using ElfReader = std::function<bool(std::uint64_t offset, void* buffer, std::size_t len)>;

// Checks the file and reads what the loader needs. error says what is wrong.
ElfCheck check_elf(const ElfReader& read, std::uint64_t size, ElfInfo& out, std::string& error);
// The same on an open file.
ElfCheck check_elf_file(int fd, ElfInfo& out, std::string& error);

}  // namespace vtl::platform
