// Dialogs and menus compiled into a program of the emulated drive, loaded
// by name and by number from its resources and used through the harness.
#include "harness/machine_fixture.h"
#include "harness/user_actions.h"

namespace vtl::test {
namespace {

using CompiledDialogs = MachineTest;

// Needs a booted machine with the program already installed in C:\APPS. WinExec reports success
// with a value above 32; running until idle then gives the new task its turn to create its window,
// without which FindWindow could find nothing. A failed start is only recorded here, so callers
// must check the handle for null.
HWND start_program(MachineTest&) {
    EXPECT_GT(WinExec("C:\\APPS\\DLGAPP.EXE", SW_SHOWNORMAL), 32u);
    host::run_until_idle();
    return FindWindow("DlgAppClass", nullptr);
}

TEST_F(CompiledDialogs, ADialogFromTheProgramsResourcesIsFilledInAndAnswered) {
    install_module(c_drive(), "DLGAPP.EXE", "C:\\APPS");
    boot();
    HWND app = start_program(*this);
    ASSERT_TRUE(app);
    ASSERT_TRUE(choose_menu_item(app, "File>Copy..."));
    HWND dialog = GetActiveWindow();
    EXPECT_EQ(window_text(dialog), "Copying");
    EXPECT_EQ(GetParent(dialog), app);
    // A modal dialog disables its owner while it is open; the check after Return sees it enabled
    // again.
    EXPECT_FALSE(IsWindowEnabled(app));
    HWND icon = GetDlgItem(dialog, 204);
    ASSERT_TRUE(icon);
    EXPECT_NE(SendMessage(icon, STM_GETICON, 0, 0), 0) << "the icon comes from the program's resources";
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 201));
    // Goes to control 201, which has the focus; the program later shows this text in its title.
    type_text("summary");
    press_keys("Alt+R");
    ASSERT_TRUE(choose_combo_item(GetDlgItem(dialog, 203), "Green"));
    press_key(VK_RETURN);
    EXPECT_EQ(window_text(app), "summary 1 Green = 7");
    EXPECT_TRUE(IsWindowEnabled(app));

    // Posted, not sent: SendMessage would not return until the handler did, and a modal dialog
    // holds its handler until it is answered.
    PostMessage(app, WM_USER, 0, 0);
    host::run_until_idle();
    EXPECT_EQ(window_text(GetActiveWindow()), "Small") << "a dialog by number";
    press_key(VK_RETURN);
    EXPECT_EQ(window_text(app), "small 9");
    ASSERT_TRUE(choose_menu_item(app, "File>Exit"));
    EXPECT_FALSE(IsWindow(app));
}

TEST_F(CompiledDialogs, TheProgramsAcceleratorTableTurnsKeysIntoItsCommands) {
    install_module(c_drive(), "DLGAPP.EXE", "C:\\APPS");
    boot();
    HWND app = start_program(*this);
    ASSERT_TRUE(app);
    press_keys("Shift+F5");
    EXPECT_EQ(window_text(app), "stamp 1 from keys") << "a virtual key with Shift";
    // The count in the title rises with each stamp, so a title still at 1 proves this key ran no
    // command; Ctrl+T then makes it 2 and the menu 3.
    press_key(VK_F5);
    EXPECT_EQ(window_text(app), "stamp 1 from keys") << "without Shift it is no accelerator";
    press_keys("Ctrl+T");
    EXPECT_EQ(window_text(app), "stamp 2 from keys") << "a control character";
    ASSERT_TRUE(choose_menu_item(app, "File>Stamp"));
    EXPECT_EQ(window_text(app), "stamp 3 from menu");
    // Comes last because it closes the window the other steps need.
    press_keys("Ctrl+Shift+F5");
    EXPECT_FALSE(IsWindow(app)) << "the same key with Ctrl too is another entry";
}

}  // namespace
}  // namespace vtl::test
