/*
 * Checks that a file is a well-formed 64-bit ELF shared object for this machine and collects its
 * needed libraries, soname, search path and exported names. An open file is wrapped in a reader
 * callback, and a Checker works through header, segments, dynamic entries, tables and build stamp
 * in that order. Each stage relies on what earlier ones stored: addresses can be turned into file
 * offsets only once the loaded segments are known, and names read only once the string table is in
 * memory. A failed check throws Damage, which run() turns into a result code and a message.
 */
#include "kernel/elf_info.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "platform/host_probe.h"
#include <optional>

#include "kernel/module_stamp.h"

namespace vtl::platform {
namespace {

#if defined(__x86_64__)
constexpr Elf64_Half kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half kMachine = EM_AARCH64;
#else
#error "the loader knows the module shapes of x86-64 and AArch64 only"
#endif

// Counts in the file are held to these limits before they size a buffer or drive a loop, so a
// corrupt count cannot ask for huge amounts of memory or time.
constexpr size_t kMaxHeaders = 32;
constexpr size_t kMaxDynamic = 512;
constexpr size_t kMaxSymbols = 1u << 20;
constexpr size_t kMaxVersions = 4096;

// Thrown from any depth of the checks and caught in Checker::run(), so the stages need no error
// returns of their own.
struct Damage {
    std::string what;
};

// Returns true when the sum wraps. The sum is then meaningless, so callers test this first and
// compare the sum only afterwards.
bool add_overflows(std::uint64_t a, std::uint64_t b, std::uint64_t& sum) { return __builtin_add_overflow(a, b, &sum); }

// A list of what is accepted; other types fail the module. PT_INTERP, for one, is not listed.
bool known_segment(Elf64_Word type) {
    switch (type) {
        case PT_NULL: case PT_LOAD: case PT_DYNAMIC: case PT_NOTE: case PT_TLS: case PT_GNU_EH_FRAME:
        case PT_GNU_STACK: case PT_GNU_RELRO: case PT_GNU_PROPERTY: return true;
        default: return false;
    }
}

// Tags not listed are refused by dynamic(). DT_REL is absent, so relocation tables come only in
// the form with explicit addends, which relocations() expects.
bool known_tag(Elf64_Sxword tag) {
    switch (tag) {
        case DT_NULL: case DT_NEEDED: case DT_PLTRELSZ: case DT_PLTGOT: case DT_HASH: case DT_STRTAB:
        case DT_SYMTAB: case DT_RELA: case DT_RELASZ: case DT_RELAENT: case DT_STRSZ: case DT_SYMENT:
        case DT_INIT: case DT_FINI: case DT_SONAME: case DT_RPATH: case DT_SYMBOLIC: case DT_PLTREL:
        case DT_JMPREL: case DT_BIND_NOW: case DT_INIT_ARRAY: case DT_FINI_ARRAY: case DT_INIT_ARRAYSZ:
        case DT_FINI_ARRAYSZ: case DT_RUNPATH: case DT_FLAGS: case DT_GNU_HASH: case DT_VERSYM:
        case DT_RELACOUNT: case DT_FLAGS_1: case DT_VERDEF: case DT_VERDEFNUM: case DT_VERNEED:
        case DT_VERNEEDNUM: return true;
        default: return false;
    }
}

// Copy and indirect-function relocations are not in either list, so a module that has them is
// refused.
bool known_relocation(std::uint32_t type) {
#if defined(__x86_64__)
    switch (type) {
        case R_X86_64_NONE: case R_X86_64_64: case R_X86_64_GLOB_DAT: case R_X86_64_JUMP_SLOT:
        case R_X86_64_RELATIVE: case R_X86_64_DTPMOD64: case R_X86_64_DTPOFF64: case R_X86_64_TPOFF64: return true;
        default: return false;
    }
#else
    switch (type) {
        case R_AARCH64_NONE: case R_AARCH64_ABS64: case R_AARCH64_GLOB_DAT: case R_AARCH64_JUMP_SLOT:
        case R_AARCH64_RELATIVE: case R_AARCH64_TLS_DTPMOD: case R_AARCH64_TLS_DTPREL: case R_AARCH64_TLS_TPREL:
        case R_AARCH64_TLSDESC: return true;
        default: return false;
    }
#endif
}

#if defined(__x86_64__)
// The relocation whose value is the load address plus its addend; relocations() checks that addend
// against the size of the image.
constexpr std::uint32_t kRelative = R_X86_64_RELATIVE;
#else
constexpr std::uint32_t kRelative = R_AARCH64_RELATIVE;
#endif

// Holds the state of one check. The stages append to its members, so an object serves for a single
// run().
class Checker {
public:
    // Only a reference to the reader is kept, so the reader must outlive the checker.
    Checker(const ElfReader& read, std::uint64_t size) : read_(read), size_(size) {}

