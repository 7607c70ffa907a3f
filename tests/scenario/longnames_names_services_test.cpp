// The Windows 95 long-name services as the long-name library offers them,
// their absence on Windows 3.1, and the library's test of the numeric tails
// of the system's aliases.
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "longnames/lfn.h"
#include "longnames_fixture.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

struct Services {
    decltype(&LFN_GETVOLUMEINFORMATION) volume;
    decltype(&LFN_CREATEDIRECTORY) mkdir;
    decltype(&LFN_REMOVEDIRECTORY) rmdir;
    decltype(&LFN_CHANGEDIRECTORY) chdir;
    decltype(&LFN_DELETEFILE) remove;
    decltype(&LFN_RENAMEFILE) rename;
    decltype(&LFN_GETCURRENTDIRECTORY) getcwd;
    decltype(&LFN_FINDFIRSTFILE) findFirst;
    decltype(&LFN_FINDNEXTFILE) findNext;
    decltype(&LFN_FINDCLOSE) findClose;
    decltype(&LFN_GETSHORTPATHNAME) shortPath;
    decltype(&LFN_CREATEFILE) create;
    decltype(&LFN_GETLASTERROR) lastError;
};

class LongNamesServices : public LongNamesTest {
protected:
    // The exports can be looked up only after start has booted the machine, so start comes first.
    void start_services(WORD windows) {
        start(windows);
        bind(svc.volume, "LFN_GETVOLUMEINFORMATION");
        bind(svc.mkdir, "LFN_CREATEDIRECTORY");
        bind(svc.rmdir, "LFN_REMOVEDIRECTORY");
        bind(svc.chdir, "LFN_CHANGEDIRECTORY");
        bind(svc.remove, "LFN_DELETEFILE");
        bind(svc.rename, "LFN_RENAMEFILE");
        bind(svc.getcwd, "LFN_GETCURRENTDIRECTORY");
        bind(svc.findFirst, "LFN_FINDFIRSTFILE");
        bind(svc.findNext, "LFN_FINDNEXTFILE");
        bind(svc.findClose, "LFN_FINDCLOSE");
        bind(svc.shortPath, "LFN_GETSHORTPATHNAME");
        bind(svc.create, "LFN_CREATEFILE");
        bind(svc.lastError, "LFN_GETLASTERROR");
    }
    // F is deduced from the member passed in, so the declaration in Services alone decides the
    // signature the export is called with. ASSERT_TRUE returns from bind only: a missing export is
    // reported by its name and the remaining ones are still bound.
    template <typename F>
    void bind(F& f, const char* name) {
        f = module_export<F>("VTLLFN", name);
        ASSERT_TRUE(f) << name;
    }
    Services svc{};
};

TEST_F(LongNamesServices, VolumeInformationOfADriveWithLongNames) {
    start_services(kWin95);
    in_app([&] {
        char name[32];
        WORD flags = 0, max_name = 0, max_path = 0;
        ASSERT_EQ(svc.volume(name, sizeof name, "C:\\", &flags, &max_name, &max_path), 1);
        EXPECT_STREQ(name, "FAT");
        EXPECT_TRUE(flags & 0x4000);
        EXPECT_EQ(max_name, 255);
        EXPECT_EQ(max_path, 260);
        EXPECT_EQ(svc.lastError(), 0);
        // The words are filled only on success.
        WORD untouched = 0x1234;
        // Two bytes cannot hold "FAT" and its null, which forces the failure. One word stands for
        // all three outputs, so a write to any of them would show.
        EXPECT_EQ(svc.volume(name, 2, "C:\\", &untouched, &untouched, &untouched), 0);
        EXPECT_EQ(untouched, 0x1234);
        EXPECT_NE(svc.lastError(), 0);
    });
}

