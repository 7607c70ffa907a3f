// The launcher's start: from the shell's StartUp group as an icon with its
// menu, its options from the command line and the variable "VTL", one
// launcher at a time, and where it keeps Vantrel's data.
#include <filesystem>

#include "harness/test_windows.h"
#include "launcher_fixture.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

const char* kStartUpGroups =
    "[Settings]\r\nStartUp=StartUp\r\n[Groups]\r\nOrder=1\r\n"
    "[Group1]\r\nName=StartUp\r\nItem1=Vantrel\r\nCommand1=C:\\VTL\\VTL.EXE\r\nDirectory1=C:\\VTL\r\n";

TEST_F(LauncherTest, StartedFromTheStartUpGroupShowsItsIconAndItsMenu) {
    write_host_file("WINDOWS/PROGMAN.INI", kStartUpGroups);
    boot();
    ASSERT_GT(WinExec("C:\\WINDOWS\\PROGMAN.EXE", SW_SHOWNORMAL), 32u);
    host::run_until_idle();
    HWND launcher = launcher_window();
    ASSERT_TRUE(launcher);
    EXPECT_TRUE(IsWindowVisible(launcher));
    EXPECT_TRUE(IsIconic(launcher)) << "the launcher is only ever an icon";
    EXPECT_NE(GetActiveWindow(), launcher) << "the icon is shown without taking the activation";
    EXPECT_EQ(icon_menu_texts(launcher),
              (std::vector<std::string>{"&Run...", "", "Transdial &Wizard...", "Configure Transdial...", "",
                                        "Configure &VTL...", "", "&Hide VTL", "Go to http://www.vantrel.example/",
                                        "&About VTL...", "", "&Move", "", "&Close\tAlt+F4", "",
                                        "S&witch To...\tCtrl+Esc"}));
    EXPECT_FALSE(menu_is_open());
}

TEST_F(LauncherTest, TheWebItemNamesTheAddressOfTheSettings) {
    write_host_file("WINDOWS/WIN.INI", "[windows]\r\n[Vantrel]\r\nVTL_Web=http://mirror.example/vantrel/\r\n");
    boot();
    HWND launcher = start_launcher();
    ASSERT_TRUE(launcher);
    std::vector<std::string> texts = icon_menu_texts(launcher);
    ASSERT_GT(texts.size(), 8u);
    EXPECT_EQ(texts[8], "Go to http://mirror.example/vantrel/");
}

TEST_F(LauncherTest, HideInLowerCaseHidesTheIconAndASecondStartShowsItAndEnds) {
    boot();
    HWND launcher = start_launcher("/hide");
    ASSERT_TRUE(launcher);
    EXPECT_FALSE(IsWindowVisible(launcher));

    // Task handles are given out in steps, so the second start's task lies
    // between two probes started around it.
    HTASK before = host::start_task("C:\\PROBE1.EXE", [](HINSTANCE, HINSTANCE) { return 0; });
    ASSERT_GT(WinExec(kLauncher, SW_SHOWNORMAL), 32u);
    HTASK after = host::start_task("C:\\PROBE2.EXE", [](HINSTANCE, HINSTANCE) { return 0; });
    host::run_until_idle();
    EXPECT_EQ(launcher_window(), launcher) << "one launcher at a time";
    EXPECT_TRUE(IsWindowVisible(launcher)) << "a second start shows the hidden icon";
    EXPECT_TRUE(IsIconic(launcher));
    ASSERT_EQ(after - before, 16) << "the second start's task is not known";
    HTASK second = static_cast<HTASK>(before + 8);
    EXPECT_FALSE(host::task_alive(second));
    EXPECT_EQ(host::task_exit_code(second), 0);
    EXPECT_TRUE(host::task_alive(GetWindowTask(launcher)));
}

