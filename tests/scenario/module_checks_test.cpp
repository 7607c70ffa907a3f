// The loader refuses damaged module files with error 11 before the host's
// loader sees them, refuses imports that are not the machine's own, and a
// loaded module's file is in use until the module is freed.
#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "dos_fixture.h"
#include "kernel/module_stamp.h"
#include "platform/host_probe.h"
#include "platform/win.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path good_module() { return fs::path(VTL_TEST_MODULE_DIR) / "COUNTLIB.DLL"; }

template <typename T>
T at(const std::string& image, size_t offset) {
    T v;
    std::memcpy(&v, image.data() + offset, sizeof v);
    return v;
}
template <typename T>
void put(std::string& image, size_t offset, const T& v) {
    std::memcpy(image.data() + offset, &v, sizeof v);
}

size_t segment_header(const std::string& image, Elf64_Word type) {
    auto eh = at<Elf64_Ehdr>(image, 0);
    for (size_t i = 0; i < eh.e_phnum; ++i) {
        size_t off = eh.e_phoff + i * sizeof(Elf64_Phdr);
        if (at<Elf64_Phdr>(image, off).p_type == type) return off;
    }
    return 0;
}

// The file offset of the dynamic entry with a tag.
size_t dynamic_entry(const std::string& image, Elf64_Sxword tag) {
    auto dyn = at<Elf64_Phdr>(image, segment_header(image, PT_DYNAMIC));
    for (size_t off = dyn.p_offset; off < dyn.p_offset + dyn.p_filesz; off += sizeof(Elf64_Dyn))
        if (at<Elf64_Dyn>(image, off).d_tag == tag) return off;
    return 0;
}

// Virtual addresses of this build's modules are their file offsets in the
// first segment, and later segments keep their offset within a page.
size_t file_offset(const std::string& image, std::uint64_t vaddr) {
    auto eh = at<Elf64_Ehdr>(image, 0);
    for (size_t i = 0; i < eh.e_phnum; ++i) {
        auto p = at<Elf64_Phdr>(image, eh.e_phoff + i * sizeof(Elf64_Phdr));
        if (p.p_type == PT_LOAD && vaddr >= p.p_vaddr && vaddr < p.p_vaddr + p.p_filesz)
            return p.p_offset + (vaddr - p.p_vaddr);
    }
    return 0;
}

// A module edited on purpose is stamped again, as the build would stamp
// it, so that what is refused is the edit and not the stamp.
void restamp(std::string& image) {
    const char* why = nullptr;
    ASSERT_TRUE(platform::stamp_image(reinterpret_cast<unsigned char*>(image.data()), image.size(), why)) << why;
}

// Replaces the imported name `from` in the string table by `to` (no longer).
void rename_import(std::string& image, const std::string& from, const std::string& to) {
    size_t strtab = file_offset(image, at<Elf64_Dyn>(image, dynamic_entry(image, DT_STRTAB)).d_un.d_ptr);
    size_t pos = image.find(from + '\0', strtab);
    ASSERT_NE(pos, std::string::npos);
    ASSERT_LE(to.size(), from.size());
    std::memcpy(image.data() + pos, to.c_str(), to.size() + 1);
    restamp(image);
}

// The file part of the segment that holds the module's code.
Elf64_Phdr code_segment(const std::string& image) {
    auto eh = at<Elf64_Ehdr>(image, 0);
    for (size_t i = 0; i < eh.e_phnum; ++i) {
        auto p = at<Elf64_Phdr>(image, eh.e_phoff + i * sizeof(Elf64_Phdr));
        if (p.p_type == PT_LOAD && (p.p_flags & PF_X)) return p;
    }
    return {};
}

struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    const char* logged = nullptr;  // what the log line must say, where it matters
};