    ElfCheck run(ElfInfo& out, std::string& error) {
        try {
            ElfCheck c = header();
            if (c != ElfCheck::Good) {
                // A Damaged result returned by header() means the file lacks the ELF signature,
                // hence "is not a module"; real damage arrives as an exception and names the
                // failing part.
                error = c == ElfCheck::OtherMachine ? "is a module for another architecture" : "is not a module";
                return c;
            }
            segments();
            dynamic();
            // This fills out before the stamp is compared, so the contents of out count only when
            // the result is Good.
            tables(out);
            stamp();
            return ElfCheck::Good;
        } catch (const Damage& d) {
            error = "is damaged (" + d.what + ")";
            return ElfCheck::Damaged;
        }
    }

private:
    // Being noreturn, it lets functions such as offset_of() and required() end in a failure
    // without returning a value.
    [[noreturn]] static void damaged(const std::string& what) { throw Damage{what}; }

    void bytes(std::uint64_t offset, void* buf, size_t len, const char* what) {
        // The wrap test comes first, because an offset near the top of the 64-bit range would
        // otherwise yield a small end that passes the size test.
        std::uint64_t end;
        if (add_overflows(offset, len, end) || end > size_ || !read_(offset, buf, len)) damaged(what);
    }

    ElfCheck header() {
        unsigned char ident[EI_NIDENT];
        if (size_ < sizeof(Elf64_Ehdr)) {
            // A file too short for the header may still show the ELF signature in its first bytes.
            // It is then reported as cut short rather than as something else entirely.
            if (size_ >= EI_NIDENT && read_(0, ident, EI_NIDENT) && std::memcmp(ident, ELFMAG, SELFMAG) == 0)
                throw Damage{"cut short"};
            return ElfCheck::Damaged;
        }
        bytes(0, &eh_, sizeof eh_, "header");
        if (std::memcmp(eh_.e_ident, ELFMAG, SELFMAG) != 0) return ElfCheck::Damaged;
        // Class and byte order are settled before later fields are interpreted, since a 32-bit or
        // big-endian file lays them out differently.
        if (eh_.e_ident[EI_CLASS] != ELFCLASS64 || eh_.e_ident[EI_DATA] != ELFDATA2LSB) return ElfCheck::OtherMachine;
        if (eh_.e_machine != kMachine) return ElfCheck::OtherMachine;
        // ET_DYN is the type of shared objects; relocatable object files and fixed-address
        // executables fail here.
        if (eh_.e_ident[EI_VERSION] != EV_CURRENT || eh_.e_version != EV_CURRENT || eh_.e_type != ET_DYN)
            damaged("header");
        // The program headers are read straight into an array of Elf64_Phdr, so the entry size in
        // the file must match the structure exactly.
        if (eh_.e_ehsize != sizeof(Elf64_Ehdr) || eh_.e_phentsize != sizeof(Elf64_Phdr) || eh_.e_phnum == 0 ||
            eh_.e_phnum > kMaxHeaders)
            damaged("program header table");
        return ElfCheck::Good;
    }

