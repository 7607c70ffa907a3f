/*
 * Reads a whole ELF file into memory and takes two lists of names from its section table: the
 * dynamic symbols it offers to others and the libraries it needs. The header and the section table
 * must fit the file, or the call fails with a message. A later section that does not fit is
 * skipped, and a bad string offset gives an empty name.
 */
#include "kernel/elf_info.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace vtl::platform {

bool read_elf_info(const std::string& host_path, ElfInfo& out, std::string& error) {
    std::ifstream in(host_path, std::ios::binary);
    if (!in) {
        error = "cannot read " + host_path;
        return false;
    }
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Subtracts instead of adding off + len, which could wrap around. In a 100-byte file, offset
    // 90 with length 20 fails because 20 > 10.
    auto fits = [&](size_t off, size_t len) { return off <= data.size() && len <= data.size() - off; };
    if (!fits(0, sizeof(Elf64_Ehdr)) || std::memcmp(data.data(), ELFMAG, SELFMAG) != 0 ||
        data[EI_CLASS] != ELFCLASS64) {
        error = host_path + " is not a 64-bit ELF shared object";
        return false;
    }
    Elf64_Ehdr eh;
    // Copied rather than cast, because an offset in the file need not be aligned for the
    // structure.
    std::memcpy(&eh, data.data(), sizeof eh);
    if (eh.e_shentsize != sizeof(Elf64_Shdr) || !fits(eh.e_shoff, size_t(eh.e_shnum) * sizeof(Elf64_Shdr))) {
        error = host_path + " has no readable section table";
        return false;
    }
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    std::memcpy(sections.data(), data.data() + eh.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    auto string_at = [&](const Elf64_Shdr& strtab, size_t off) -> std::string {
        if (off >= strtab.sh_size || !fits(strtab.sh_offset, strtab.sh_size)) return {};
        const char* s = data.data() + strtab.sh_offset + off;
        // strnlen stops at the end of the table when the last string has no terminator.
        return std::string(s, strnlen(s, strtab.sh_size - off));
    };
    // Cleared only after the checks, so a failed call leaves out as it was.
    out = ElfInfo{};
    for (auto& sh : sections) {
        if (sh.sh_link >= sections.size() || !fits(sh.sh_offset, sh.sh_size)) continue;
        const Elf64_Shdr& strtab = sections[sh.sh_link];
        if (sh.sh_type == SHT_DYNSYM) {
            size_t n = sh.sh_size / sizeof(Elf64_Sym);
            // Symbol 0 is the reserved null entry of every ELF symbol table.
            for (size_t i = 1; i < n; ++i) {
                Elf64_Sym sym;
                std::memcpy(&sym, data.data() + sh.sh_offset + i * sizeof sym, sizeof sym);
                int bind = ELF64_ST_BIND(sym.st_info), type = ELF64_ST_TYPE(sym.st_info);
                if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
                if (type != STT_FUNC && type != STT_OBJECT) continue;
                if (ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT) continue;
                out.exports.push_back(string_at(strtab, sym.st_name));
            }
        } else if (sh.sh_type == SHT_DYNAMIC) {
            size_t n = sh.sh_size / sizeof(Elf64_Dyn);
            for (size_t i = 0; i < n; ++i) {
                Elf64_Dyn dyn;
                std::memcpy(&dyn, data.data() + sh.sh_offset + i * sizeof dyn, sizeof dyn);
                if (dyn.d_tag == DT_NULL) break;
                if (dyn.d_tag == DT_NEEDED) out.needed.push_back(string_at(strtab, dyn.d_un.d_val));
            }
        }
    }
    return true;
}

}  // namespace vtl::platform
