// The listings DOS keeps of host directories: after files are deleted,
// made and renamed through DOS they answer what a freshly booted machine
// answers, and changes made on the host, however soon after, are seen.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "dos_fixture.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;
using DosListingCache = DosTest;

// Everything find first and next tell of a directory, each entry with
// what its short name opens (so an alias that moved shows); the times
// only when asked for.
std::vector<std::string> view_of(const std::string& dir, bool times = true) {
    std::vector<std::string> out;
    find_t f;
    std::string pattern = dir + "\\*.*";
    for (unsigned r = _dos_findfirst(pattern.c_str(), _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &f); r == 0;
         r = _dos_findnext(&f)) {
        char line[160];
        std::snprintf(line, sizeof line, "%s attrib=%02x size=%lu", f.name, static_cast<unsigned char>(f.attrib),
                      static_cast<unsigned long>(f.size));
        std::string entry = line;
        if (times) entry += " date=" + std::to_string(f.wr_date) + " time=" + std::to_string(f.wr_time);
        if (!(f.attrib & _A_SUBDIR)) {
            std::string path = dir + "\\" + f.name;
            unsigned attrib = 0;
            entry += " opens=" + std::to_string(_dos_getfileattr(path.c_str(), &attrib));
            int h = -1;
            if (_dos_open(path.c_str(), DOS_O_RDONLY, &h) == 0) {
                char buf[64];
                unsigned n = 0;
                _dos_read(h, buf, sizeof buf, &n);
                entry += ":" + std::string(buf, n);
                _dos_close(h);
            }
        }
        out.push_back(entry);
    }
    // On a Windows 95 machine the long names too, with their aliases.
    LFN_FIND_DATA d;
    WORD handle = 0;
    if (dos_lfn_findfirst(pattern.c_str(), _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, 0, &d, &handle) == 0) {
        do out.push_back(std::string("long ") + d.long_name + " | " + d.short_name);
        while (dos_lfn_findnext(handle, &d) == 0);
        dos_lfn_findclose(handle);
    }
    return out;
}

// Called after each change below: the reference runs make the host
// directories change too, so that DOS lists them afresh.
std::function<void()> g_after_change = [] {};

void delete_dos(const std::string& path) {
    EXPECT_EQ(_dos_delete(path.c_str()), 0u) << path;
    g_after_change();
}

void create_dos(const std::string& path) {
    int h = -1;
    ASSERT_EQ(_dos_creatnew(path.c_str(), _A_NORMAL, &h), 0u) << path;
    unsigned n = 0;
    _dos_write(h, path.data(), static_cast<unsigned>(path.size()), &n);
    _dos_close(h);
    g_after_change();
}

void create_long(const std::string& path) {
    int h = -1;
    unsigned taken = 0;
    ASSERT_EQ(dos_lfn_open(path.c_str(), DOS_O_RDWR, _A_NORMAL, LFN_ACTION_CREATE, &h, &taken), 0u) << path;
    _dos_close(h);
    g_after_change();
}

void rename_dos(const std::string& from, const std::string& to, bool long_names = false) {
    EXPECT_EQ(long_names ? dos_lfn_rename(from.c_str(), to.c_str()) : _dos_rename(from.c_str(), to.c_str()), 0u)
        << from << " -> " << to;
    g_after_change();
}

void mkdir_dos(const std::string& path, bool long_names = false) {
    EXPECT_EQ(long_names ? dos_lfn_mkdir(path.c_str()) : _dos_mkdir(path.c_str()), 0u) << path;
    g_after_change();
}

void boot_win95(host::MachineConfig& c) { c.version = host::WindowsVersion::Win95; }

