// A menu bar too wide for its window wraps into further rows, the client
// area making room for them, and an MF_HELP item sits at the right end.
#include "harness/machine_fixture.h"
#include "harness/screen_probe.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"
#include "platform/host_probe.h"

namespace vtl::test {
namespace {

using MenuBarRows = MachineTest;

constexpr UINT kHelpAbout = 900;

RECT bar_item(HWND w, int i) {
    RECT r{};
    host::menu_bar_item_screen_rect(w, i, r);
    return r;
}

TEST_F(MenuBarRows, ANarrowWindowShowsTwoRowsWithHelpAtTheRightEnd) {
    boot();
    HWND w = 0;
    std::vector<WPARAM> commands;
    const char* names[] = {"&File", "&Edit", "&View", "&Search", "&Options", "&Window", "&Tools"};
    host::start_task("C:\\ROWS.EXE", [&](HINSTANCE, HINSTANCE) {
        w = create_test_window("Rows", [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_COMMAND) commands.push_back(wParam);
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 20, 600, 200);
        HMENU bar = CreateMenu();
        UINT id = 100;
        for (const char* name : names) {
            HMENU popup = CreatePopupMenu();
            AppendMenu(popup, MF_STRING, id++, "&Item");
            AppendMenu(bar, MF_POPUP, popup, name);
        }
        HMENU help = CreatePopupMenu();
        AppendMenu(help, MF_STRING, kHelpAbout, "&About");
        AppendMenu(bar, MF_POPUP | MF_HELP, help, "&Help");
        SetMenu(w, bar);
        return run_message_loop();
    });
    host::run_until_idle();
    RECT wide_client;
    GetClientRect(w, &wide_client);
    RECT first = bar_item(w, 0), help = bar_item(w, 7);
    EXPECT_EQ(help.top, first.top) << "a wide window has one row";
    RECT wr;
    GetWindowRect(w, &wr);
    int frame = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(help.right, wr.right - frame) << "Help sits at the right end";

    SetWindowPos(w, 0, 0, 0, 320, 200, SWP_NOMOVE | SWP_NOZORDER);
    host::run_until_idle();
    RECT narrow_client;
    GetClientRect(w, &narrow_client);
    GetWindowRect(w, &wr);
    first = bar_item(w, 0);
    help = bar_item(w, 7);
    RECT last = bar_item(w, 6);
    EXPECT_GT(last.top, first.top) << "the items that do not fit go to a second row";
    EXPECT_EQ(help.top, last.top);
    EXPECT_EQ(help.right, wr.right - frame) << "Help ends the last row at the right";
    EXPECT_LE(last.right, help.left);
    int rows_added = GetSystemMetrics(SM_CYMENU) - 1;
    EXPECT_EQ(narrow_client.bottom, wide_client.bottom - rows_added) << "the client area gives the second row its room";
    POINT client_origin{0, 0};
    ClientToScreen(w, &client_origin);
    EXPECT_EQ(client_origin.y, last.bottom + 1) << "the client area starts below the last row";
    host::save_screenshot(screenshot_path("menu_bar_rows.png"), w);

    // The items of the second row work as any other.
    ASSERT_TRUE(choose_menu_item(w, "Help>About"));
    ASSERT_TRUE(choose_menu_item(w, "Tools>Item"));
    EXPECT_EQ(commands, (std::vector<WPARAM>{kHelpAbout, 106}));
}

}  // namespace
}  // namespace vtl::test