    void segments() {
        phdrs_.resize(eh_.e_phnum);
        bytes(eh_.e_phoff, phdrs_.data(), phdrs_.size() * sizeof(Elf64_Phdr), "program header table");
        std::uint64_t last_end = 0;
        for (const Elf64_Phdr& p : phdrs_) {
            if (!known_segment(p.p_type)) damaged("segment type");
            std::uint64_t file_end, mem_end;
            // The file part must lie inside the file. It may be shorter than the memory part,
            // whose remainder is zero-filled, but not longer. Later code relies on address plus
            // size not wrapping.
            if (add_overflows(p.p_offset, p.p_filesz, file_end) || file_end > size_ ||
                add_overflows(p.p_vaddr, p.p_memsz, mem_end) || p.p_filesz > p.p_memsz)
                damaged("segment bounds");
            if (p.p_type != PT_LOAD) continue;
            // The alignment must be a nonzero power of two, tested before it is used as a divisor.
            // Offset and address must agree within it: with 0x1000, offset 0x2E10 fits address
            // 0x3E10, both leaving 0xE10.
            if (p.p_align == 0 || (p.p_align & (p.p_align - 1)) || p.p_offset % p.p_align != p.p_vaddr % p.p_align)
                damaged("segment alignment");
            // Loaded segments must come in ascending order without overlap, so the end of the last
            // one is also the highest address in the image.
            if (p.p_vaddr < last_end) damaged("segments overlap");
            if ((p.p_flags & PF_W) && (p.p_flags & PF_X)) damaged("writable code");
            last_end = mem_end;
            loads_.push_back(p);
        }
        if (loads_.empty()) damaged("no loaded segment");
        image_end_ = last_end;
    }

    // The file offset of len bytes at a loaded address; damage when they
    // do not all lie in the file part of one loaded segment.
    std::uint64_t offset_of(std::uint64_t vaddr, std::uint64_t len, const char* what) const {
        for (const Elf64_Phdr& p : loads_) {
            std::uint64_t end;
            // The sum on the right cannot wrap, because segments() checked the larger memory size.
            // With a segment at address 0x3000 and offset 0x2000, address 0x3010 gives offset
            // 0x2010.
            if (vaddr < p.p_vaddr || add_overflows(vaddr, len, end) || end > p.p_vaddr + p.p_filesz) continue;
            return p.p_offset + (vaddr - p.p_vaddr);
        }
        damaged(what);
    }

    // Unlike offset_of(), this counts the zero-filled tail of a segment too, so it suits addresses
    // that need no bytes in the file, such as uninitialised data. It returns null when no single
    // segment holds the whole range.
    const Elf64_Phdr* load_holding(std::uint64_t vaddr, std::uint64_t len) const {
        for (const Elf64_Phdr& p : loads_) {
            std::uint64_t end;
            if (vaddr >= p.p_vaddr && !add_overflows(vaddr, len, end) && end <= p.p_vaddr + p.p_memsz) return &p;
        }
        return nullptr;
    }

    void table(std::uint64_t vaddr, std::uint64_t len, std::vector<char>& out, const char* what) {
        // Checked before the resize, so a corrupt length cannot allocate more than the file's own
        // size.
        if (len > size_) damaged(what);
        out.resize(len);
        if (len) bytes(offset_of(vaddr, len, what), out.data(), len, what);
    }

