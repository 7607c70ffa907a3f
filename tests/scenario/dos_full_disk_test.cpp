// A drive configured with an amount of free space runs full: writes that
// make files longer take from it, a write that does not fit writes what
// fits, and deletes and truncations give the space back.
#include "dos_fixture.h"
#include "platform/win/kernel_files.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

class FullDisk : public DosTest {
protected:
    // Drive D: with 10,000 bytes free; its clusters are 512 bytes, as on
    // a FAT disk of that size.
    void boot_with_small_drive(host::WindowsVersion version = host::WindowsVersion::Win31) {
        boot([&](host::MachineConfig& c) {
            c.version = version;
            c.drives.push_back({'D', d_.path().string(), host::DriveType::Fixed, 10000});
        });
    }

    static unsigned long free_bytes() {
        diskfree_t f{};
        if (_dos_getdiskfree(4, &f) != 0) return ~0ul;
        return static_cast<unsigned long>(f.avail_clusters) * f.sectors_per_cluster * f.bytes_per_sector;
    }

    TempDir d_;
};

// What a program's copy loop does: reads the source in pieces and writes
// each one, stopping when a write takes less than it was given.
long copy_with_kernel_files(const char* from, const char* to) {
    HFILE in = _lopen(from, OF_READ);
    HFILE out = _lcreat(to, 0);
    if (in == HFILE_ERROR || out == HFILE_ERROR) return -1;
    char buf[4096];
    long total = 0;
    for (;;) {
        UINT n = _lread(in, buf, sizeof buf);
        if (n == 0 || n == static_cast<UINT>(HFILE_ERROR)) break;
        UINT w = _lwrite(out, buf, n);
        if (w == static_cast<UINT>(HFILE_ERROR)) return -1;
        total += w;
        if (w < n) break;  // the disk is full
    }
    _lclose(in);
    _lclose(out);
    return total;
}

TEST_F(FullDisk, ACopyStopsShortWhenTheDiskIsFullAndADeleteGivesTheSpaceBack) {
    put_host_file("SOURCE.DAT", std::string(25000, 's'));
    boot_with_small_drive();
    EXPECT_EQ(free_bytes(), 9728u) << "19 whole clusters of 512 bytes";
    long copied = -2;
    host::start_task("C:\\COPIER.EXE", [&](HINSTANCE, HINSTANCE) {
        copied = copy_with_kernel_files("C:\\SOURCE.DAT", "D:\\COPY.DAT");
        return 0;
    });
    host::run_until_idle();
    EXPECT_EQ(copied, 10000);
    EXPECT_EQ(fs::file_size(d_.path() / "COPY.DAT"), 10000u);
    EXPECT_EQ(free_bytes(), 0u);

    // Bytes inside a file can still be written; no byte more.
    HFILE f = _lopen("D:\\COPY.DAT", OF_READWRITE);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "overwritten", 11), 11u);
    EXPECT_EQ(_llseek(f, 9995, 0), 9995);
    EXPECT_EQ(_lwrite(f, "0123456789", 10), 5u);
    EXPECT_EQ(_llseek(f, 0, 2), 10000);
    EXPECT_EQ(_lwrite(f, "x", 1), 0u);
    // A shorter file gives the rest back (writing nothing sets the end).
    EXPECT_EQ(_llseek(f, 2000, 0), 2000);
    EXPECT_EQ(_lwrite(f, "", 0), 0u);
    EXPECT_EQ(free_bytes(), 7680u) << "8000 bytes back: 15 whole clusters";
    const std::string more(7800, 'm');
    EXPECT_EQ(_lwrite(f, more.data(), 7800), 7800u);
    EXPECT_EQ(free_bytes(), 0u) << "200 bytes left: less than a cluster";
    _lclose(f);

    OFSTRUCT of{};
    EXPECT_NE(OpenFile("D:\\COPY.DAT", &of, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(free_bytes(), 9728u);
    EXPECT_EQ(copy_with_kernel_files("C:\\SOURCE.DAT", "D:\\AGAIN.DAT"), 10000);
    // Replacing a file frees what it held before the new one is written.
    EXPECT_EQ(copy_with_kernel_files("C:\\SOURCE.DAT", "D:\\AGAIN.DAT"), 10000);
    EXPECT_EQ(free_bytes(), 0u);
}

TEST_F(FullDisk, EveryWayOfWritingSeesTheFullDisk) {
    const std::string data(12000, 'd');
    struct Way {
        const char* name;
        host::WindowsVersion version;
        std::function<long()> write;  // the bytes it reports written, -1 when it reports no failure
        long reported;
    };
    const Way ways[] = {
        {"DOS handles", host::WindowsVersion::Win31,
         [&] {
             int h = -1;
             unsigned n = 0;
             if (_dos_creat("D:\\OUT.DAT", _A_NORMAL, &h) || _dos_write(h, data.data(), 12000, &n)) return -1L;
             _dos_close(h);
             return static_cast<long>(n);
         },
         10000},
        {"_hwrite", host::WindowsVersion::Win31,
         [&] {
             HFILE h = _lcreat("D:\\OUT.DAT", 0);
             long n = _hwrite(h, data.data(), 12000);
             _lclose(h);
             return n;
         },
         10000},
        {"runtime stream in small pieces", host::WindowsVersion::Win31,
         [&] {
             DOSFILE* s = dos_fopen("D:\\OUT.DAT", "wb");
             if (!s) return -1L;
             long n = 0;
             for (int i = 0; i < 12; ++i) n += static_cast<long>(dos_fwrite(data.data(), 1, 1000, s));
             // The pieces fill the buffer; the last of them fail when the
             // stream is closed, and it says so.
             bool failed = dos_fclose(s) != 0;
             return failed ? n : -1L;
         },
         12000},
        {"runtime stream at once", host::WindowsVersion::Win31,
         [&] {
             DOSFILE* s = dos_fopen("D:\\OUT.DAT", "wb");
             if (!s) return -1L;
             auto n = static_cast<long>(dos_fwrite(data.data(), 1, 12000, s));
             bool error = dos_ferror(s) != 0;
             dos_fclose(s);
             return error ? n : -1L;
         },
         10000},
        {"long-name services", host::WindowsVersion::Win95,
         [&] {
             int h = -1;
             unsigned taken = 0, n = 0;
             if (dos_lfn_open("D:\\A long output name.dat", DOS_O_RDWR, _A_NORMAL,
                              LFN_ACTION_CREATE | LFN_ACTION_TRUNCATE, &h, &taken) ||
                 _dos_write(h, data.data(), 12000, &n))
                 return -1L;
             _dos_close(h);
             return static_cast<long>(n);
         },
         10000},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (auto& e : fs::directory_iterator(d_.path())) fs::remove(e.path());
        boot_with_small_drive(way.version);
        EXPECT_EQ(way.write(), way.reported);
        std::uintmax_t size = 0;
        for (auto& e : fs::directory_iterator(d_.path())) size += fs::file_size(e.path());
        EXPECT_EQ(size, 10000u);
        EXPECT_EQ(free_bytes(), 0u);
        shut_down();
    }
}

}  // namespace
}  // namespace vtl::test
