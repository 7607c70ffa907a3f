// Nothing the machine does reaches a host file outside its drives: links of
// every kind meet every way the machine writes and reads files (DOS, the
// runtime's streams, profiles, VerInstallFile), and a canary outside stays
// byte for byte as it was, with nothing new beside it and no open blocking.
#include <sys/stat.h>

#include <algorithm>

#include "platform/host_probe.h"
#include "dos_fixture.h"
#include "platform/shell.h"
#include "platform/ver.h"
#include "platform/win.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

const std::string kCanary = "canary: the host file outside the drive\n";

std::vector<std::string> entries_of(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each operation tries to reach through a DOS name; true when it said it
// succeeded.
struct Operation {
    const char* what;
    std::function<bool(const std::string& dos_path)> run;
};

const Operation kOperations[] = {
    {"read through DOS", [](const std::string& p) {
         int h = -1;
         bool ok = _dos_open(p.c_str(), DOS_O_RDONLY, &h) == 0;
         if (ok) _dos_close(h);
         return ok;
     }},
    {"write through DOS", [](const std::string& p) {
         int h = -1;
         bool ok = _dos_open(p.c_str(), DOS_O_RDWR, &h) == 0;
         if (ok) {
             unsigned n = 0;
             _dos_write(h, "evil", 4, &n);
             _dos_close(h);
         }
         return ok;
     }},
    {"create through DOS", [](const std::string& p) {
         int h = -1;
         bool ok = _dos_creat(p.c_str(), _A_NORMAL, &h) == 0;
         if (ok) _dos_close(h);
         return ok;
     }},
    {"long-name open or create", [](const std::string& p) {
         int h = -1;
         bool ok = dos_lfn_open(p.c_str(), DOS_O_RDWR, 0, 0x12, &h, nullptr) == 0;
         if (ok) _dos_close(h);
         return ok;
     }},
    {"runtime stream for writing", [](const std::string& p) {
         DOSFILE* f = dos_fopen(p.c_str(), "w");
         if (!f) return false;
         dos_fputs("evil", f);
         dos_fclose(f);
         return true;
     }},
    {"attributes", [](const std::string& p) { return _dos_setfileattr(p.c_str(), _A_HIDDEN) == 0; }},
    {"profile write", [](const std::string& p) {
         return WritePrivateProfileString("evil", "key", "value", p.c_str()) != FALSE;
     }},
    {"profile read", [](const std::string& p) {
         char buf[64];
         return GetPrivateProfileString("canary", nullptr, "", buf, sizeof buf, p.c_str()) > 0;
     }},
    {"version installation", [](const std::string& p) {
         std::string dir = p.substr(0, p.rfind('\\') + 1), file = p.substr(p.rfind('\\') + 1);
         char tmp[80];
         UINT len = sizeof tmp;
         return VerInstallFile(VIFF_FORCEINSTALL, "SOURCE.TXT", file.c_str(), "C:\\", dir.c_str(), "", tmp, &len) == 0;
     }},
};

class DriveBoundary : public DosTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        DosTest::SetUp();
        host::opener_force_walk(GetParam());
        std::ofstream(outside_.path() / "CANARY.INI", std::ios::binary) << kCanary;
        mkfifo((outside_.path() / "PIPE").c_str(), 0666);
        put_host_file("SOURCE.TXT", "source");
        put_host_file("SUB/REAL.INI", "[inside]\nkey=1\n");
        put_host_file("SUB/PLAIN.INI", "[inside]\nkey=1\n");
        fs::create_directories(host_path("WINDOWS"));
        fs::create_symlink(outside_.path() / "CANARY.INI", host_path("WINDOWS/EVIL.INI"));     // to a file
        fs::create_symlink(outside_.path(), host_path("OUTDIR"));                               // to a directory
        fs::create_symlink(outside_.path() / "NEW.INI", host_path("DANGLE.INI"));              // dangling
        fs::create_symlink("../" + outside_.path().filename().string() + "/CANARY.INI",        // relative
                           host_path("RELATIVE.INI"));
        fs::create_symlink(outside_.path() / "PIPE", host_path("PIPE.INI"));                   // a FIFO
        fs::create_symlink(host_path("SUB/PLAIN.INI"), host_path("INSIDE.INI"));  // absolute, inside the drive
        fs::create_symlink("SUB/REAL.INI", host_path("HOP.INI"));
    }
    void TearDown() override {
        host::opener_force_walk(false);
        DosTest::TearDown();
    }

    // The link C:\HOP.INI leads through SUB\REAL.INI, which the host turns
    // into a link outside after the machine listed it.
    void retarget(const fs::path& to) {
        fs::remove(host_path("SUB/REAL.INI"));
        fs::create_symlink(to, host_path("SUB/REAL.INI"));
    }

    void expect_canary_untouched(const std::string& after) {
        std::ifstream in(outside_.path() / "CANARY.INI", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ(s.str(), kCanary) << after;
        EXPECT_EQ(entries_of(outside_.path()), (std::vector<std::string>{"CANARY.INI", "PIPE"})) << after;
    }

    TempDir outside_;
};

