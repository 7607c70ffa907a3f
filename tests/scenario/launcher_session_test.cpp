// The end of the Windows session: the question only asks, and Vantrel
// shuts down when the session really ends.
#include "launcher_fixture.h"
#include "longnames/lfn.h"
#include "platform/dos.h"

namespace vtl::test {
namespace {

TEST_F(LauncherTest, TheQuestionOfTheSessionsEndLeavesVantrelRunning) {
    boot();
    HWND launcher = start_launcher();
    ASSERT_TRUE(launcher);
    EXPECT_EQ(host::send(launcher, WM_QUERYENDSESSION, 0, 0), 1);
    host::send(launcher, WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(running_flag("C:\\VTL"), 1) << "a session that goes on keeps Vantrel";

    // Vantrel still works: an application's File Open dialog is enhanced,
    // so the launcher will not quit under it.
    ASSERT_GT(WinExec("C:\\WINDOWS\\EDITOR.EXE", SW_SHOWNORMAL), 32u);
    host::run_until_idle();
    ASSERT_TRUE(choose_menu_item(FindWindow("Editor", nullptr), "File>Open..."));
    host::post(launcher, WM_CLOSE, 0, 0);
    host::run_until_idle();
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Cannot close Vantrel while an file Open or Save As dialog box is displayed.");
    answer_message_box(IDOK);
}

TEST_F(LauncherTest, TheEndOfTheSessionShutsVantrelDown) {
    boot();
    HWND launcher = start_launcher();
    ASSERT_TRUE(launcher);
    host::send(launcher, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(running_flag("C:\\VTL"), 0);
}

TEST_F(LauncherTest, AWholeSessionEndAsksAndThenShutsVantrelDown) {
    boot();
    ASSERT_TRUE(start_launcher());
    EXPECT_TRUE(host::end_session());
    host::run_until_idle();
    EXPECT_EQ(running_flag("C:\\VTL"), 0);
}

// Closing the launcher while a start-up warning waits for the user (as the
// installer does with WM_CLOSE) quits once the start-up is complete, so
// that the core is shut down in order.
TEST_F(LauncherTest, AQuitDuringTheStartUpWarningsComesAfterThem) {
    boot([](host::MachineConfig& c) { c.start_time = 959817600; });  // 2000-06-01: the age warning shows
    ASSERT_GT(WinExec(kLauncher, SW_SHOWNORMAL), 32u);
    host::run_until_idle();
    HWND launcher = launcher_window();
    HWND warning = FindWindow(nullptr, "Vantrel Over The Hill Warning");
    ASSERT_TRUE(launcher && warning);
    host::post(launcher, WM_CLOSE, 0, 0);
    host::run_until_idle();
    EXPECT_TRUE(IsWindow(launcher)) << "the start-up goes on";
    click(GetDlgItem(warning, IDNO));
    host::run_until_idle();
    EXPECT_FALSE(IsWindow(launcher));
    EXPECT_EQ(running_flag("C:\\VTL"), 0) << "the core was shut down in order";
}

// The Windows session ends while a start-up warning waits for the user:
// the core is shut down in order all the same, so that the next start does
// not take the run for a crash.
TEST_F(LauncherTest, ASessionEndedDuringAStartUpWarningShutsTheCoreDown) {
    struct Case {
        const char* warning;
        std::function<void(host::MachineConfig&)> second_start;
    };
    const Case cases[] = {
        {"Vantrel Over The Hill Warning", [](host::MachineConfig& c) { c.start_time = 959817600; }},  // 2000-06-01
        {"Vantrel Warning", [](host::MachineConfig& c) { c.version = host::WindowsVersion::Win95; }},  // now on 95
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.warning);
        boot();  // a first start on Windows 3.1 leaves the version to compare with
        ASSERT_TRUE(start_launcher());
        shut_down();
        boot(test.second_start);
        ASSERT_GT(WinExec(kLauncher, SW_SHOWNORMAL), 32u);
        host::run_until_idle();
        HWND warning = FindWindow(nullptr, test.warning);
        ASSERT_TRUE(warning);
        EXPECT_TRUE(host::end_session());
        host::run_until_idle();
        EXPECT_EQ(running_flag("C:\\VTL"), 0);
        // Only asked, the warning's task lives on; answered, its start-up
        // goes no further.
        click(GetDlgItem(warning, IDNO));
        host::run_until_idle();
        EXPECT_FALSE(IsWindow(launcher_window()));
        EXPECT_EQ(running_flag("C:\\VTL"), 0);
        shut_down();
        std::filesystem::remove(host_path("VTL/VTLDB.DB"));
        std::filesystem::remove(host_path("VTL/VTLDB.IDX"));
    }
}

// The dialog of the core showing now whose button id is button, or 0.
HWND warning_with_button(int button) {
    HWND dialog = FindWindow(nullptr, "Vantrel Warning");
    return dialog && GetDlgItem(dialog, button) ? dialog : 0;
}

// A long name waits while its file is open in its application: the user
// is told once, and quitting asks whether to stay; once the application
// lets go, the file gets its name and Vantrel quits without asking.
TEST_F(LauncherTest, ALongNameStillWaitingLetsTheUserChooseToStay) {
    write_host_file("DOCS/NEWFILE.DOC", "saved");
    boot([](host::MachineConfig& c) { c.version = host::WindowsVersion::Win95; });
    HWND launcher = start_launcher();
    ASSERT_TRUE(launcher);
    auto add = module_export<decltype(&LFN_ADD)>("VTLLFN", "LFN_ADD");
    ASSERT_TRUE(add);
    TaskAgent app("C:\\WINDOWS\\WORDPAD.EXE");
    int handle = -1;
    app.run([&] {
        ASSERT_EQ(_dos_open("C:\\DOCS\\NEWFILE.DOC", DOS_O_RDWR | SH_DENYRW, &handle), 0u);
        add("C:\\DOCS\\NEWFILE.DOC", "C:\\DOCS\\New file for May.doc");
    });
    host::run_until_idle();
    host::advance_clock(100);  // the warning's event is delivered by a timer
    host::run_until_idle();
    HWND locked = warning_with_button(IDCANCEL);
    ASSERT_TRUE(locked) << "the user is told that the file is in use";
    click(GetDlgItem(locked, IDCANCEL));
    host::run_until_idle();

    host::post(launcher, WM_CLOSE, 0, 0);
    host::run_until_idle();
    HWND pending = warning_with_button(IDNO);
    ASSERT_TRUE(pending) << "quitting asks while a long name waits";
    EXPECT_TRUE(warning_with_button(IDYES));
    click(GetDlgItem(pending, IDNO));
    host::run_until_idle();
    EXPECT_TRUE(IsWindow(launcher)) << "Do Not Exit keeps Vantrel running";
    EXPECT_EQ(running_flag("C:\\VTL"), 1);
    EXPECT_FALSE(warning_with_button(IDCANCEL)) << "the locked file is told once";

    app.run([&] { _dos_close(handle); });
    host::post(launcher, WM_CLOSE, 0, 0);
    host::run_until_idle();
    EXPECT_FALSE(warning_with_button(IDNO));
    EXPECT_FALSE(IsWindow(launcher));
    EXPECT_EQ(running_flag("C:\\VTL"), 0);
    EXPECT_TRUE(std::filesystem::exists(host_path("DOCS/New file for May.doc")));
    EXPECT_FALSE(std::filesystem::exists(host_path("DOCS/NEWFILE.DOC")));
}

}  // namespace
}  // namespace vtl::test
