// The end of the Windows session: the question only asks, and Vantrel
// shuts down when the session really ends.
#include "launcher_fixture.h"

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

}  // namespace
}  // namespace vtl::test