std::vector<Damage> damages() {
    std::vector<Damage> d = {
        {"program headers beyond the file", [](std::string& m) { put<Elf64_Off>(m, offsetof(Elf64_Ehdr, e_phoff), m.size()); }},
        {"segment beyond the file",
         [](std::string& m) {
             size_t ph = segment_header(m, PT_LOAD);
             put<Elf64_Xword>(m, ph + offsetof(Elf64_Phdr, p_filesz), m.size() * 4);
         }},
        {"dynamic segment moved",
         [](std::string& m) {
             size_t ph = segment_header(m, PT_DYNAMIC);
             put<Elf64_Off>(m, ph + offsetof(Elf64_Phdr, p_offset), m.size() - 8);
         }},
        {"string table address",
         [](std::string& m) { put<Elf64_Addr>(m, dynamic_entry(m, DT_STRTAB) + 8, 0x7fff0000ull); }},
        {"symbol table address",
         [](std::string& m) { put<Elf64_Addr>(m, dynamic_entry(m, DT_SYMTAB) + 8, ~0ull - 4); }},
        {"relocation target",
         [](std::string& m) {
             size_t rela = file_offset(m, at<Elf64_Dyn>(m, dynamic_entry(m, DT_JMPREL)).d_un.d_ptr);
             put<Elf64_Addr>(m, rela, 0x10);  // into the read-only headers
         }},
        {"relocation type",
         [](std::string& m) {
             size_t rela = file_offset(m, at<Elf64_Dyn>(m, dynamic_entry(m, DT_JMPREL)).d_un.d_ptr);
             auto r = at<Elf64_Rela>(m, rela);
             r.r_info = ELF64_R_INFO(ELF64_R_SYM(r.r_info), 99);
             put(m, rela, r);
         }},
        {"another architecture", [](std::string& m) { put<Elf64_Half>(m, offsetof(Elf64_Ehdr, e_machine), EM_AARCH64 + 1); },
         "another architecture"},
        {"a search path",
         [](std::string& m) {
             put<Elf64_Sxword>(m, dynamic_entry(m, DT_SONAME), DT_RUNPATH);
             restamp(m);
         },
         "names a library search path"},
        {"a zeroed range of code",
         [](std::string& m) {
             Elf64_Phdr code = code_segment(m);
             std::memset(m.data() + code.p_offset + code.p_filesz / 2, 0, 256);
         },
         "do not match the build's stamp"},
        {"a byte of data overwritten",
         [](std::string& m) {
             size_t strtab = file_offset(m, at<Elf64_Dyn>(m, dynamic_entry(m, DT_STRTAB)).d_un.d_ptr);
             m[strtab + 1] ^= 0x20;
         },
         "do not match the build's stamp"},
        {"an import by full path", [](std::string& m) { rename_import(m, "libvtlplatform.so", "/x/c.so"); },
         "imports /x/c.so"},
        {"an import of another host library", [](std::string& m) { rename_import(m, "libvtlplatform.so", "libz.so"); },
         "imports libz.so"},
    };
    for (size_t cut : {0.0, 0.01, 0.1, 0.3, 0.5, 0.8, 0.95})
        d.push_back({"cut short", [cut](std::string& m) { m.resize(static_cast<size_t>(m.size() * cut) + 1); }});
    return d;
}

class ModuleChecks : public DosTest {
protected:
    void install(const std::string& name, const std::string& image) {
        std::ofstream(host_path("WINDOWS/SYSTEM/" + name), std::ios::binary) << image;
    }
    // Each damaged copy of the good module is refused with 11 and its log
    // line, and the good one still loads; what went otherwise, one line
    // each.
    std::string refusals_missed(const std::string& good) {
        std::string missed;
        install("GOOD.DLL", good);
        if (load("GOOD.DLL") != 32u) missed += "the good module does not load\n";
        int n = 0;
        for (const Damage& d : damages()) {
            std::string image = good;
            d.apply(image);
            std::string name = "BAD" + std::to_string(n++) + ".DLL";
            install(name, image);
            std::string log;
            UINT result = load(name, &log);
            if (result != 11u) missed += std::string(d.what) + ": loaded with " + std::to_string(result) + "\n";
            if (log.find("loader: C:\\WINDOWS\\SYSTEM\\" + name) == std::string::npos ||
                (d.logged && log.find(d.logged) == std::string::npos))
                missed += std::string(d.what) + ": logged " + log + "\n";
        }
        if (load("GOOD.DLL") != 32u) missed += "the good module no longer loads\n";
        return missed;
    }
    UINT load(const std::string& name, std::string* log = nullptr) {
        ::testing::internal::CaptureStderr();
        HINSTANCE h = LoadLibrary(("C:\\WINDOWS\\SYSTEM\\" + name).c_str());
        std::string out = ::testing::internal::GetCapturedStderr();
        if (log) *log = out;
        if (static_cast<UINT>(h) >= 32) {
            FreeLibrary(h);
            return 32;
        }
        return static_cast<UINT>(static_cast<UINT>(h));
    }
};

