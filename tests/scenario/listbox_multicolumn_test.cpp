// Multi-column list boxes: items run down a column of the column width and
// on into the next, and the list scrolls sideways a column at a time.
#include "harness/screen_probe.h"
#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using MultiColumnLists = DialogTest;

RECT item_rect(HWND list, int i) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return r;
}

TEST_F(MultiColumnLists, ItemsFillColumnsAndTheListScrollsSideways) {
    boot();
    HWND w = 0, list = 0;
    host::start_task("C:\\COLUMNS.EXE", [&](HINSTANCE, HINSTANCE) {
        w = create_test_window("Columns", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 20, 300, 160);
        list = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | LBS_MULTICOLUMN | LBS_NOTIFY,
                            10, 10, 200, 80, w, static_cast<HMENU>(7), 0, nullptr);
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_TRUE(list);
    SendMessage(list, LB_SETCOLUMNWIDTH, 60, 0);
    for (int i = 0; i < 20; ++i) {
        std::string item = "File" + std::to_string(i);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    // Two rows: the list's client area is two items high under its bar.
    int item_height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    SetWindowPos(list, 0, 0, 0, 200, 2 * item_height + 2 + GetSystemMetrics(SM_CYHSCROLL), SWP_NOMOVE | SWP_NOZORDER);
    host::run_until_idle();
    RECT client;
    GetClientRect(list, &client);
    ASSERT_EQ(client.bottom, 2 * item_height);
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_HSCROLL) << "ten columns need the bar";

    RECT first = item_rect(list, 0), second = item_rect(list, 1), third = item_rect(list, 2);
    EXPECT_EQ(second.left, first.left) << "the second item is below the first";
    EXPECT_EQ(second.top, first.bottom);
    EXPECT_EQ(third.left, first.right) << "the third item starts the next column";
    EXPECT_EQ(third.top, first.top);
    EXPECT_EQ(third.right - third.left, 60) << "a column is as wide as LB_SETCOLUMNWIDTH";
    host::save_screenshot(screenshot_path("listbox_multicolumn.png"), w);

    // A click on the bar's right arrow scrolls one column.
    RECT lr;
    GetWindowRect(list, &lr);
    click_at(POINT{lr.right - 4, lr.bottom - 4});
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
    EXPECT_EQ(item_rect(list, 2).left, 0);
    EXPECT_EQ(item_rect(list, 0).right, 0) << "the first column went out on the left";
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 1);

    // A click in the first column shown picks its item; Right goes a column on.
    POINT p{5, item_height + 2};
    ClientToScreen(list, &p);
    click_at(p);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
    press_key(VK_RIGHT);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 5);
    SendMessage(list, LB_SETCURSEL, 19, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 14) << "selecting the last item shows the last columns";
}

}  // namespace
}  // namespace vtl::test