TEST_F(LongNamesServices, FilesAndDirectoriesByTheirLongNames) {
    start_services(kWin95);
    in_app([&] {
        ASSERT_EQ(svc.mkdir("C:\\Long Folder"), 1);
        EXPECT_EQ(svc.lastError(), 0);
        // The name is typed in lower case here, yet getcwd must give it back as it was created.
        ASSERT_EQ(svc.chdir("C:\\long folder"), 1);
        char cwd[300];
        // The filler makes the string comparison pass only if the service writes its own
        // terminating null.
        std::memset(cwd, '#', sizeof cwd);
        // Drive 0 is the current drive. The result has neither drive letter nor leading backslash.
        ASSERT_EQ(svc.getcwd(0, cwd), 1);
        EXPECT_STREQ(cwd, "Long Folder");

        // A bare name is created in the current directory, hence the chdir before it.
        WORD file = svc.create("My Letter.txt", DOS_O_RDWR, _A_NORMAL);
        ASSERT_NE(file, 0);
        EXPECT_EQ(svc.lastError(), file);  // the handle is the result register
        _dos_close(file);
        EXPECT_EQ(svc.create("My Letter.txt", DOS_O_RDWR, _A_NORMAL), 0) << "new files only";
        EXPECT_EQ(svc.lastError(), ERROR_FILE_EXISTS);

        ASSERT_EQ(svc.rename("My Letter.txt", "Letter to Ann.txt"), 1);
        EXPECT_EQ(svc.lastError(), 0);
        LFN_FIND_DATA found{};
        WORD search = svc.findFirst("C:\\Long Folder\\*.txt", &found, _A_SUBDIR);
        ASSERT_NE(search, 0);
        EXPECT_STREQ(found.long_name, "Letter to Ann.txt");
        // The alias belongs to the new name: "Letter to Ann" without its spaces starts with
        // LETTER, six characters that leave room for ~1.
        EXPECT_STREQ(found.short_name, "LETTER~1.TXT");
        // One file matches, so the second step ends the search; the handle still has to be closed.
        EXPECT_EQ(svc.findNext(search, &found), 0);
        EXPECT_EQ(svc.lastError(), ERROR_NO_MORE_FILES);
        EXPECT_EQ(svc.findClose(search), 1);

        char short_path[300];
        std::memset(short_path, '#', sizeof short_path);
        ASSERT_EQ(svc.shortPath("C:\\Long Folder\\Letter to Ann.txt", short_path), 1);
        // Every long part is replaced, the directory too: "Long Folder" loses its space and is cut
        // to LONGFO before ~1.
        EXPECT_STREQ(short_path, "C:\\LONGFO~1\\LETTER~1.TXT");

        EXPECT_EQ(svc.remove("C:\\Long Folder\\Letter to Ann.txt"), 1);
        EXPECT_EQ(svc.remove("C:\\Long Folder\\Letter to Ann.txt"), 0);
        EXPECT_EQ(svc.lastError(), ERROR_FILE_NOT_FOUND);
        // A current directory cannot be removed, so the task leaves it first; the delete above has
        // emptied it.
        ASSERT_EQ(svc.chdir("C:\\"), 1);
        EXPECT_EQ(svc.rmdir("C:\\Long Folder"), 1);
    });
    EXPECT_FALSE(fs::exists(host_path("Long Folder")));
}

TEST_F(LongNamesServices, WithoutLongNameSupportEveryServiceFails) {
    start_services(kWin31);
    // Each service is wrapped to return true on success, so one loop can check them all, whether
    // they return a BOOL or a handle. The arguments are plain 8.3 names: the failures cannot come
    // from the form of a name. The lambdas only run later, inside in_app.
    std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"volume", [&] { char n[16]; WORD f, m, p; return svc.volume(n, sizeof n, "C:\\", &f, &m, &p) != 0; }},
        {"mkdir", [&] { return svc.mkdir("C:\\NEW") != 0; }},
        {"rmdir", [&] { return svc.rmdir("C:\\WINDOWS") != 0; }},
        {"chdir", [&] { return svc.chdir("C:\\WINDOWS") != 0; }},
        {"delete", [&] { return svc.remove("C:\\WIN.INI") != 0; }},
        {"rename", [&] { return svc.rename("C:\\WIN.INI", "C:\\OTHER.INI") != 0; }},
        {"getcwd", [&] { char b[261]; return svc.getcwd(0, b) != 0; }},
        {"findfirst", [&] { LFN_FIND_DATA d; return svc.findFirst("C:\\*.*", &d, _A_SUBDIR) != 0; }},
        {"findnext", [&] { LFN_FIND_DATA d; return svc.findNext(1, &d) != 0; }},
        {"findclose", [&] { return svc.findClose(1) != 0; }},
        {"shortpath", [&] { char b[261]; return svc.shortPath("C:\\WINDOWS", b) != 0; }},
        {"create", [&] { return svc.create("C:\\NEW.TXT", DOS_O_RDWR, 0) != 0; }},
    };
    in_app([&] {
        for (auto& [name, call] : calls) {
            EXPECT_FALSE(call()) << name;
            EXPECT_EQ(svc.lastError(), ERROR_LFN_NOT_SUPPORTED) << name;
        }
    });
    // The failed calls must not have fallen back to the plain DOS functions and created something.
    EXPECT_FALSE(fs::exists(host_path("NEW")));
    EXPECT_FALSE(fs::exists(host_path("NEW.TXT")));
}

TEST_F(LongNamesServices, NumericTailProbeLeavesFilesItDidNotMake) {
    // The probe's own names are taken by files of the user's.
    put_host_file("$$vtl$$", "first");
    put_host_file("$vtl$$vtl$$1", "second");
    start_services(kWin95);  // LFN_INIT runs the probe
    EXPECT_EQ(host_file("$$vtl$$"), "first");
    EXPECT_EQ(host_file("$vtl$$vtl$$1"), "second");
    std::set<std::string> probe_names;
    for (auto& e : fs::directory_iterator(c_drive()))
        if (e.path().filename().string()[0] == '$') probe_names.insert(e.path().filename().string());
    EXPECT_EQ(probe_names, (std::set<std::string>{"$$vtl$$", "$vtl$$vtl$$1"})) << "the probe removes what it made";
    // The system's aliases have tails: unique names count from 1.
    auto find_unique = module_export<decltype(&LFN_FINDUNIQUE)>("VTLLFN", "LFN_FINDUNIQUE");
    char path[261] = "C:\\ABCDEFGH.TXT";
    in_app([&] { find_unique(path); });
    EXPECT_STREQ(path, "C:\\ABCDEF~1.TXT");
}

}  // namespace
}  // namespace vtl::test
