// Host names as DOS shows them: short names in upper case, stable aliases
// for the rest, case-insensitive lookup, and no way off the drive.
#include <algorithm>
#include <cstdio>
#include <map>

#include "dos_fixture.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;
using DosNames = DosTest;

TEST_F(DosNames, HostNamesAppearAsShortNamesOrStableAliases) {
    put_host_file("DATA/readme.txt", "lower");
    put_host_file("DATA/Long File Name.txt", "long");
    put_host_file("DATA/Another Long Name.txt", "another");
    put_host_file("DATA/caf\xC3\xA9.doc", "cafe");
    put_host_file("DATA/\xCE\xB1\xCE\xB2\xCE\xB3.txt", "greek");
    boot();
    const std::vector<std::string> expected = {".", "..", "ANOTHE~1.TXT", "LONGFI~1.TXT", "CAF\x90.DOC", "README.TXT",
                                               "___~1.TXT"};
    EXPECT_EQ(find_names("C:\\DATA\\*.*"), expected);
    EXPECT_EQ(find_names("C:\\DATA\\*.*"), expected);  // the same on every listing
    EXPECT_EQ(read_dos_file("C:\\DATA\\LONGFI~1.TXT"), "long");
    EXPECT_EQ(read_dos_file("c:\\data\\README.txt"), "lower");  // any case finds it
    EXPECT_EQ(read_dos_file("C:\\DATA\\___~1.TXT"), "greek");

    // A new name that sorts first and shares the basis moves no alias, in
    // this session or after a reboot.
    put_host_file("DATA/Long File Apple.txt", "apple");
    EXPECT_EQ(read_dos_file("C:\\DATA\\LONGFI~1.TXT"), "long");
    shut_down();
    boot();
    EXPECT_EQ(read_dos_file("C:\\DATA\\LONGFI~1.TXT"), "long");
    EXPECT_EQ(read_dos_file("C:\\DATA\\ANOTHE~1.TXT"), "another");
    EXPECT_EQ(read_dos_file("C:\\DATA\\LONGFI~2.TXT"), "apple");
    EXPECT_TRUE(fs::exists(host_path("DATA/Long File Name.txt")));  // no host file was renamed
}

TEST_F(DosNames, NamesThatDifferOnlyInCaseStayReachableUnderTheirOwnNames) {
    put_host_file("readme.txt", "lower");
    put_host_file("README.TXT", "upper");
    put_host_file("ReadMe.Txt", "mixed");
    boot();
    EXPECT_EQ(find_names("C:\\READ*.*"), (std::vector<std::string>{"README.TXT", "README~1.TXT", "README~2.TXT"}));
    EXPECT_EQ(read_dos_file("C:\\README.TXT"), "upper");
    std::string both = read_dos_file("C:\\README~1.TXT") + read_dos_file("C:\\README~2.TXT");
    EXPECT_TRUE(both == "mixedlower" || both == "lowermixed") << both;
    // Writing through one name leaves the others as they were.
    int h = -1;
    ASSERT_EQ(_dos_creat("C:\\README~1.TXT", _A_NORMAL, &h), 0u);
    _dos_close(h);
    EXPECT_EQ(host_file("README.TXT"), "upper");
    EXPECT_EQ(host_file("readme.txt").size() + host_file("ReadMe.Txt").size(), 5u);
}

