// The Task List (Ctrl+Esc, Switch To...) with the running programs' windows
// and its buttons, and the system menu's Move and Size by keyboard.
#include <algorithm>

#include "harness/machine_fixture.h"
#include "harness/screen_probe.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"

namespace vtl::test {
namespace {

// Each test starts with Beta active, Alpha behind it and Gamma an icon. The orders, switches and
// positions the tests expect rest on that start, so changing a window's place, style or order of
// creation here changes what they must expect.
class TaskList : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        boot();
        // The programs' windows belong to a task of their own, as a
        // program's would.
        host::start_task("C:\\APPS\\PROGRAMS.EXE", [this](HINSTANCE, HINSTANCE) {
            alpha_ = create_test_window("Alpha", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 20, 200, 120);
            beta_ = create_test_window("Beta", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 60, 200, 120);
            gamma_ = create_test_window("Gamma", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 200, 200, 120);
            // The icon is put in the class before the window is minimized, so that Gamma has a
            // picture to show as soon as it becomes an icon.
            SetClassWord(gamma_, GCW_HICON, LoadIcon(0, IDI_EXCLAMATION));
            ShowWindow(gamma_, SW_MINIMIZE);
            // A window belongs to the task that created it, so the task stays in its message loop
            // to answer for all three; if it returned, its windows would go with it.
            return run_message_loop();
        });
        // The task has to run before the handles are used: until it has created the windows, beta_
        // is still 0.
        host::run_until_idle();
        // Activating Beta raises it to the top of the Z order and makes it the window that
        // Ctrl+Esc is pressed from.
        SetActiveWindow(beta_);
        host::run_until_idle();
    }
    void TearDown() override {
        // A test may have closed a window itself, as the one that ends Beta does, so each handle
        // is checked before it is sent WM_CLOSE.
        for (HWND h : {alpha_, beta_, gamma_})
            if (IsWindow(h)) host::send(h, WM_CLOSE, 0, 0);
        MachineTest::TearDown();
    }
    // Returns 0 when no window of that title is there, so callers check the handle before they
    // look for its children.
    HWND open_task_list() {
        press_keys("Ctrl+Escape");
        return FindWindow(nullptr, "Task List");
    }
    // The buttons by their ids.
    static constexpr int kSwitchTo = IDOK, kCancel = IDCANCEL, kEndTask = 101, kCascade = 102, kTile = 103,
                         kArrange = 104;
    // Goes through one whole use of the list: open it, select the window by its title, press the
    // button, and see the list gone, which is expected of every button. The ASSERT lines leave
    // only this helper; the test that called it goes on.
    void press_in_task_list(const std::string& window, int button) {
        HWND list = open_task_list();
        ASSERT_TRUE(list);
        auto items = list_items(find_child_by_id(list, 100));
        // The position is looked up anew each time because the list follows the Z order, which
        // every switch changes. With Beta, Alpha, Gamma listed, "Alpha" gives index 1.
        auto at = std::find(items.begin(), items.end(), window);
        ASSERT_NE(at, items.end()) << window;
        click_list_item(find_child_by_id(list, 100), static_cast<int>(at - items.begin()));
        HWND b = find_child_by_id(list, button);
        ASSERT_TRUE(b) << button;
        click(b);
        EXPECT_FALSE(FindWindow(nullptr, "Task List"));
    }
    // Screen coordinates of the whole window with its frame; for a minimized window they are those
    // of its icon.
    RECT rect(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return r;
    }
    HWND alpha_ = 0, beta_ = 0, gamma_ = 0;
};

TEST_F(TaskList, CtrlEscListsTheProgramsWindowsAndSwitchesToTheOneChosen) {
    HWND list = open_task_list();
    ASSERT_TRUE(list);
    EXPECT_EQ(GetActiveWindow(), list);
    // Beta is first because it was activated, and Gamma is last, although it was created last,
    // because minimizing sent it to the bottom. The Task List does not list itself.
    EXPECT_EQ(list_items(find_child_by_id(list, 100)), (std::vector<std::string>{"Beta", "Alpha", "Gamma"}))
        << "the windows in Z order";
    host::update_screen();
    ASSERT_TRUE(host::save_screenshot(screenshot_path("task_list.png")));
    RECT b = rect(beta_);
    // Beta stands at (300, 60), so this reads (330, 68): in the caption, right of the system menu
    // box and left of the centred title.
    EXPECT_EQ(screen_at(b.left + 30, b.top + 8), GetSysColor(COLOR_INACTIVECAPTION)) << "the window it was asked from";
    press_key(VK_ESCAPE);
    EXPECT_FALSE(FindWindow(nullptr, "Task List"));
    EXPECT_EQ(GetActiveWindow(), beta_) << "Cancel changes nothing";

    press_in_task_list("Alpha", kSwitchTo);
    EXPECT_EQ(GetActiveWindow(), alpha_);
    press_in_task_list("Gamma", kSwitchTo);
    EXPECT_EQ(GetActiveWindow(), gamma_);
    EXPECT_FALSE(IsIconic(gamma_)) << "an icon is restored";

    // Switch To... of the system menu opens it too.
    ASSERT_TRUE(choose_system_menu_item(alpha_, "Switch To..."));
    HWND again = FindWindow(nullptr, "Task List");
    ASSERT_TRUE(again);
    click(find_child_by_id(again, kCancel));
    EXPECT_FALSE(FindWindow(nullptr, "Task List"));

    press_in_task_list("Beta", kEndTask);
    // Beta's own task must get to run and handle the request before its handle stops being valid.
    host::run_until_idle();
    EXPECT_FALSE(IsWindow(beta_)) << "asked to close, it closed";
}