    void dynamic() {
        const Elf64_Phdr* dyn = nullptr;
        for (const Elf64_Phdr& p : phdrs_)
            if (p.p_type == PT_DYNAMIC) {
                if (dyn) damaged("two dynamic segments");
                dyn = &p;
            }
        // The size must be a whole number of entries, so that the read below fills the vector
        // exactly.
        if (!dyn || dyn->p_filesz % sizeof(Elf64_Dyn) || dyn->p_filesz / sizeof(Elf64_Dyn) > kMaxDynamic)
            damaged("dynamic segment");
        offset_of(dyn->p_vaddr, dyn->p_filesz, "dynamic segment");  // it must be loaded
        std::vector<Elf64_Dyn> entries(dyn->p_filesz / sizeof(Elf64_Dyn));
        bytes(dyn->p_offset, entries.data(), dyn->p_filesz, "dynamic segment");
        bool ended = false;
        for (const Elf64_Dyn& d : entries) {
            // Entries after the terminator are ignored, but the terminator itself must exist.
            if (d.d_tag == DT_NULL) {
                ended = true;
                break;
            }
            if (!known_tag(d.d_tag)) damaged("dynamic entry " + std::to_string(d.d_tag));
            // DT_NEEDED is the one tag that may repeat, and its order is kept. The values are
            // offsets into the string table, which is not read yet, so tables() resolves them
            // later.
            if (d.d_tag == DT_NEEDED) needed_.push_back(d.d_un.d_val);
            else if (tags_.count(d.d_tag)) damaged("dynamic entry given twice");
            else tags_[d.d_tag] = d.d_un.d_val;
        }
        if (!ended) damaged("dynamic segment has no end");
    }

    // The build's stamp: its checksum of the loaded segments must be what
    // they hold now.
    void stamp() {
        constexpr std::uint64_t kMaxNotes = 1 << 16;
        std::optional<std::uint64_t> stamp_at;
        for (const Elf64_Phdr& p : phdrs_) {
            // Oversized note segments are passed over rather than refused, and the search stops at
            // the first stamp found.
            if (p.p_type != PT_NOTE || p.p_filesz > kMaxNotes || stamp_at) continue;
            std::vector<unsigned char> notes(p.p_filesz);
            bytes(p.p_offset, notes.data(), notes.size(), "note segment");
            // find_stamp() works on the copied notes, so the segment's offset is added to get a
            // position in the file.
            if (auto rel = find_stamp(notes.data(), notes.size())) stamp_at = p.p_offset + *rel;
        }
        if (!stamp_at) damaged("no stamp of the build");
        std::uint64_t stored = 0;
        bytes(*stamp_at, &stored, sizeof stored, "stamp");
        std::vector<LoadedRange> ranges;
        // Only the bytes stored in the file are covered, so p_filesz is used and the zero-filled
        // tail is left out.
        for (const Elf64_Phdr& p : loads_) ranges.push_back({p.p_offset, p.p_filesz});
        auto sum = stamp_sum(ranges, *stamp_at, [this](std::uint64_t at, void* out, std::size_t len) {
            return read_(at, out, len);
        });
        // A sum that could not be computed is treated like a wrong one.
        if (!sum || *sum != stored) damaged("its loaded segments do not match the build's stamp");
    }

    std::optional<std::uint64_t> tag(Elf64_Sxword t) const {
        auto it = tags_.find(t);
        return it == tags_.end() ? std::nullopt : std::optional<std::uint64_t>(it->second);
    }
    // For entries that must be present; what becomes the message when one is missing.
    std::uint64_t required(Elf64_Sxword t, const char* what) const {
        auto v = tag(t);
        if (!v) damaged(what);
        return *v;
    }

    std::string string_at(std::uint64_t off) const {
        if (off >= strings_.size()) damaged("string offset");
        const char* s = strings_.data() + off;
        size_t n = strnlen(s, strings_.size() - off);
        // The search for the terminator is limited to the table. In a table of 10 bytes, offset 7
        // with three nonzero bytes reaches 10, which means that no terminator was found.
        if (off + n == strings_.size()) damaged("string without end");
        return std::string(s, n);
    }

    void word_table(std::uint64_t vaddr, std::uint64_t count, std::vector<std::uint32_t>& out, const char* what) {
        // The limit also keeps count * 4 from wrapping. It is twice the symbol limit because a
        // DT_HASH table passes its buckets and chains together.
        if (count > kMaxSymbols * 2) damaged(what);
        out.resize(count);
        if (count) bytes(offset_of(vaddr, count * 4, what), out.data(), count * 4, what);
    }

