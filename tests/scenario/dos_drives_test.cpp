// Drive letters: types, CD-ROM queries, free space, unmapped letters and
// drives that are not ready.
#include "platform/host_probe.h"
#include "dos_fixture.h"
#include "platform/win/kernel_files.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;
using DosDrives = DosTest;

// C: comes from the fixture and the lambda adds A:, E: and F:, so B: is the gap used for the
// unmapped cases.
TEST_F(DosDrives, TypesCdRomQueriesAndFreeSpace) {
    TempDir a, e, f;
    std::ofstream(f.path() / "SETUP.EXE") << "cd";
    boot([&](host::MachineConfig& c) {
        c.drives.push_back({'A', a.path().string(), host::DriveType::Removable});
        c.drives.push_back({'E', e.path().string(), host::DriveType::Remote});
        c.drives.push_back({'F', f.path().string(), host::DriveType::CdRom});
    });
    // GetDriveType and the CD-ROM calls number drives from 0, so C: is 2 and F: is 5.
    // _dos_getdiskfree and _dos_getdrive count from 1, so C: is 3 further down.
    EXPECT_EQ(GetDriveType(0), UINT(DRIVE_REMOVABLE));
    EXPECT_EQ(GetDriveType(1), 0u);
    EXPECT_EQ(GetDriveType(2), UINT(DRIVE_FIXED));
    EXPECT_EQ(GetDriveType(4), UINT(DRIVE_REMOTE));
    EXPECT_EQ(GetDriveType(5), UINT(DRIVE_REMOTE));  // CD-ROM drives are remote drives to Windows 3.1
    WORD first = 0;
    EXPECT_EQ(dos_cdrom_count(&first), 1);
    EXPECT_EQ(first, 5);
    EXPECT_NE(dos_cdrom_drive_check(5), 0);
    // E: has the same GetDriveType result as F:, so only this check tells a network drive from a
    // CD-ROM.
    EXPECT_EQ(dos_cdrom_drive_check(4), 0);

    // A CD-ROM takes no writes; its files are read-only.
    int h = -1;
    unsigned attrib = 0;
    EXPECT_EQ(_dos_creat("F:\\NEW.TXT", _A_NORMAL, &h), unsigned(ERROR_ACCESS_DENIED));
    EXPECT_EQ(_dos_getfileattr("F:\\SETUP.EXE", &attrib), 0u);
    EXPECT_EQ(attrib & _A_RDONLY, unsigned(_A_RDONLY));
    EXPECT_EQ(_dos_delete("F:\\SETUP.EXE"), unsigned(ERROR_ACCESS_DENIED));
    EXPECT_EQ(_dos_open("F:\\SETUP.EXE", DOS_O_RDONLY, &h), 0u);
    _dos_close(h);

    diskfree_t df;
    ASSERT_EQ(_dos_getdiskfree(3, &df), 0u);
    EXPECT_EQ(df.bytes_per_sector, 512);
    EXPECT_GT(df.avail_clusters, 0);
    EXPECT_LE(df.avail_clusters, df.total_clusters);
    // Drive 2 is the unmapped B:, and 27 is one past Z:.
    EXPECT_EQ(_dos_getdiskfree(2, &df), unsigned(ERROR_INVALID_DRIVE));
    EXPECT_EQ(_dos_getdiskfree(27, &df), unsigned(ERROR_INVALID_DRIVE));
    EXPECT_EQ(_dos_open("B:\\X.TXT", DOS_O_RDONLY, &h), unsigned(ERROR_INVALID_DRIVE));
    unsigned drives = 0;
    // The call returns no status, so a refusal shows only by reading the current drive back. The
    // drive count is filled in even then.
    _dos_setdrive(2, &drives);  // not mapped: the current drive stays
    unsigned current = 0;
    _dos_getdrive(&current);
    EXPECT_EQ(current, 3u);
    EXPECT_EQ(drives, 26u);
}

TEST_F(DosDrives, ADriveWithoutItsDirectoryIsNotReadyQuietlyWhenTheErrorModeSaysSo) {
    // The name is built from C:'s own directory name, which puts the path beside the C: tree and
    // not inside it. Nothing creates it yet, so A: is mapped but has no disk.
    auto gone = c_drive().parent_path() / (c_drive().filename().string() + "-floppy");
    boot([&](host::MachineConfig& c) { c.drives.push_back({'A', gone.string(), host::DriveType::Removable}); });
    std::vector<char> reported;
    host::set_critical_error_reporter([&](char d) { reported.push_back(d); });
    find_t f;
    EXPECT_EQ(_dos_findfirst("A:\\*.*", 0, &f), unsigned(ERROR_NOT_READY));
    EXPECT_EQ(reported, std::vector<char>{'A'});
    // The error code still comes back in this mode, but the reporter is not called, so the count
    // stays at the 1 left by the search above.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    diskfree_t df;
    EXPECT_EQ(_dos_getdiskfree(1, &df), unsigned(ERROR_NOT_READY));
    EXPECT_EQ(reported.size(), 1u);
    // The disk arrives.
    fs::create_directories(gone);
    std::ofstream(gone / "DISK1.TXT") << "1";
    // No reboot is needed: the next search finds the directory that has appeared.
    EXPECT_EQ(find_names("A:\\*.*", 0), std::vector<std::string>{"DISK1.TXT"});
    fs::remove_all(gone);
    SetErrorMode(0);
    // The reporter holds a reference to the local vector, so it must be removed before the test
    // returns.
    host::set_critical_error_reporter(nullptr);
}

}  // namespace
}  // namespace vtl::test