TEST_F(DosListingCache, AfterChangesThroughDosTheListingIsWhatAFreshMachineLists) {
    // Long names whose aliases share their first characters, names that
    // are their own short names, one that differs from another only in
    // case, a hidden file and a subdirectory.
    auto lay_out = [&] {
        for (int i = 1; i <= 12; ++i) put_host_file("D/Long file name " + std::to_string(i) + ".txt", "long" + std::to_string(i));
        for (const char* n : {"plain.txt", "PLAIN2.TXT", "readme.txt", "README.TXT", "zeta.dat"}) put_host_file(std::string("D/") + n, n);
        put_host_file("D/SUB/inner.txt", "inner");
        put_host_file("D/hidden.sys", "hidden");
    };
    struct Case {
        const char* what;
        // Runs on the booted machine with the directory listed.
        std::function<void()> changes;
        bool win95 = false;
    } cases[] = {
        {"an aliased name among others like it",
         [] { delete_dos("C:\\D\\LONGFI~3.TXT"); }},
        {"a name that is its own short name, and the one its case twin was aliased against",
         [] {
             delete_dos("C:\\D\\README.TXT");
             delete_dos("C:\\D\\PLAIN.TXT");
         }},
        {"one after another, each found again first",
         [] {
             for (const char* n : {"LONGFI~1.TXT", "LONGFI~9.TXT", "LONGF~10.TXT", "ZETA.DAT", "LONGFI~2.TXT"}) {
                 find_t f;
                 std::string path = std::string("C:\\D\\") + n;
                 ASSERT_EQ(_dos_findfirst(path.c_str(), 0, &f), 0u) << n;
                 delete_dos(path);
             }
         }},
        {"every file a search found, while it goes on",
         [] {
             find_t f;
             for (unsigned r = _dos_findfirst("C:\\D\\L*.*", _A_HIDDEN, &f); r == 0; r = _dos_findnext(&f))
                 delete_dos(std::string("C:\\D\\") + f.name);
         }},
        {"the hidden file, then a file made through DOS and deleted again",
         [] {
             ASSERT_EQ(_dos_setfileattr("C:\\D\\HIDDEN.SYS", _A_NORMAL), 0u);
             g_after_change();
             delete_dos("C:\\D\\HIDDEN.SYS");
             create_dos("C:\\D\\NEW.TXT");
             delete_dos("C:\\D\\NEW.TXT");
         }},
        {"files made through DOS, one with the name of a free alias, another like the aliases",
         [] {
             delete_dos("C:\\D\\LONGFI~4.TXT");
             create_dos("C:\\D\\LONGFI~4.TXT");
             create_dos("C:\\D\\LONGF~13.TXT");
             create_dos("C:\\D\\ANEW.TXT");
         }},
        {"files renamed through DOS, one onto the alias another left, one into the subdirectory",
         [] {
             rename_dos("C:\\D\\LONGFI~3.TXT", "C:\\D\\PLAIN3.TXT");
             rename_dos("C:\\D\\ZETA.DAT", "C:\\D\\LONGFI~3.TXT");
             rename_dos("C:\\D\\README~1.TXT", "C:\\D\\SUB\\README.TXT");
         }},
        {"a directory made through DOS and a file made in it",
         [] {
             mkdir_dos("C:\\D\\NEWDIR");
             create_dos("C:\\D\\NEWDIR\\INSIDE.TXT");
         }},
        {"long names made and renamed through the long-name services",
         [] {
             create_long("C:\\D\\Another long name.txt");
             rename_dos("C:\\D\\Long file name 3.txt", "C:\\D\\Long file name 14.txt", true);
             rename_dos("C:\\D\\plain.txt", "C:\\D\\Long file name 15.txt", true);
             mkdir_dos("C:\\D\\Long directory name", true);
             // The alias freed last stays free for new names: the name made
             // before it keeps its own.
             create_long("C:\\D\\Long file name 13.txt");
             EXPECT_EQ(dos_lfn_delete("C:\\D\\Long file name 2.txt", 0, 0), 0u);
             g_after_change();
         },
         true},
    };
    // What each sequence leaves, with DOS following its own changes, and
    // with every change listed afresh (the host directories touched after
    // each): the same, and the same again on a freshly booted machine.
    auto run = [&](const Case& c, bool afresh, std::vector<std::string>& top, std::vector<std::string>& sub,
                   std::vector<std::string>& top_timeless) {
        fs::remove_all(host_path("D"));
        lay_out();
        auto machine = [&](host::MachineConfig& config) {
            if (c.win95) boot_win95(config);
        };
        boot(machine);
        ASSERT_EQ(_dos_setfileattr("C:\\D\\HIDDEN.SYS", _A_HIDDEN), 0u);
        view_of("C:\\D");
        int touches = 0;
        if (afresh)
            g_after_change = [&] {
                auto stamp = fs::file_time_type::clock::now() + std::chrono::seconds(++touches);
                for (auto& e : fs::recursive_directory_iterator(host_path("D")))
                    if (e.is_directory()) fs::last_write_time(e.path(), stamp);
                fs::last_write_time(host_path("D"), stamp);
            };
        c.changes();
        g_after_change = [] {};
        top = view_of("C:\\D");
        sub = view_of("C:\\D\\SUB");
        top_timeless = view_of("C:\\D", false);
        shut_down();
        boot(machine);
        EXPECT_EQ(top, view_of("C:\\D"));
        EXPECT_EQ(sub, view_of("C:\\D\\SUB"));
        shut_down();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> top, sub, timeless, fresh_top, fresh_sub, fresh_timeless;
        run(c, false, top, sub, timeless);
        run(c, true, fresh_top, fresh_sub, fresh_timeless);
        EXPECT_EQ(timeless, fresh_timeless);
    }
}

