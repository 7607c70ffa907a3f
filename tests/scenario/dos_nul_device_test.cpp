// The NUL device: whatever the directory or extension, a last part named NUL
// opens the device, which reads nothing, swallows writes and leaves no file.
#include "dos_fixture.h"
#include "platform/win/kernel_files.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;
using NulDevice = DosTest;

TEST_F(NulDevice, EveryPathEndingInNulReachesTheDevice) {
    fs::create_directories(host_path("DOCS"));
    boot();
    // The paths cover the root, a bare name, lower case, a drive without a backslash, and a
    // subdirectory with an extension, so neither the form of the path nor the letter case decides
    // whether the device is found.
    for (const char* path : {"C:\\NUL", "NUL", "nul", "C:NUL", "C:\\DOCS\\NUL.TXT", "\\DOCS\\nul.doc"}) {
        SCOPED_TRACE(path);
        int h = -1;
        ASSERT_EQ(_dos_creat(path, _A_NORMAL, &h), 0u) << "creating the device opens it";
        unsigned n = 0;
        EXPECT_EQ(_dos_write(h, "swallowed", 9, &n), 0u);
        EXPECT_EQ(n, 9u) << "every byte is taken";
        EXPECT_EQ(_dos_commit(h), 0u);
        EXPECT_EQ(_dos_close(h), 0u);
        // The first handle stays open with SH_DENYRW while the second open runs; on an ordinary
        // file that mode would refuse it.
        ASSERT_EQ(_dos_open(path, DOS_O_RDWR | SH_DENYRW, &h), 0u);
        int second = -1;
        EXPECT_EQ(_dos_open(path, DOS_O_RDWR | SH_DENYRW, &second), 0u) << "a device has no sharing rules";
        char buf[4];
        EXPECT_EQ(_dos_read(h, buf, sizeof buf, &n), 0u);
        // The write left n at 9, so zero here shows that the read itself stored the count.
        EXPECT_EQ(n, 0u) << "it reads nothing";
        _dos_close(second);
        _dos_close(h);
    }
    EXPECT_FALSE(fs::exists(host_path("NUL")));
    // DOCS was made empty before the boot, so a stray NUL.TXT or NUL.DOC would show up here.
    EXPECT_TRUE(fs::is_empty(host_path("DOCS"))) << "no file was made";

    // The runtime's streams and KERNEL's files go the same way.
    DOSFILE* f = dos_fopen("C:\\DOCS\\NUL", "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dos_fprintf(f, "%s", "gone"), 4);
    EXPECT_EQ(dos_fclose(f), 0);
    HFILE k = _lcreat("NUL.LOG", 0);
    ASSERT_NE(k, HFILE_ERROR);
    EXPECT_EQ(_lwrite(k, "gone", 4), 4u);
    _lclose(k);
    EXPECT_TRUE(fs::is_empty(host_path("DOCS")));
    EXPECT_FALSE(fs::exists(host_path("NUL.LOG")));

    int h = -1;
    EXPECT_EQ(_dos_open("C:\\NOSUCH\\NUL", DOS_O_RDONLY, &h), unsigned(ERROR_PATH_NOT_FOUND))
        << "the device is there in directories that exist";
    // The root exists, so this fails on the file, not on the path as above.
    EXPECT_EQ(_dos_open("C:\\NULL.TXT", DOS_O_RDONLY, &h), unsigned(ERROR_FILE_NOT_FOUND)) << "NULL is a file name";
}

}  // namespace
}  // namespace vtl::test