// "/NO3D" counts only in the variable "VTL"; "/HIDE" in both places.
TEST_F(LauncherTest, OptionsComeFromTheVariableAndTheCommandLine) {
    struct Case {
        const char* variable;  // null: not set
        const char* command_line;
        bool shown;
        bool ctl3d;
    };
    const Case cases[] = {
        {nullptr, "", true, true},
        {"/no3d", "", true, false},
        {"x/No3D/hIDe", "", false, false},
        {nullptr, "/NO3D", true, true},
        {"", "please /Hide now", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("VTL=") + (c.variable ? c.variable : "(unset)") + " command line " + c.command_line);
        boot([&](host::MachineConfig& config) {
            if (c.variable) config.environment["VTL"] = c.variable;
        });
        HWND launcher = start_launcher(c.command_line);
        ASSERT_TRUE(launcher);
        EXPECT_EQ(IsWindowVisible(launcher) != 0, c.shown);
        EXPECT_EQ(GetModuleHandle("CTL3D") != 0, c.ctl3d) << "the 3-D control library registered";
        shut_down();
    }
}

// Both texts come from outside: they are copied cut to the launcher's
// buffers, so an option beyond that is not seen (and nothing is overrun).
TEST_F(LauncherTest, ALongVariableOrCommandLineIsCutToItsBuffer) {
    std::string long_text(5000, 'x');
    boot([&](host::MachineConfig& config) { config.environment["VTL"] = long_text + "/NO3D"; });
    HWND launcher = start_launcher(long_text + " /HIDE");
    ASSERT_TRUE(launcher);
    EXPECT_TRUE(IsWindowVisible(launcher));
    EXPECT_NE(GetModuleHandle("CTL3D"), 0);
}

// The data directory: "VTL_PATH", else [Vantrel] VTL_Path of WIN.INI, else
// the program's own directory; the database is made there.
TEST_F(LauncherTest, TheDataDirectoryComesFromTheVariableThenWinIniThenTheProgramsDirectory) {
    struct Case {
        const char* variable;
        const char* win_ini_key;
        const char* directory;  // relative to drive C:
    };
    const Case cases[] = {
        {"C:\\ENVDATA", "C:\\INIDATA", "ENVDATA"},
        {nullptr, "C:\\INIDATA", "INIDATA"},
        {nullptr, nullptr, "VTL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        std::string win_ini = "[windows]\r\n";
        if (c.win_ini_key) win_ini += std::string("[Vantrel]\r\nVTL_Path=") + c.win_ini_key + "\r\n";
        write_host_file("WINDOWS/WIN.INI", win_ini);
        boot([&](host::MachineConfig& config) {
            if (c.variable) config.environment["VTL_PATH"] = c.variable;
        });
        ASSERT_TRUE(start_launcher());
        EXPECT_TRUE(fs::exists(host_path(std::string(c.directory) + "/VTLDB.DB")));
        EXPECT_TRUE(fs::exists(host_path(std::string(c.directory) + "/VTLDB.IDX")));
        EXPECT_EQ(running_flag(std::string("C:\\") + c.directory), 1);
        shut_down();
        for (const char* d : {"ENVDATA", "INIDATA"}) fs::remove_all(host_path(d));
        fs::remove(host_path("VTL/VTLDB.DB"));
        fs::remove(host_path("VTL/VTLDB.IDX"));
    }
}

// A relative data directory names the same directory at every start,
// although the launcher makes it current.
TEST_F(LauncherTest, ARelativeDataDirectoryIsTheSameAtEveryStart) {
    write_host_file("WINDOWS/WIN.INI", "[windows]\r\n[Vantrel]\r\nVTL_Path=DATA\r\n");
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        boot();
        ASSERT_TRUE(start_launcher());
        EXPECT_EQ(running_flag("C:\\DATA"), 1);
        shut_down();
        EXPECT_FALSE(fs::exists(host_path("DATA/DATA"))) << "not a directory inside the earlier one";
    }
}

}  // namespace
}  // namespace vtl::test