TEST_F(TaskList, CascadeTileAndArrangeIcons) {
    // Tiling concerns all the windows; Alpha is named only because the helper always selects an
    // item first.
    press_in_task_list("Alpha", kTile);
    RECT a = rect(alpha_), b = rect(beta_), both;
    // IntersectRect returns zero when the rectangles share no area, so tiles whose edges merely
    // touch pass.
    EXPECT_FALSE(IntersectRect(&both, &a, &b)) << "tiled windows do not overlap";
    EXPECT_TRUE(IsIconic(gamma_));
    EXPECT_LE(std::max(a.bottom, b.bottom), GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICONSPACING))
        << "the icons' row stays free";

    press_in_task_list("Alpha", kCascade);
    a = rect(alpha_);
    b = rect(beta_);
    // The step must be the same across and down. Its sign depends on which window lies in front,
    // hence the absolute value in the next check.
    EXPECT_EQ(b.left - a.left, b.top - a.top);
    EXPECT_GT(std::abs(b.left - a.left), 0) << "each one step further";
    EXPECT_EQ(a.right - a.left, b.right - b.left);

    // The icon is first dragged out of its row, so that arranging has something to put back; the
    // zero sizes are ignored because of SWP_NOSIZE.
    SetWindowPos(gamma_, 0, 300, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    press_in_task_list("Alpha", kArrange);
    RECT g = rect(gamma_);
    EXPECT_LT(g.left, GetSystemMetrics(SM_CXICONSPACING)) << "the first place of the row";
    EXPECT_GT(g.top, GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICONSPACING));
}

// Move and Size of the system menu by keyboard: the arrows move the
// rectangle eight pixels at a time, for Size the first arrow of each
// direction choosing the edge; Enter places the window, Esc leaves it.
TEST_F(TaskList, TheSystemMenusMoveAndSizeTakeTheArrowKeys) {
    RECT before = rect(beta_);
    ASSERT_TRUE(choose_system_menu_item(beta_, "Move"));
    press_key(VK_RIGHT);
    press_key(VK_RIGHT);
    press_key(VK_DOWN);
    press_key(VK_RETURN);
    RECT after = rect(beta_);
    // Two presses to the right make 2 x 8 = 16 pixels and one press down makes 8, while the width
    // stays as it was.
    EXPECT_EQ(after.left - before.left, 16);
    EXPECT_EQ(after.top - before.top, 8);
    EXPECT_EQ(after.right - after.left, before.right - before.left);

    ASSERT_TRUE(choose_system_menu_item(beta_, "Move"));
    press_key(VK_LEFT);
    press_key(VK_ESCAPE);
    RECT kept = rect(beta_);
    EXPECT_TRUE(EqualRect(&after, &kept)) << "Esc leaves it where it was";

    ASSERT_TRUE(choose_system_menu_item(beta_, "Size"));
    press_key(VK_RIGHT);  // the right edge
    press_key(VK_RIGHT);
    press_key(VK_RIGHT);
    press_key(VK_DOWN);  // and the bottom one
    press_key(VK_DOWN);
    press_key(VK_DOWN);
    press_key(VK_RETURN);
    RECT sized = rect(beta_);
    EXPECT_EQ(sized.left, after.left);
    // The first of the three presses only takes hold of the edge and the other two move it, 2 x 8
    // = 16; the bottom edge goes the same way. The left edge was not chosen and stays.
    EXPECT_EQ(sized.right - after.right, 16);
    EXPECT_EQ(sized.bottom - after.bottom, 16);

    // An icon moves from its menu as well.
    RECT icon = rect(gamma_);
    ASSERT_TRUE(choose_system_menu_item(gamma_, "Move"));
    press_key(VK_UP);
    press_key(VK_RETURN);
    // Gamma is still minimized here, so both rectangles are the icon's, and one press up takes 8
    // from the top.
    EXPECT_EQ(rect(gamma_).top, icon.top - 8);
}

}  // namespace
}  // namespace vtl::test