    // How many dynamic symbols there are, from a hash table.
    std::uint64_t symbol_count() {
        if (auto h = tag(DT_HASH)) {
            std::vector<std::uint32_t> head;
            word_table(*h, 2, head, "hash table");
            std::vector<std::uint32_t> rest;
            // Read only to prove that buckets and chains lie within the file. The first count is
            // widened to 64 bits so that the addition cannot wrap. The chain count equals the
            // number of symbols.
            word_table(*h + 8, std::uint64_t(head[0]) + head[1], rest, "hash table");
            return head[1];
        }
        // A GNU hash table does not store the number of symbols. It is found by taking the highest
        // symbol that starts a bucket and following its chain to the end.
        std::uint64_t g = required(DT_GNU_HASH, "no hash table");
        std::vector<std::uint32_t> head;
        word_table(g, 4, head, "hash table");
        std::uint64_t nbuckets = head[0], first = head[1], bloom = head[2];
        if (bloom > kMaxSymbols || nbuckets > kMaxSymbols || nbuckets == 0) damaged("hash table");
        // The buckets follow a header of four 32-bit words and the filter of 8-byte words.
        std::uint64_t buckets_at = g + 16 + bloom * 8;
        std::vector<std::uint32_t> buckets;
        word_table(buckets_at, nbuckets, buckets, "hash table");
        std::uint64_t last = 0;
        for (std::uint32_t b : buckets) last = std::max<std::uint64_t>(last, b);
        // With every bucket empty, only the unhashed symbols below first exist.
        if (last == 0) return first;
        if (last < first) damaged("hash table");
        std::uint64_t chains_at = buckets_at + nbuckets * 4;
        // Chain words are indexed from first. With first 5 and the highest bucket 12, reading
        // starts at chain word 7; if its low bit, the end mark, is set, there are 13 symbols.
        for (std::uint64_t i = last;; ++i) {
            if (i - first > kMaxSymbols) damaged("hash table");
            std::uint32_t word;
            bytes(offset_of(chains_at + (i - first) * 4, 4, "hash table"), &word, 4, "hash table");
            if (word & 1) return i + 1;
        }
    }

    void relocations(std::uint64_t at, std::uint64_t size, std::uint64_t symbols, const char* what) {
        if (size % sizeof(Elf64_Rela)) damaged(what);
        std::vector<char> raw;
        table(at, size, raw, what);
        for (size_t i = 0; i < raw.size(); i += sizeof(Elf64_Rela)) {
            Elf64_Rela r;
            std::memcpy(&r, raw.data() + i, sizeof r);
            std::uint32_t type = ELF64_R_TYPE(r.r_info);
            if (!known_relocation(type)) damaged("relocation type " + std::to_string(type));
            if (ELF64_R_SYM(r.r_info) >= symbols) damaged("relocation symbol");
            // The patched place must lie in a writable segment, so relocations cannot alter code
            // or read-only data. It may be in the zero-filled tail.
            const Elf64_Phdr* target = load_holding(r.r_offset, 8);
            if (!target || !(target->p_flags & PF_W)) damaged("relocation target");
            // The addend is signed; the cast turns a negative one into a huge value, so this one
            // test refuses it as well.
            if (type == kRelative && static_cast<std::uint64_t>(r.r_addend) >= image_end_) damaged("relocation value");
        }
    }

    void code_address(std::uint64_t vaddr, const char* what) const {
        const Elf64_Phdr* p = load_holding(vaddr, 1);
        if (!p || !(p->p_flags & PF_X)) damaged(what);
    }