TEST_F(DosListingCache, HostChangesRightAfterAListingOrADosDeletionAreSeen) {
    struct Case {
        const char* what;
        bool delete_first;  // A.TXT deleted through DOS before the host's change
        std::function<void()> host_change;
        std::vector<std::string> names;  // what find lists afterwards
    } cases[] = {
        {"a file made", true, [&] { put_host_file("D/new.txt"); }, {"B.TXT", "C.TXT", "NEW.TXT"}},
        {"a file renamed", true, [&] { fs::rename(host_path("D/b.txt"), host_path("D/x.txt")); }, {"C.TXT", "X.TXT"}},
        {"a file replaced by a directory", true,
         [&] {
             fs::remove(host_path("D/b.txt"));
             fs::create_directory(host_path("D/b.txt"));
         },
         {"C.TXT"}},
        {"a file made right after the listing", false, [&] { put_host_file("D/new.txt"); },
         {"A.TXT", "B.TXT", "C.TXT", "NEW.TXT"}},
        {"a file removed right after the listing", false, [&] { fs::remove(host_path("D/c.txt")); },
         {"A.TXT", "B.TXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(host_path("D"));
        for (const char* n : {"a.txt", "b.txt", "c.txt"}) put_host_file(std::string("D/") + n);
        boot();
        ASSERT_EQ(find_names("C:\\D\\*.*", 0).size(), 3u);
        if (c.delete_first) delete_dos("C:\\D\\A.TXT");
        c.host_change();
        EXPECT_EQ(find_names("C:\\D\\*.*", 0), c.names);
        shut_down();
    }
    // The directory that took the file's place is listed as one.
    put_host_file("E/f.txt");
    boot();
    find_names("C:\\E\\*.*", 0);
    delete_dos("C:\\E\\F.TXT");
    fs::create_directory(host_path("E/f.txt"));
    EXPECT_EQ(find_names("C:\\E\\*.*", _A_SUBDIR), (std::vector<std::string>{".", "..", "F.TXT"}));
}

TEST_F(DosListingCache, AKeptPathNoticesDirectoriesChangedOnTheWay) {
    put_host_file("A/B/C/old.txt");
    put_host_file("OUTSIDE/elsewhere.txt");
    boot();
    ASSERT_EQ(find_names("C:\\A\\B\\C\\*.*", 0), (std::vector<std::string>{"OLD.TXT"}));
    // A directory on the way is renamed and another takes its name.
    fs::rename(host_path("A/B"), host_path("A/B_OLD"));
    put_host_file("A/B/C/new.txt");
    EXPECT_EQ(find_names("C:\\A\\B\\C\\*.*", 0), (std::vector<std::string>{"NEW.TXT"}));
    EXPECT_EQ(find_names("C:\\A\\B_OLD\\C\\*.*", 0), (std::vector<std::string>{"OLD.TXT"}));
    // A directory on the way becomes a link off the drive.
    fs::remove_all(host_path("A/B"));
    fs::path outside = fs::temp_directory_path() / ("vtl-outside-" + std::to_string(getpid()));
    fs::create_directories(outside / "C");
    std::ofstream(outside / "C" / "secret.txt") << "s";
    fs::create_directory_symlink(outside, host_path("A/B"));
    find_t f;
    EXPECT_EQ(_dos_findfirst("C:\\A\\B\\C\\*.*", 0, &f), unsigned(ERROR_PATH_NOT_FOUND));
    fs::remove_all(outside);
}

}  // namespace
}  // namespace vtl::test
