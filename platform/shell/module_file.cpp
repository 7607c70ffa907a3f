/*
 * Pulls one symbol's bytes out of a 64-bit ELF file with positioned reads. The path version opens
 * the file and passes the descriptor on; the descriptor version reads the header, then the section
 * table, then the symbol, then the bytes. Offsets taken from the file go through ElfFile::read,
 * which refuses a range beyond the given size.
 */
#include "shell/module_file.h"

#include <elf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/hostpath.h"

namespace vtl::platform::shell {
namespace {

constexpr const char* kResourceSymbol = "ModuleResources";
constexpr size_t kMaxBlob = 64u << 20;

class ElfFile {
public:
    // Reads the file open on fd (which stays the caller's).
    ElfFile(int fd, size_t size) : fd_(fd), size_(size) {}

    bool read(size_t offset, void* out, size_t n) {
        // Subtracting keeps the test from wrapping, as offset + n could. With size_ 100 and offset
        // 90, n may be at most 10.
        if (offset > size_ || n > size_ - offset) return false;
        auto* p = static_cast<char*>(out);
        while (n) {
            ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            // A return of 0 means the file ended before size_; failing here also keeps the loop
            // from running forever.
            if (got <= 0) return false;
            p += got;
            n -= static_cast<size_t>(got);
            offset += static_cast<size_t>(got);
        }
        return true;
    }

    bool is_elf64(Elf64_Ehdr& eh) {
        // The entry size must match because sections() reads the table straight into an array of
        // Elf64_Shdr.
        return read(0, &eh, sizeof eh) && std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 &&
               eh.e_ident[EI_CLASS] == ELFCLASS64 && eh.e_shentsize == sizeof(Elf64_Shdr);
    }

    bool sections(const Elf64_Ehdr& eh, std::vector<Elf64_Shdr>& out) {
        out.resize(eh.e_shnum);
        return read(eh.e_shoff, out.data(), out.size() * sizeof(Elf64_Shdr));
    }

private:
    int fd_;
    size_t size_;
};

// Finds the defined symbol of that name in the dynamic symbol table.
bool find_symbol(ElfFile& f, const std::vector<Elf64_Shdr>& sections, const char* name, Elf64_Sym& found) {
    for (const auto& sh : sections) {
        if (sh.sh_type != SHT_DYNSYM || sh.sh_link >= sections.size()) continue;
        const Elf64_Shdr& strtab = sections[sh.sh_link];
        // The extra zero byte ends the last name, so strcmp stops inside the buffer even when the
        // table lacks its terminator.
        std::vector<char> strings(strtab.sh_size + 1, '\0');
        if (!f.read(strtab.sh_offset, strings.data(), strtab.sh_size)) return false;
        std::vector<Elf64_Sym> symbols(sh.sh_size / sizeof(Elf64_Sym));
        if (!f.read(sh.sh_offset, symbols.data(), symbols.size() * sizeof(Elf64_Sym))) return false;
        for (const auto& sym : symbols) {
            // The bound on st_shndx lets read_module_resources index the sections with it
            // unchecked.
            if (sym.st_shndx == SHN_UNDEF || sym.st_shndx >= sections.size() || sym.st_name >= strtab.sh_size) continue;
            if (std::strcmp(strings.data() + sym.st_name, name) == 0) {
                found = sym;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

FileKind read_module_resources(int fd, size_t size, std::vector<unsigned char>& blob) {
    blob.clear();
    ElfFile f(fd, size);
    Elf64_Ehdr eh;
    std::vector<Elf64_Shdr> sections;
    if (!f.is_elf64(eh) || !f.sections(eh, sections)) return FileKind::Other;
    Elf64_Sym sym{};
    // A file without the symbol still counts as a module; the empty blob tells the caller that it
    // has no resources.
    if (!find_symbol(f, sections, kResourceSymbol, sym)) return FileKind::Module;
    const Elf64_Shdr& holder = sections[sym.st_shndx];
    // st_value is an address, so it must lie in the section's address range. For a section at
    // 0x2000 of size 0x100, a symbol at 0x2040 may have at most 0xC0 bytes.
    if (holder.sh_type == SHT_NOBITS || sym.st_value < holder.sh_addr || sym.st_size > kMaxBlob ||
        sym.st_value - holder.sh_addr > holder.sh_size || sym.st_size > holder.sh_size - (sym.st_value - holder.sh_addr))
        return FileKind::Module;
    blob.resize(sym.st_size);
    if (!f.read(holder.sh_offset + (sym.st_value - holder.sh_addr), blob.data(), blob.size())) blob.clear();
    return FileKind::Module;
}

FileKind read_module_file_resources(const std::string& dos_path, std::unique_ptr<ModuleFileResources>& out) {
    out.reset();
    std::string full;
    if (!dos::full_path(dos_path, full)) return FileKind::Missing;
    dos::HostFd fd;
    struct stat st;
    if (dos::open_host_file(full, O_RDONLY, fd, &st)) return FileKind::Missing;
    if (!S_ISREG(st.st_mode)) return FileKind::Other;
    auto res = std::make_unique<ModuleFileResources>();
    FileKind kind = read_module_resources(fd.get(), static_cast<size_t>(st.st_size), res->blob);
    // The table points into the blob of the same heap object, so moving the unique_ptr to the
    // caller leaves those pointers valid.
    if (kind == FileKind::Module && !res->blob.empty()) res->table.load(res->blob.data(), res->blob.size());
    if (kind == FileKind::Module) out = std::move(res);
    return kind;
}

}  // namespace vtl::platform::shell
