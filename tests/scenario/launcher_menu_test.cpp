// The launcher's icon and its menu: opening the icon pops the menu up,
// Hide hides it, and the quit command ends Vantrel only when no file
// dialog and no tool of the launcher's is open.
#include "launcher_fixture.h"

namespace vtl::test {
namespace {

// Each test boots the machine, starts the launcher and drives it through its icon, its system menu
// or WM_CLOSE. The outcome is read from the launcher's window, the message box on screen and the
// running flag of C:\VTL, which is 1 while Vantrel runs and 0 after an orderly end. The two
// refusal tests answer the box, check that nothing has ended, remove the obstacle and close again,
// so that the same request must now succeed.
const char* kCannotCloseDialog = "Cannot close Vantrel while an file Open or Save As dialog box is displayed.";
const char* kCannotCloseTool =
    "Cannot close Vantrel while one of its windows is open. Close that window first, then close Vantrel.";

TEST_F(LauncherTest, DoubleClickingTheIconPopsTheMenuUpInsteadOfOpeningAWindow) {
    boot();
    HWND launcher = start_launcher();
    ASSERT_TRUE(launcher);
    double_click(launcher);
    ASSERT_TRUE(menu_is_open());
    EXPECT_TRUE(IsIconic(launcher));
    std::vector<std::string> texts = open_popup_texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "&Run...");
    // An item of the popped-up menu works as from the icon's own menu.
    ASSERT_TRUE(choose_popup_item("Hide VTL"));
    EXPECT_FALSE(IsWindowVisible(launcher));
    // Hiding must not end the launcher: the same window is still found, only invisible.
    EXPECT_EQ(launcher_window(), launcher);
}

TEST_F(LauncherTest, CloseEndsVantrelAndTheLauncher) {
    boot();
    HWND launcher = start_launcher();
    ASSERT_TRUE(launcher);
    // The task is taken while the window still exists, because the handle leads nowhere once the
    // window is destroyed and the exit code is asked of the task.
    HTASK task = GetWindowTask(launcher);
    ASSERT_EQ(running_flag("C:\\VTL"), 1);
    ASSERT_TRUE(choose_system_menu_item(launcher, "Close"));
    EXPECT_FALSE(IsWindow(launcher));
    EXPECT_FALSE(host::task_alive(task));
    EXPECT_EQ(host::task_exit_code(task), 0);
    EXPECT_EQ(running_flag("C:\\VTL"), 0) << "Vantrel was shut down in order";
}

TEST_F(LauncherTest, QuittingWhileAnotherApplicationsFileOpenDialogIsOpenIsRefused) {
    boot();
    HWND launcher = start_launcher();
    ASSERT_TRUE(launcher);
    ASSERT_GT(WinExec("C:\\WINDOWS\\EDITOR.EXE", SW_SHOWNORMAL), 32u);
    host::run_until_idle();
    HWND editor = FindWindow("Editor", nullptr);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(choose_menu_item(editor, "File>Open..."));
    HWND open = FindWindow(nullptr, "Open");
    ASSERT_TRUE(open);

    // From the menu and as the installer asks, with WM_CLOSE.
    for (bool from_menu : {true, false}) {
        SCOPED_TRACE(from_menu ? "Close" : "WM_CLOSE");
        // WM_CLOSE is posted, not sent: a send returns only when the handler does, and the handler
        // may be waiting in the message box that this test has yet to answer.
        if (from_menu) ASSERT_TRUE(choose_system_menu_item(launcher, "Close"));
        else host::post(launcher, WM_CLOSE, 0, 0), host::run_until_idle();
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, kCannotCloseDialog);
        EXPECT_EQ(box->caption, "Vantrel");
        // The mask keeps two bits, 0x10 for the stop icon and 0x2000 for task modal, so the result
        // must be 0x2010 whatever buttons the box has.
        EXPECT_EQ(box->style & (MB_ICONSTOP | MB_TASKMODAL), static_cast<UINT>(MB_ICONSTOP | MB_TASKMODAL));
        ASSERT_TRUE(answer_message_box(IDOK));
        EXPECT_EQ(launcher_window(), launcher);
        EXPECT_EQ(running_flag("C:\\VTL"), 1) << "Vantrel still runs";
    }
    SendMessage(open, WM_COMMAND, IDCANCEL, 0);
    host::run_until_idle();
    host::post(launcher, WM_CLOSE, 0, 0);
    host::run_until_idle();
    EXPECT_FALSE(IsWindow(launcher)) << "with the dialog gone the launcher quits";
}

TEST_F(LauncherTest, QuittingWhileOneOfTheLaunchersToolsIsOpenIsRefused) {
    boot();
    HWND launcher = start_launcher();
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(choose_system_menu_item(launcher, "Transdial Wizard..."));
    auto tool = current_message_box();
    // The wizard may come up as a message box or as a window of its own; in the second case the
    // active window is taken, and the next check rules out the launcher itself.
    HWND tool_window = tool ? tool->window : GetActiveWindow();
    ASSERT_TRUE(tool_window && tool_window != launcher) << "the wizard is open";

    host::post(launcher, WM_CLOSE, 0, 0);
    host::run_until_idle();
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, kCannotCloseTool);
    EXPECT_EQ(box->caption, "Vantrel");
    ASSERT_TRUE(answer_message_box(IDOK));
    EXPECT_EQ(launcher_window(), launcher);
    EXPECT_TRUE(IsWindow(tool_window)) << "the tool is still open";
    EXPECT_EQ(running_flag("C:\\VTL"), 1);

    PostMessage(tool_window, WM_COMMAND, IDCANCEL, 0);
    host::run_until_idle();
    // The test stops here if the tool is still open, since the close below would then rightly be
    // refused.
    ASSERT_FALSE(IsWindow(tool_window));
    host::post(launcher, WM_CLOSE, 0, 0);
    host::run_until_idle();
    EXPECT_FALSE(IsWindow(launcher)) << "with the tool closed the launcher quits";
}

}  // namespace
}  // namespace vtl::test
