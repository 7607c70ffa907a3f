/*
 * Finds the run-time address of a function by joining two sources: the dynamic linker's list of
 * loaded objects gives the path and load base, and the symbol table in the file at that path gives
 * the function's value. The file is read from disk because a full symbol table need not be mapped
 * into memory.
 */
#include "harness/module_symbols.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <link.h>
#include <unistd.h>
#include <vector>

namespace vtl::test {
namespace {

struct LoadedObject {
    std::string path;
    ElfW(Addr) base = 0;
};

// The loaded shared object whose file name is file_name.
LoadedObject find_loaded(const std::string& file_name) {
    LoadedObject found;
    // The path member carries the wanted file name in and the full path out. Returning 1 ends the
    // walk at the first match, and 0 goes on to the next object.
    auto search = [](dl_phdr_info* info, size_t, void* data) {
        auto* object = static_cast<LoadedObject*>(data);
        std::string path = info->dlpi_name ? info->dlpi_name : "";
        // The machine's loader maps modules through the descriptor it checked.
        if (path.rfind("/proc/self/fd/", 0) == 0) {
            char real[4096];
            ssize_t n = readlink(path.c_str(), real, sizeof real - 1);
            // readlink adds no terminating zero, so the string is built from the returned length.
            // A failed call gives an empty path, which matches no module name.
            path = n > 0 ? std::string(real, static_cast<size_t>(n)) : "";
        }
        size_t slash = path.find_last_of('/');
        if (path.substr(slash == std::string::npos ? 0 : slash + 1) != object->path) return 0;
        object->path = path;
        object->base = info->dlpi_addr;
        return 1;
    };
    found.path = file_name;
    if (!dl_iterate_phdr(search, &found)) return {};
    return found;
}

// The value of a symbol in the symbol table of an ELF file; 0 when absent.
ElfW(Addr) symbol_value(const std::string& path, const std::string& symbol) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (image.size() < sizeof(ElfW(Ehdr))) return 0;
    ElfW(Ehdr) header;
    std::memcpy(&header, image.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_shoff + header.e_shnum * sizeof(ElfW(Shdr)) > image.size())
        return 0;
    // Headers are copied out rather than read through a cast pointer, since their offsets in the
    // file need not suit their alignment.
    auto section = [&](size_t i) {
        ElfW(Shdr) s;
        std::memcpy(&s, image.data() + header.e_shoff + i * sizeof s, sizeof s);
        return s;
    };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        ElfW(Shdr) table = section(i);
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= header.e_shnum) continue;
        // For a symbol table, sh_link is the index of the section that holds its names.
        ElfW(Shdr) names = section(table.sh_link);
        if (table.sh_offset + table.sh_size > image.size() || names.sh_offset + names.sh_size > image.size())
            return 0;
        for (size_t at = 0; at + sizeof(ElfW(Sym)) <= table.sh_size; at += sizeof(ElfW(Sym))) {
            ElfW(Sym) s;
            std::memcpy(&s, image.data() + table.sh_offset + at, sizeof s);
            // A value of 0 marks a function that is imported rather than defined here, so it is
            // passed over.
            if (s.st_name < names.sh_size && ELF64_ST_TYPE(s.st_info) == STT_FUNC && s.st_value &&
                symbol == image.data() + names.sh_offset + s.st_name)
                return s.st_value;
        }
    }
    return 0;
}

}  // namespace

void* module_private_symbol(const std::string& file_name, const std::string& symbol) {
    LoadedObject object = find_loaded(file_name);
    if (object.path.empty()) return nullptr;
    ElfW(Addr) value = symbol_value(object.path, symbol);
    // Symbol values in a shared object are relative to its load base: base 0x70000000 and value
    // 0x1200 give 0x70001200.
    return value ? reinterpret_cast<void*>(object.base + value) : nullptr;
}

}  // namespace vtl::test
