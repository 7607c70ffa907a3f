// Hidden, system and archive are kept with the file on the host, so they
// survive a reboot; without extended attributes they last as long as the
// machine does.
#include <chrono>

#include "platform/host_probe.h"
#include "dos_fixture.h"

namespace vtl::test {
namespace {

using DosAttributes = DosTest;

unsigned attributes_of(const char* path) {
    unsigned a = 0xFFFF;
    return _dos_getfileattr(path, &a) == 0 ? a : 0xFFFF;
}

TEST_F(DosAttributes, HiddenAndArchiveSurviveAReboot) {
    put_host_file("DESCRIPT.ION", "x");
    put_host_file("PLAIN.TXT", "x");
    put_host_file("D/F.TXT", "x");
    boot();
    EXPECT_EQ(attributes_of("C:\\PLAIN.TXT"), unsigned(_A_ARCH));  // a host file is archived
    EXPECT_EQ(attributes_of("C:\\D"), unsigned(_A_SUBDIR));
    ASSERT_EQ(_dos_setfileattr("C:\\DESCRIPT.ION", _A_HIDDEN | _A_ARCH), 0u);
    ASSERT_EQ(_dos_setfileattr("C:\\PLAIN.TXT", _A_NORMAL), 0u);
    ASSERT_EQ(_dos_setfileattr("C:\\D", _A_HIDDEN), 0u);
    shut_down();
    boot();
    EXPECT_EQ(attributes_of("C:\\DESCRIPT.ION"), unsigned(_A_HIDDEN | _A_ARCH));
    EXPECT_EQ(attributes_of("C:\\PLAIN.TXT"), unsigned(_A_NORMAL));
    EXPECT_EQ(attributes_of("C:\\D"), unsigned(_A_SUBDIR | _A_HIDDEN));
    // Writing the file through DOS archives it again.
    int h = -1;
    unsigned n = 0;
    ASSERT_EQ(_dos_open("C:\\PLAIN.TXT", DOS_O_WRONLY, &h), 0u);
    _dos_write(h, "y", 1, &n);
    _dos_close(h);
    EXPECT_EQ(attributes_of("C:\\PLAIN.TXT"), unsigned(_A_ARCH));
    // New files get what they were made with, and archive.
    ASSERT_EQ(_dos_creat("C:\\NEW.SYS", _A_SYSTEM | _A_HIDDEN, &h), 0u);
    _dos_close(h);
    EXPECT_EQ(attributes_of("C:\\NEW.SYS"), unsigned(_A_SYSTEM | _A_HIDDEN | _A_ARCH));
}

// A directory read once with no DOS attributes in it is noted as such, so
// its entries are not read one by one again; what DOS stores there, and
// what a host move brings in, must still show.
TEST_F(DosAttributes, EntriesOfADirectoryNotedPlainStillShowTheirAttributes) {
    put_host_file("SET/A.TXT", "a");
    put_host_file("MOVE/B.TXT", "b");
    put_host_file("OTHER/MOVED.TXT", "m");
    auto an_hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* dir : {"SET", "MOVE"}) std::filesystem::last_write_time(host_path(dir), an_hour_ago);
    boot();
    EXPECT_EQ(find_names("C:\\SET\\*.*", 0), std::vector<std::string>{"A.TXT"});
    EXPECT_EQ(find_names("C:\\MOVE\\*.*", 0), std::vector<std::string>{"B.TXT"});
    ASSERT_EQ(_dos_setfileattr("C:\\SET\\A.TXT", _A_HIDDEN), 0u);  // leaves the directory's time as it is
    ASSERT_EQ(_dos_setfileattr("C:\\OTHER\\MOVED.TXT", _A_SYSTEM), 0u);
    std::filesystem::rename(host_path("OTHER/MOVED.TXT"), host_path("MOVE/MOVED.TXT"));
    std::filesystem::last_write_time(host_path("MOVE"), an_hour_ago + std::chrono::minutes(1));
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(find_names("C:\\SET\\*.*", 0).empty());
        EXPECT_EQ(find_names("C:\\MOVE\\*.*", 0), std::vector<std::string>{"B.TXT"});
        EXPECT_EQ(find_names("C:\\MOVE\\*.*", _A_SYSTEM), (std::vector<std::string>{"B.TXT", "MOVED.TXT"}));
        shut_down();
        boot();
    }
}

TEST_F(DosAttributes, WithoutExtendedAttributesTheyLastForTheMachinesLifetime) {
    put_host_file("H.TXT", "x");
    host::xattr_pretend_unsupported(true);
    boot();
    testing::internal::CaptureStderr();
    ASSERT_EQ(_dos_setfileattr("C:\\H.TXT", _A_HIDDEN), 0u);
    ASSERT_EQ(_dos_setfileattr("C:\\H.TXT", _A_HIDDEN | _A_SYSTEM), 0u);
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(attributes_of("C:\\H.TXT"), unsigned(_A_HIDDEN | _A_SYSTEM));
    EXPECT_NE(told.find("extended attributes"), std::string::npos);
    EXPECT_EQ(told.find("extended attributes"), told.rfind("extended attributes"));  // said once
    shut_down();
    boot();
    EXPECT_EQ(attributes_of("C:\\H.TXT"), unsigned(_A_ARCH));
    host::xattr_pretend_unsupported(false);
}

}  // namespace
}  // namespace vtl::test