TEST_P(DriveBoundary, NoOperationReachesOutsideThroughAnyLink) {
    // The drive is a sibling of the outside folder so that the relative
    // link leads there.
    boot();
    const char* const kPaths[] = {"C:\\WINDOWS\\EVIL.INI", "C:\\OUTDIR\\CANARY.INI", "C:\\DANGLE.INI",
                                  "C:\\RELATIVE.INI", "C:\\PIPE.INI", "C:\\OUTDIR\\NEW.INI"};
    for (const Operation& op : kOperations)
        for (const char* path : kPaths) {
            op.run(path);
            expect_canary_untouched(std::string(op.what) + " of " + path);
        }
    // The links themselves are left as they were.
    EXPECT_TRUE(fs::is_symlink(host_path("WINDOWS/EVIL.INI")));
    EXPECT_TRUE(fs::is_symlink(host_path("DANGLE.INI")));
    EXPECT_FALSE(fs::exists(host_path("DANGLE.INI")));
}

TEST_P(DriveBoundary, AModuleOrIconWhoseLinkIsRetargetedOffTheDriveIsNotRead) {
    // C:\HOPV.DLL and C:\HOPI.ICO lead to real files inside the drive
    // until the host turns those into links to copies outside.
    fs::copy_file(fs::path(VTL_TEST_MODULE_DIR) / "VERNEW.DLL", outside_.path() / "VERNEW.DLL");
    fs::copy_file(fs::path(VTL_SOURCE_DIR) / "resources" / "vtl.ico", outside_.path() / "VTL.ICO");
    fs::copy_file(outside_.path() / "VERNEW.DLL", host_path("SUB/VERNEW.DLL"));
    fs::copy_file(outside_.path() / "VTL.ICO", host_path("SUB/VTL.ICO"));
    fs::create_symlink("SUB/VERNEW.DLL", host_path("HOPV.DLL"));
    fs::create_symlink("SUB/VTL.ICO", host_path("HOPI.ICO"));
    boot();
    DWORD handle = 0;
    EXPECT_GT(GetFileVersionInfoSize("C:\\HOPV.DLL", &handle), 0u);
    HICON icon = ExtractIcon(0, "C:\\HOPI.ICO", 0);
    EXPECT_GT(icon, 1u);
    DestroyIcon(icon);
    for (const char* name : {"VERNEW.DLL", "VTL.ICO"}) {
        fs::remove(host_path(std::string("SUB/") + name));
        fs::create_symlink(outside_.path() / name, host_path(std::string("SUB/") + name));
    }
    EXPECT_EQ(GetFileVersionInfoSize("C:\\HOPV.DLL", &handle), 0u);
    EXPECT_LE(ExtractIcon(0, "C:\\HOPI.ICO", 0), 1u);
}

TEST_P(DriveBoundary, ALinkRetargetedAfterTheListingGivesNotFoundToReadAndAccessDeniedToWrite) {
    boot();
    EXPECT_EQ(read_dos_file("C:\\HOP.INI"), "[inside]\nkey=1\n");
    EXPECT_EQ(read_dos_file("C:\\INSIDE.INI"), "[inside]\nkey=1\n");  // an absolute link inside the drive
    retarget(outside_.path() / "CANARY.INI");
    int h = -1;
    EXPECT_EQ(_dos_open("C:\\HOP.INI", DOS_O_RDONLY, &h), unsigned(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(_dos_open("C:\\HOP.INI", DOS_O_RDWR, &h), unsigned(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(WritePrivateProfileString("evil", "key", "value", "C:\\HOP.INI"), FALSE);
    for (const Operation& op : kOperations) {
        op.run("C:\\HOP.INI");
        expect_canary_untouched(std::string(op.what) + " through the retargeted link");
    }
    EXPECT_TRUE(fs::is_symlink(host_path("SUB/REAL.INI")));
}

TEST_P(DriveBoundary, AFifoBehindALinkBlocksNothing) {
    boot();
    EXPECT_EQ(read_dos_file("C:\\HOP.INI"), "[inside]\nkey=1\n");
    retarget(outside_.path() / "PIPE");
    for (const Operation& op : kOperations) EXPECT_FALSE(op.run("C:\\HOP.INI")) << op.what;
    // A FIFO inside the drive, met where a listed file was, is not opened either.
    fs::remove(host_path("SUB/REAL.INI"));
    mkfifo(host_path("SUB/REAL.INI").c_str(), 0666);
    int h = -1;
    EXPECT_EQ(_dos_open("C:\\HOP.INI", DOS_O_RDONLY, &h), unsigned(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(_dos_open("C:\\SUB\\REAL.INI", DOS_O_RDONLY, &h), unsigned(ERROR_FILE_NOT_FOUND));
    expect_canary_untouched("the FIFO");
}

TEST_P(DriveBoundary, LinksInsideTheDriveStillWork) {
    boot();
    ASSERT_NE(WritePrivateProfileString("inside", "key", "2", "C:\\INSIDE.INI"), FALSE);
    EXPECT_EQ(host_file("SUB/PLAIN.INI"), "[inside]\nkey=2\n");
    EXPECT_TRUE(fs::is_symlink(host_path("INSIDE.INI")));
    EXPECT_EQ(GetPrivateProfileInt("inside", "key", 0, "C:\\HOP.INI"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Opener, DriveBoundary, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ComponentWalk" : "Openat2"; });

}  // namespace
}  // namespace vtl::test