TEST_F(ModuleChecks, DamagedModulesAreRefusedWithError11AndTheMachineLivesOn) {
    const std::string good = read_file(good_module());
    ASSERT_FALSE(good.empty());
    // The machine runs in a process of its own: a damage the checks let
    // through could bring down only that process, and its end tells.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            boot();
            std::string missed = refusals_missed(good);
            std::fputs(missed.c_str(), stderr);
            std::_Exit(missed.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ModuleChecks, AHugeFileIsRefusedFromItsSizeAlone) {
    boot();
    {
        std::ofstream(host_path("WINDOWS/SYSTEM/HUGE.DLL"), std::ios::binary) << read_file(good_module());
    }
    fs::resize_file(host_path("WINDOWS/SYSTEM/HUGE.DLL"), 3ull << 30);  // sparse: 3 GB that take no disk
    EXPECT_EQ(load("HUGE.DLL"), 11u);
}

TEST_F(ModuleChecks, ModulesThatImportThemselvesOrEachOtherAreRefusedWithTheCycleLogged) {
    const std::string good = read_file(good_module());
    boot();
    std::string self = good;
    rename_import(self, "libvtlplatform.so", "SELF.DLL");
    install("SELF.DLL", self);
    std::string a = good, b = good;
    rename_import(a, "libvtlplatform.so", "PEERB.DLL");
    rename_import(b, "libvtlplatform.so", "PEERA.DLL");
    install("PEERA.DLL", a);
    install("PEERB.DLL", b);
    std::string log;
    EXPECT_EQ(load("SELF.DLL", &log), 11u);
    EXPECT_NE(log.find("import cycle refused: C:\\WINDOWS\\SYSTEM\\SELF.DLL -> C:\\WINDOWS\\SYSTEM\\SELF.DLL"),
              std::string::npos)
        << log;
    EXPECT_EQ(load("PEERA.DLL", &log), 11u);
    EXPECT_NE(log.find("PEERA.DLL -> C:\\WINDOWS\\SYSTEM\\PEERB.DLL -> C:\\WINDOWS\\SYSTEM\\PEERA.DLL"),
              std::string::npos)
        << log;
}

TEST_F(ModuleChecks, ALoadedLibrarysFileIsInUseUntilItIsFreed) {
    boot();
    install("INUSE.DLL", read_file(good_module()));
    HINSTANCE lib = LoadLibrary("C:\\WINDOWS\\SYSTEM\\INUSE.DLL");
    ASSERT_GE(static_cast<UINT>(lib), 32u);
    const char* path = "C:\\WINDOWS\\SYSTEM\\INUSE.DLL";
    int h = -1;
    EXPECT_EQ(_dos_open(path, DOS_O_RDWR, &h), unsigned(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(_dos_open(path, DOS_O_WRONLY, &h), unsigned(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(_dos_creat(path, _A_NORMAL, &h), unsigned(ERROR_SHARING_VIOLATION));  // truncation
    EXPECT_EQ(_dos_rename(path, "C:\\WINDOWS\\SYSTEM\\MOVED.DLL"), unsigned(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(_dos_delete(path), unsigned(ERROR_SHARING_VIOLATION));
    ASSERT_EQ(_dos_open(path, DOS_O_RDONLY, &h), 0u);  // reading it is fine
    _dos_close(h);
    FreeLibrary(lib);
    ASSERT_EQ(_dos_open(path, DOS_O_RDWR, &h), 0u);
    _dos_close(h);
    EXPECT_EQ(_dos_delete(path), 0u);
}

TEST(BuiltModules, CarryNoLibrarySearchPathAndPassTheLoadersChecks) {
    int seen = 0;
    for (const char* dir : {VTL_MODULE_DIR, VTL_TEST_MODULE_DIR})
        for (auto& e : fs::directory_iterator(dir)) {
            std::string ext = e.path().extension().string();
            if (ext != ".DLL" && ext != ".EXE" && ext != ".DRV") continue;
            std::string search_path, error;
            EXPECT_TRUE(host::module_file_passes_checks(e.path().string(), search_path, error))
                << e.path() << " " << error;
            EXPECT_EQ(search_path, "") << e.path();
            ++seen;
        }
    EXPECT_GT(seen, 5);
}

}  // namespace
}  // namespace vtl::test
