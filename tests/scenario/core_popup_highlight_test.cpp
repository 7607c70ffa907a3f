// The entry a menu command acts on is the one the user highlighted last in
// that dialog's menu: kept through the menu's closing and its submenus,
// separate for two dialogs, and nothing done without one; a menu request
// while a menu is up is refused. The toolbar window's moves are
// announced.
#include "scenario/core_popup_menu_fixture.h"

namespace vtl::test {
namespace {

class CorePopupHighlight : public CorePopupMenuTest {};

TEST_F(CorePopupHighlight, TwoDialogsKeepTheirOwnTextsAndOneMenuIsUpAtATime) {
    start_with({"c:\\docs\\first.txt", "c:\\docs\\second.txt"}, {"c:\\docs"});
    TaskAgent other("C:\\APPS\\EDITOR.EXE");
    other.run([&] { SetWindowText(other.window(), "Letter Writer - PLAN.TXT"); });
    DialogRun runA, runB;
    HWND a = open_dialog(runA);
    DLGCONTEXT* ca = context_;
    prepare(runB);
    runB.ofn.hwndOwner = other.window();
    HWND b = open(runB, false, &other);
    ASSERT_TRUE(a && b && ca);
    DLGCONTEXT* cb = dialog_context(context_of(b));
    side_by_side(a, *app_, b, other);

    // The keys go to the active dialog's menu.
    app_->run([&] { SetActiveWindow(a); });
    context_ = ca;
    click_button(416);
    press_key(VK_DOWN);
    // Meanwhile the other dialog is asked for its menu: refused at once
    // while this one is up (a menu shown would hold the request until it
    // closed).
    std::optional<LRESULT> asked;
    launcher_->post([&] { asked = SendMessage(cb->toolbarWindow, WM_USER, 0x1104, 0); });
    host::run_until_idle();
    EXPECT_TRUE(asked.has_value());
    EXPECT_TRUE(menu_is_open());
    EXPECT_STREQ(ca->menuItem, "c:\\docs\\first.txt") << "this menu's item stays";
    press_key(VK_ESCAPE);
    EXPECT_FALSE(menu_is_open());

    other.run([&] { SetActiveWindow(b); });
    context_ = cb;
    click_button(416);
    ASSERT_TRUE(menu_is_open());
    ASSERT_TRUE(choose_popup_id(0x1001));
    ASSERT_TRUE(runB.result.has_value()) << "the other dialog opens its own entry";
    EXPECT_STREQ(runB.file, "C:\\DOCS\\SECOND.TXT");
    EXPECT_STREQ(ca->menuItem, "c:\\docs\\first.txt");

    // A history command with no text highlighted does nothing.
    ca->menuItem[0] = 0;
    app_->run([&] { SendMessage(ca->toolbarWindow, WM_COMMAND, 0x1000, 0); });
    host::run_until_idle();
    EXPECT_FALSE(runA.result.has_value());
    cancel(a);
    EXPECT_EQ(uninit(), 1);
}

std::vector<LPARAM>* moves = nullptr;
WORD WINAPI count_move(WORD, LPARAM, LPARAM parameter) {
    if (moves) moves->push_back(parameter);
    return 1;
}

TEST_F(CorePopupHighlight, TheFloatingToolbarAnnouncesItsMovesAndSizes) {
    start_with({}, {}, {{kEditorProfile, RecordBuilder().flag(151, 1).bytes()}});
    DialogRun run;
    HWND dialog = open_dialog(run);
    ASSERT_TRUE(dialog && context_ && context_->toolbarWindow);
    std::vector<LPARAM> heard;
    moves = &heard;
    auto listen = module_export<LPEVENTREG(WINAPI*)(HWND, WORD, EVENTPROC, DWORD, LPARAM)>("VTLLIBS",
                                                                                           "EVENT_REGISTEREX");
    launcher_->run([&] { ASSERT_TRUE(listen(launcher_->window(), VTL_EVENT_MOVED, count_move, EVENT_WINDOWED, 0)); });
    HWND window = context_->toolbarWindow;
    app_->run([&] { SetWindowPos(window, 0, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); });
    host::run_until_idle();
    EXPECT_EQ(heard.size(), 1u) << "moved";
    heard.clear();
    RECT r;
    GetWindowRect(window, &r);
    app_->run([&] { SetWindowPos(window, 0, 0, 0, (r.right - r.left) / 2, 200, SWP_NOMOVE | SWP_NOZORDER); });
    host::run_until_idle();
    EXPECT_GE(heard.size(), 1u) << "sized";
    moves = nullptr;
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
