// The machine configuration: its file form, and the settings that change
// what the machine reports (date, free space).
#include <fstream>

#include "harness/machine_fixture.h"
#include "platform/dos.h"
#include "platform/dosrt.h"

namespace vtl::test {
namespace {

using MachineConfiguration = MachineTest;

TEST_F(MachineConfiguration, FileFormIsReadAndBadLinesAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        bool ok;
        const char* error_part;
    };
    const Case cases[] = {
        {"[machine]\nscreen=800x600\nwindows=95\nclock=real\ndate=1999-11-01\nctl3d=no\ncolors=2\n[drives]\nC=c\nD=d, cdrom\n"
         "E=e, removable, free=1440000, flush=no\n[environment]\nVTL=/HIDE\n",
         true, ""},
        {"[machine]\nscreen=10x10\n", false, ":2: screen"},
        {"[machine]\nwindows=98\n", false, ":2: windows"},
        {"[machine]\ncolors=4\n", false, ":2: colors must be 2, 16 or 256"},
        {"[machine]\ndate=1979-12-31\n", false, ":2: date"},
        {"[drives]\nCC=c\n", false, ":2: a drive"},
        {"[drives]\nC=c\nC=d\n", false, ":3: drive C:"},
        {"[drives]\nC=c, floppy\n", false, ":2: a drive option"},
        {"[drives]\nC=c, flush=maybe\n", false, ":2: a drive option"},
        {"[mystery]\n", false, ":1: unknown section"},
        {"[machine]\nno equals sign\n", false, ":2: expected"},
    };
    for (auto& c : cases) {
        auto path = c_drive() / "machine.ini";
        std::ofstream(path) << c.text;
        host::MachineConfig config;
        std::string error;
        EXPECT_EQ(host::load_machine_config(path.string(), config, error), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
        }
        if (c.ok) {
            EXPECT_EQ(config.screen_width, 800);
            EXPECT_EQ(config.version, host::WindowsVersion::Win95);
            EXPECT_FALSE(config.ctl3d);
            EXPECT_EQ(config.colors, 2);
            EXPECT_GT(config.start_time, 0);
            ASSERT_EQ(config.drives.size(), 3u);
            EXPECT_EQ(config.drives[1].type, host::DriveType::CdRom);
            EXPECT_EQ(config.drives[2].free_bytes, 1440000);
            EXPECT_TRUE(config.drives[1].flush);
            EXPECT_FALSE(config.drives[2].flush);
            EXPECT_EQ(config.environment["VTL"], "/HIDE");
            EXPECT_EQ(config.state_directory, c_drive().string()) << "by default beside the file";
        }
    }
    // The state folder is taken relative to the file unless it starts at /.
    auto path = c_drive() / "machine.ini";
    for (auto [line, expected] : {std::pair<std::string, std::string>{"state = kept", (c_drive() / "kept").string()},
                                  {"state = /var/tmp/machine", "/var/tmp/machine"}}) {
        std::ofstream(path) << "[machine]\n" << line << "\n";
        host::MachineConfig config;
        std::string error;
        ASSERT_TRUE(host::load_machine_config(path.string(), config, error)) << error;
        EXPECT_EQ(config.state_directory, expected);
    }
}

TEST_F(MachineConfiguration, AByteOrderMarkAndWindowsLineEndsAreNoPartOfTheLines) {
    auto path = c_drive() / "machine.ini";
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF[machine]\r\n; comment\r\n# comment\r\nscreen = 800x600\r\n"
                                             "windows = NT\r\n[drives]\r\nC = \"c\"\r\n";
    host::MachineConfig config;
    std::string error;
    ASSERT_TRUE(host::load_machine_config(path.string(), config, error)) << error;
    EXPECT_EQ(config.screen_width, 800);
    EXPECT_EQ(config.version, host::WindowsVersion::WinNT);
    ASSERT_EQ(config.drives.size(), 1u);
    EXPECT_EQ(config.drives[0].host_path, (c_drive() / "c").string());

    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF[machine]\r\n\r\nwindows=98\r\n";
    EXPECT_FALSE(host::load_machine_config(path.string(), config, error));
    EXPECT_NE(error.find(":3: windows"), std::string::npos) << error;
}

TEST_F(MachineConfiguration, TheDateStartsWhereConfiguredAndMovesWithTheClock) {
    std::ofstream(c_drive() / "m.ini") << "[machine]\ndate=1999-11-01 23:59:58\n";
    host::MachineConfig read;
    std::string error;
    ASSERT_TRUE(host::load_machine_config((c_drive() / "m.ini").string(), read, error)) << error;
    // The start time goes through the parser first, so this test covers the path from the file's
    // date line to the DOS calls.
    boot([&](host::MachineConfig& c) { c.start_time = read.start_time; });
    dosdate_t d{};
    _dos_getdate(&d);
    EXPECT_EQ(d.year, 1999);
    EXPECT_EQ(d.month, 11);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.dayofweek, 1) << "1 November 1999 was a Monday";
    // 3000 ms after 23:59:58 is 00:00:01 on the next day, so the date must roll over to the 2nd
    // with the clock.
    host::advance_clock(3000);
    _dos_getdate(&d);
    EXPECT_EQ(d.day, 2);
    dostime_t t{};
    _dos_gettime(&t);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.second, 1);
    long now = dos_time(nullptr);
    dos_tm* tm = dos_localtime(&now);
    ASSERT_TRUE(tm);
    // The C library counts years from 1900 and months from 0, so November 1999 is 99 and 10.
    EXPECT_EQ(tm->tm_year, 99);
    EXPECT_EQ(tm->tm_mon, 10);
}

TEST_F(MachineConfiguration, ConfiguredFreeSpaceCapsWhatDosReports) {
    boot([](host::MachineConfig& c) { c.drives[0].free_bytes = 100000; });
    diskfree_t f{};
    // DOS numbers drives from 1 for A:, so 3 is C:.
    ASSERT_EQ(_dos_getdiskfree(3, &f), 0u);
    unsigned long long free_bytes =
        static_cast<unsigned long long>(f.avail_clusters) * f.sectors_per_cluster * f.bytes_per_sector;
    EXPECT_LE(free_bytes, 100000u);
    // Free space is reported in whole clusters, so it may fall short of the cap by less than one
    // cluster. With 2048-byte clusters, for example, 100000 bytes would give 48 clusters, or 98304
    // bytes.
    EXPECT_GT(free_bytes, 100000u - static_cast<unsigned long long>(f.sectors_per_cluster) * f.bytes_per_sector);
}

}  // namespace
}  // namespace vtl::test