TEST_F(DosNames, NamesMadeThroughDosAreUpperCaseOnTheHost) {
    boot();
    ASSERT_EQ(_dos_mkdir("C:\\newdir"), 0u);
    int h = -1;
    ASSERT_EQ(_dos_creat("c:\\newdir\\report.txt", _A_NORMAL, &h), 0u);
    _dos_close(h);
    EXPECT_TRUE(fs::is_regular_file(host_path("NEWDIR/REPORT.TXT")));
    // Names that are not short names are refused rather than cut.
    EXPECT_EQ(_dos_creat("C:\\NEWDIR\\LONGFILENAME.TXT", _A_NORMAL, &h), unsigned(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(_dos_mkdir("C:\\A+B"), unsigned(ERROR_PATH_NOT_FOUND));
    // Device names make no files (NUL opens its device: dos_nul_device_test).
    EXPECT_EQ(_dos_creat("C:\\CON", _A_NORMAL, &h), unsigned(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(fs::exists(host_path("NUL")));
}

TEST_F(DosNames, NoPathLeavesItsDrive) {
    TempDir outside;
    std::ofstream(outside.path() / "SECRET.TXT") << "secret";
    fs::create_symlink(outside.path(), host_path("OUT"));
    fs::create_symlink(outside.path() / "SECRET.TXT", host_path("LINK.TXT"));
    put_host_file("IN/INSIDE.TXT", "inside");
    fs::create_symlink(host_path("IN/INSIDE.TXT"), host_path("NEAR.TXT"));
    boot();
    char full[80];
    EXPECT_EQ(dos_fullpath(full, "C:\\..\\SECRET.TXT", sizeof full), nullptr);
    EXPECT_EQ(dos_errno(), DOS_ENOENT);
    EXPECT_EQ(read_dos_file("C:\\IN\\..\\..\\SECRET.TXT"), "<cannot open>");
    EXPECT_EQ(_dos_chdir("C:\\.."), unsigned(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(read_dos_file("C:\\OUT\\SECRET.TXT"), "<cannot open>");
    EXPECT_EQ(read_dos_file("C:\\LINK.TXT"), "<cannot open>");
    EXPECT_EQ(read_dos_file("C:\\NEAR.TXT"), "inside");  // a link within the drive is its target
    auto names = find_names("C:\\*.*");
    EXPECT_EQ(std::count(names.begin(), names.end(), "OUT"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "LINK.TXT"), 0);
    EXPECT_EQ(_dos_delete("C:\\IN\\..\\..\\OUT\\SECRET.TXT"), unsigned(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(fs::exists(outside.path() / "SECRET.TXT"));
}

// Walks the tree below a DOS directory with find first and next, as a
// finder or a recursive copy does, and gives every directory it enters.
void walk(const std::string& dir, std::vector<std::string>& entered) {
    entered.push_back(dir);
    ASSERT_LT(entered.size(), 100u) << "the walk loops";
    std::vector<std::string> subdirs;
    find_t f;
    for (unsigned r = _dos_findfirst((dir + "\\*.*").c_str(), _A_SUBDIR, &f); r == 0; r = _dos_findnext(&f))
        if ((f.attrib & _A_SUBDIR) && f.name[0] != '.') subdirs.push_back(f.name);
    for (auto& s : subdirs) walk(dir + "\\" + s, entered);
}

std::vector<std::string> walk_from(const std::string& dir) {
    std::vector<std::string> entered;
    walk(dir, entered);
    std::sort(entered.begin(), entered.end());
    return entered;
}

TEST_F(DosNames, LinksUpTheirOwnTreeAreNotListedSoAWalkSeesEachDirectoryOnce) {
    put_host_file("A/B/DEEP.TXT");
    fs::create_symlink(host_path("A"), host_path("A/B/UP"));      // its own parent
    fs::create_symlink(host_path("A/B"), host_path("A/B/SELF"));  // itself
    fs::create_symlink(c_drive(), host_path("A/ROOT"));           // the drive's root
    fs::create_symlink("..", host_path("A/PARENT"));              // the same, relative
    fs::create_symlink("B", host_path("A/NEXT"));                 // a child: a second name, listed
    boot();
    EXPECT_EQ(walk_from("C:"), (std::vector<std::string>{"C:", "C:\\A", "C:\\A\\B", "C:\\A\\NEXT", "C:\\WINDOWS",
                                                         "C:\\WINDOWS\\SYSTEM"}));
    EXPECT_EQ(find_names("C:\\A\\B\\*.*", _A_SUBDIR).size(), 3u) << "., .. and DEEP.TXT";
    EXPECT_EQ(read_dos_file("C:\\A\\B\\UP\\B\\DEEP.TXT"), "<cannot open>");
    EXPECT_EQ(read_dos_file("C:\\A\\NEXT\\DEEP.TXT"), "x");
}

TEST_F(DosNames, LinksThatLeadBackAlongTheWayInAreNotListedEither) {
    // ONE and TWO link to each other: neither link leads to an ancestor of
    // its own directory, but following one and then the other would.
    put_host_file("ONE/A.TXT");
    put_host_file("TWO/B.TXT");
    fs::create_symlink(host_path("TWO"), host_path("ONE/TOTWO"));
    fs::create_symlink(host_path("ONE"), host_path("TWO/TOONE"));
    boot();
    EXPECT_EQ(walk_from("C:"), (std::vector<std::string>{"C:", "C:\\ONE", "C:\\ONE\\TOTWO", "C:\\TWO", "C:\\TWO\\TOONE",
                                                         "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM"}));
    EXPECT_EQ(read_dos_file("C:\\ONE\\TOTWO\\B.TXT"), "x");
}

TEST_F(DosNames, EachTaskHasItsOwnCurrentDriveAndDirectories) {
    put_host_file("ONE/A.TXT", "one");
    put_host_file("TWO/A.TXT", "two");
    TempDir d_drive;
    boot([&](host::MachineConfig& c) { c.drives.push_back({'D', d_drive.path().string(), host::DriveType::Fixed}); });
    ASSERT_EQ(_dos_chdir("C:\\ONE"), 0u);
    std::string seen_by_task, task_cwd;
    host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        char buf[80];
        task_cwd = _getcwd(buf, sizeof buf);  // a program starts where its creator is
        _dos_chdir("\\TWO");
        seen_by_task = read_dos_file("A.TXT");
        _chdrive(4);
        return 0;
    });
    host::run_until_idle();
    EXPECT_EQ(task_cwd, "C:\\ONE");
    EXPECT_EQ(seen_by_task, "two");
    EXPECT_EQ(read_dos_file("A.TXT"), "one");
    EXPECT_EQ(_getdrive(), 3);
    ASSERT_EQ(_chdrive(4), 0);
    char buf[80];
    EXPECT_STREQ(_getdcwd(3, buf, sizeof buf), "C:\\ONE");  // each drive keeps its directory
    EXPECT_STREQ(_getcwd(buf, sizeof buf), "D:\\");
    EXPECT_EQ(_chdrive(5), -1);
    // A directory that is some task's current directory stays.
    EXPECT_EQ(_dos_rmdir("C:\\ONE"), unsigned(ERROR_CURRENT_DIRECTORY));
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// A directory too large for its extended attribute keeps its aliases in
// the drive's store of the state folder, across reboots, while host files
// go and new ones that sort before them come.
TEST_F(DosNames, AliasesOfADirectoryTooLargeForItsAttributeSurviveAReboot) {
    TempDir state;
    auto with_state = [&](host::MachineConfig& c) { c.state_directory = state.path().string(); };
    auto host_name = [](int i) {
        char name[40];
        std::snprintf(name, sizeof name, "Holiday photo %05d.jpeg", i);
        return std::string(name);
    };
    constexpr int kFiles = 20000;
    for (int i = 0; i < kFiles; ++i) put_host_file("PHOTOS/" + host_name(i), host_name(i));
    boot(with_state);
    std::vector<std::string> first = find_names("C:\\PHOTOS\\*.*", 0);
    ASSERT_EQ(first.size(), static_cast<size_t>(kFiles));
    std::map<std::string, std::string> alias_of;  // host name -> alias
    for (auto& alias : first) alias_of[read_dos_file(("C:\\PHOTOS\\" + alias).c_str())] = alias;
    ASSERT_EQ(alias_of.size(), static_cast<size_t>(kFiles));
    EXPECT_FALSE(fs::is_empty(state.path()));  // the store the record went to
    shut_down();

    for (int i = 0; i < kFiles; i += 7) fs::remove(host_path("PHOTOS/" + host_name(i)));
    for (int i = 0; i < 40; ++i) put_host_file("PHOTOS/Holiday photo !" + std::to_string(i) + ".jpeg", "new");
    boot(with_state);
    for (int i = 0; i < kFiles; ++i) {
        if (i % 7 == 0) continue;
        const std::string& alias = alias_of[host_name(i)];
        ASSERT_EQ(read_dos_file(("C:\\PHOTOS\\" + alias).c_str()), host_name(i)) << alias;
    }
    EXPECT_EQ(find_names("C:\\PHOTOS\\*.*", 0).size(), static_cast<size_t>(kFiles - (kFiles + 6) / 7 + 40));
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// Links are followed as the host follows them: chains, "..", absolute
// targets and links inside the target's text; whatever ends off the
// drive, nowhere or in a loop is not listed.
TEST_F(DosNames, LinksAreListedAsWhatTheyLeadToOnTheDrive) {
    TempDir outside;
    std::ofstream(outside.path() / "SECRET.TXT") << "secret";
    put_host_file("DATA/SUB/TARGET.TXT", "target");
    put_host_file("DATA/FILE.TXT", "file");
    fs::create_symlink(outside.path(), host_path("OUTSIDE"));
    const std::pair<const char*, std::string> links[] = {
        {"SIBLING.TXT", "FILE.TXT"},
        {"DOWN.TXT", "SUB/TARGET.TXT"},
        {"CHAIN.TXT", "SIBLING.TXT"},
        {"UPDOWN.TXT", "../DATA/./SUB//TARGET.TXT"},
        {"ABSOLUTE.TXT", host_path("DATA/FILE.TXT").string()},
        {"SUBDIR", "SUB"},
        {"VIALINK.TXT", "SUBDIR/TARGET.TXT"},
        {"ESCAPE.TXT", "../OUTSIDE/SECRET.TXT"},
        {"UPOUT.TXT", "../../" + outside.path().filename().string() + "/SECRET.TXT"},
        {"DANGLING.TXT", "MISSING.TXT"},
        {"LOOPA.TXT", "LOOPB.TXT"},
        {"LOOPB.TXT", "LOOPA.TXT"},
        {"PASTFILE.TXT", "FILE.TXT/../FILE.TXT"},
    };
    for (auto& [name, target] : links) fs::create_symlink(target, host_path(std::string("DATA/") + name));
    boot();
    std::vector<std::string> names = find_names("C:\\DATA\\*.*");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "ABSOLUTE.TXT", "CHAIN.TXT", "DOWN.TXT", "FILE.TXT",
                                               "SIBLING.TXT", "SUB", "SUBDIR", "UPDOWN.TXT", "VIALINK.TXT"}));
    EXPECT_EQ(read_dos_file("C:\\DATA\\CHAIN.TXT"), "file");
    EXPECT_EQ(read_dos_file("C:\\DATA\\UPDOWN.TXT"), "target");
    EXPECT_EQ(read_dos_file("C:\\DATA\\SUBDIR\\TARGET.TXT"), "target");
}

}  // namespace
}  // namespace vtl::test