    void versions(std::uint64_t symbols) {
        // The table holds one 16-bit entry per symbol. It is read only to check that it lies in
        // the file.
        if (auto vs = tag(DT_VERSYM)) {
            std::vector<char> raw;
            table(*vs, symbols * 2, raw, "version table");
        }
        if (auto vn = tag(DT_VERNEED)) {
            std::uint64_t count = required(DT_VERNEEDNUM, "version table"), at = *vn;
            if (count > kMaxVersions) damaged("version table");
            // Records are chained by byte distances from the current one, and each has its own
            // chain of auxiliary entries. The stored counts bound both loops, and offset_of()
            // checks each position before it is read.
            for (std::uint64_t i = 0; i < count; ++i) {
                Elf64_Verneed need;
                bytes(offset_of(at, sizeof need, "version table"), &need, sizeof need, "version table");
                if (need.vn_version != 1 || need.vn_cnt > kMaxVersions) damaged("version table");
                // Called for its check alone; the name is not used.
                string_at(need.vn_file);
                std::uint64_t aux = at + need.vn_aux;
                for (unsigned k = 0; k < need.vn_cnt; ++k) {
                    Elf64_Vernaux a;
                    bytes(offset_of(aux, sizeof a, "version table"), &a, sizeof a, "version table");
                    string_at(a.vna_name);
                    // A distance of zero marks the end of a chain. If the count promises more
                    // entries, the same one would be read again.
                    if (k + 1 < need.vn_cnt && a.vna_next == 0) damaged("version table");
                    aux += a.vna_next;
                }
                if (i + 1 < count && need.vn_next == 0) damaged("version table");
                at += need.vn_next;
            }
        }
        if (auto vd = tag(DT_VERDEF)) {
            std::uint64_t count = required(DT_VERDEFNUM, "version table"), at = *vd;
            if (count > kMaxVersions) damaged("version table");
            for (std::uint64_t i = 0; i < count; ++i) {
                Elf64_Verdef def;
                bytes(offset_of(at, sizeof def, "version table"), &def, sizeof def, "version table");
                if (def.vd_version != 1 || def.vd_cnt > kMaxVersions) damaged("version table");
                std::uint64_t aux = at + def.vd_aux;
                for (unsigned k = 0; k < def.vd_cnt; ++k) {
                    Elf64_Verdaux a;
                    bytes(offset_of(aux, sizeof a, "version table"), &a, sizeof a, "version table");
                    string_at(a.vda_name);
                    aux += a.vda_next;
                }
                if (i + 1 < count && def.vd_next == 0) damaged("version table");
                at += def.vd_next;
            }
        }
    }

    void tables(ElfInfo& out) {
        if (tag(DT_TEXTREL)) damaged("text relocations");
        std::uint64_t strsz = required(DT_STRSZ, "no string table");
        table(required(DT_STRTAB, "no string table"), strsz, strings_, "string table");
        if (required(DT_SYMENT, "no symbol table") != sizeof(Elf64_Sym)) damaged("symbol table");
        // The dynamic entries give no length for the symbol table, so its size has to come from
        // the hash table.
        std::uint64_t symbols = symbol_count();
        if (symbols > kMaxSymbols) damaged("symbol table");
        std::vector<char> raw;
        table(required(DT_SYMTAB, "no symbol table"), symbols * sizeof(Elf64_Sym), raw, "symbol table");

        // From here on the caller's structure is overwritten; a failure in the checks above leaves
        // it as it was.
        out = ElfInfo{};
        for (std::uint64_t n : needed_) out.needed.push_back(string_at(n));
        if (auto s = tag(DT_SONAME)) out.soname = string_at(*s);
        if (auto r = tag(DT_RUNPATH)) out.search_path = string_at(*r);
        // Both paths are joined with a colon, DT_RUNPATH first: "/a" and "/b" give "/a:/b".
        if (auto r = tag(DT_RPATH)) out.search_path += (out.search_path.empty() ? "" : ":") + string_at(*r);
        // Entry 0 of a symbol table is reserved and names nothing.
        for (std::uint64_t i = 1; i < symbols; ++i) {
            Elf64_Sym sym;
            std::memcpy(&sym, raw.data() + i * sizeof sym, sizeof sym);
            // Read before the undefined symbols are skipped, so the names of imports are checked
            // as well.
            std::string name = string_at(sym.st_name);
            int bind = ELF64_ST_BIND(sym.st_info), type = ELF64_ST_TYPE(sym.st_info);
            if (sym.st_shndx == SHN_UNDEF) continue;
            // Absolute symbols have no place in the image, and thread-local ones hold an offset
            // into their own block, so neither is looked up. A size of zero counts as one byte, so
            // the address itself must still be inside.
            if (sym.st_shndx != SHN_ABS && type != STT_TLS && !load_holding(sym.st_value, std::max<std::uint64_t>(sym.st_size, 1)))
                damaged("symbol address");
            if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
            if (type != STT_FUNC && type != STT_OBJECT) continue;
            // Only names visible to other modules count as exports; hidden, internal and protected
            // ones are dropped.
            if (ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT) continue;
            out.exports.push_back(std::move(name));
        }

        if (auto rela = tag(DT_RELA)) {
            if (required(DT_RELAENT, "relocation table") != sizeof(Elf64_Rela)) damaged("relocation table");
            relocations(*rela, required(DT_RELASZ, "relocation table"), symbols, "relocation table");
        }
        if (auto jmp = tag(DT_JMPREL)) {
            // relocations() reads entries with addends, so the procedure linkage table must use
            // that form too.
            if (required(DT_PLTREL, "relocation table") != DT_RELA) damaged("relocation table");
            relocations(*jmp, required(DT_PLTRELSZ, "relocation table"), symbols, "relocation table");
        }
        for (auto [array, size] : {std::pair{DT_INIT_ARRAY, DT_INIT_ARRAYSZ}, std::pair{DT_FINI_ARRAY, DT_FINI_ARRAYSZ}}) {
            auto at = tag(array);
            if (!at) continue;
            std::uint64_t len = required(size, "init or fini array");
            // The arrays hold 8-byte function pointers.
            if (len % 8 || !load_holding(*at, len)) damaged("init or fini array");
        }
        if (auto init = tag(DT_INIT)) code_address(*init, "init function");
        if (auto fini = tag(DT_FINI)) code_address(*fini, "fini function");
        versions(symbols);
    }

