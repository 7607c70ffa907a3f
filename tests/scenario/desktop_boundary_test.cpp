// The desktop program keeps its writes to the machine's folders: a program
// of a drive that writes host files with the host's C library (native
// code, which the drives' opener cannot stop) gets an error outside the
// drives, and the installation of the default machine's programs replaces
// links that stand in their place instead of writing through them.
#include <sys/syscall.h>
#include <unistd.h>

#include "desktop_fixture.h"

namespace vtl::test {
namespace {

TEST(DesktopConfinement, ADriveProgramWritesWithTheHostsCLibraryOnlyInsideTheDrives) {
    if (!fs::exists(desktop_program())) GTEST_SKIP() << "no desktop program at " << desktop_program();
    // The Landlock version (1 << 0 asks for it); confinement needs the second.
    long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, 1u << 0);
    if (abi < 2) GTEST_SKIP() << "skipped: the kernel offers no Landlock of version 2 or later (" << abi << ")";
    TempDir dir, elsewhere;
    fs::create_directories(dir.path() / "c" / "WINDOWS" / "SYSTEM");
    std::ofstream(dir.path() / "c" / "WINDOWS" / "WIN.INI") << "[windows]\r\n";
    std::ofstream(dir.path() / "machine.ini") << "[machine]\nscreen = 640x480\n[drives]\nC = c\n";
    install_module(dir.path() / "c", "HOSTWRIT.EXE", "C:\\");
    fs::path outside = elsewhere.path() / "canary.txt", inside = dir.path() / "c" / "INSIDE.TXT";
    std::string result = outside.string() + ": refused; " + inside.string() + ": written";
    std::ofstream(dir.path() / "script.txt") << "start C:\\HOSTWRIT.EXE " << outside.string() << " "
                                             << inside.string() << "\nwait-for " << result << "\nquit\n";
    DesktopProcess p({"--headless", "--machine", (dir.path() / "machine.ini").string(), "--script",
                      (dir.path() / "script.txt").string()},
                     dir.path());
    EXPECT_EQ(p.finish(), 0) << p.output();
    EXPECT_FALSE(fs::exists(outside)) << "nothing is created outside the drives";
    EXPECT_EQ(read_file(inside), "written by a program of the drive\n");
}

TEST_F(DefaultMachine, InstallingTheProgramsReplacesLinksInTheirPlaceAndWritesNothingOutside) {
    ASSERT_EQ(run("quit\n"), 0) << output_;  // lays the machine out
    TempDir elsewhere;
    const std::string canary = "canary: the host file outside the drive\n";
    std::ofstream(elsewhere.path() / "CANARY.EXE", std::ios::binary) << canary;
    // One program's file a link to a file outside, another's a link to a
    // file outside that does not exist.
    fs::remove(c("WINDOWS/EDITOR.EXE"));
    fs::create_symlink(elsewhere.path() / "CANARY.EXE", c("WINDOWS/EDITOR.EXE"));
    fs::remove(c("WINDOWS/OLDFILE.EXE"));
    fs::create_symlink(elsewhere.path() / "NEW.EXE", c("WINDOWS/OLDFILE.EXE"));
    EXPECT_EQ(run(std::string(kAnswerAgeWarning) + "quit\n"), 0) << output_;
    EXPECT_TRUE(printed("Installed EDITOR.EXE")) << output_;
    EXPECT_EQ(read_file(elsewhere.path() / "CANARY.EXE"), canary);
    EXPECT_FALSE(fs::exists(elsewhere.path() / "NEW.EXE"));
    for (const char* program : {"WINDOWS/EDITOR.EXE", "WINDOWS/OLDFILE.EXE"}) {
        EXPECT_FALSE(fs::is_symlink(c(program))) << program;
        EXPECT_TRUE(fs::is_regular_file(c(program))) << program;
    }
}

}  // namespace
}  // namespace vtl::test