    const ElfReader& read_;
    std::uint64_t size_;
    Elf64_Ehdr eh_{};
    std::vector<Elf64_Phdr> phdrs_;
    std::vector<Elf64_Phdr> loads_;
    // The first address past the last loaded segment, zero-filled tail included.
    std::uint64_t image_end_ = 0;
    // One value per tag up to the terminator; DT_NEEDED is kept apart in needed_.
    std::map<Elf64_Sxword, std::uint64_t> tags_;
    std::vector<std::uint64_t> needed_;
    std::vector<char> strings_;
};

}  // namespace

ElfCheck check_elf(const ElfReader& read, std::uint64_t size, ElfInfo& out, std::string& error) {
    if (size > kMaxModuleSize) {
        error = "is too large for a module";
        return ElfCheck::Damaged;
    }
    return Checker(read, size).run(out, error);
}

ElfCheck check_elf_file(int fd, ElfInfo& out, std::string& error) {
    struct stat st;
    // Only a regular file has the fixed size and the positioned reads that the checks depend on.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot be read";
        return ElfCheck::Damaged;
    }
    // The descriptor is borrowed, not closed, and must stay open until the check returns.
    ElfReader read = [fd](std::uint64_t offset, void* buffer, std::size_t len) {
        auto* p = static_cast<char*>(buffer);
        while (len) {
            // A read may deliver fewer bytes than asked or be interrupted, so the loop continues
            // until all are there. A result of 0 means the file ended early and counts as failure.
            // The descriptor's own position is not moved.
            ssize_t n = pread(fd, p, len, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
            len -= static_cast<size_t>(n);
            offset += static_cast<std::uint64_t>(n);
        }
        return true;
    };
    return check_elf(read, static_cast<std::uint64_t>(st.st_size), out, error);
}

}  // namespace vtl::platform

namespace vtl::host {

bool module_file_passes_checks(const std::string& host_path, std::string& search_path, std::string& error) {
    int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + host_path;
        return false;
    }
    platform::ElfInfo info;
    bool good = platform::check_elf_file(fd, info, error) == platform::ElfCheck::Good;
    ::close(fd);
    // Set on failure too, when it may be empty or already filled in, so the caller should go by
    // the return value. If the file cannot be opened, search_path is left unchanged.
    search_path = info.search_path;
    return good;
}

}  // namespace vtl::host
