// The harness as scenario tests use it: the readers of menu bars and open
// popups, the parts of a drag as separate actions with a key between them,
// and the virtual clock moving past the timers of the host's own windows.
#include "harness/machine_fixture.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"

namespace vtl::test {
namespace {

using HarnessActions = MachineTest;

TEST_F(HarnessActions, TheMenuReadersGiveEveryItemOfTheBarAndOfTheOpenPopupWithItsStates) {
    boot();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING | MF_CHECKED, 101, "&Open...\tCtrl+O");
    AppendMenu(file, MF_STRING | MF_GRAYED, 102, "&Save");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING | MF_DISABLED | MF_MENUBREAK, 103, "E&xit");
    AppendMenu(file, MF_OWNERDRAW | MF_MENUBARBREAK, 104, reinterpret_cast<LPCSTR>(LPARAM{0x1234}));
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, file, "&File");
    AppendMenu(bar, MF_STRING | MF_HELP, 200, "&Help");
    HWND app = 0;
    host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        app = create_test_window("App", [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_MEASUREITEM) {
                auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                mis->itemWidth = 40;
                mis->itemHeight = 16;
                return TRUE;
            }
            if (msg == WM_DRAWITEM) return TRUE;
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 20, 400, 300);
        SetMenu(app, bar);
        return run_message_loop();
    });
    host::run_until_idle();

    auto top = menu_bar_items(app);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].text, "&File");
    EXPECT_EQ(top[0].submenu, file);
    EXPECT_EQ(top[0].id, 0u);
    EXPECT_EQ(top[1].id, 200u);
    EXPECT_TRUE(top[1].help);

    EXPECT_TRUE(open_popup_items().empty());
    ASSERT_TRUE(choose_menu_item(app, "File"));
    ASSERT_TRUE(menu_is_open());
    auto items = open_popup_items();
    ASSERT_EQ(items.size(), 5u);
    struct Expected {
        UINT id;
        const char* text;
        bool separator, checked, grayed, disabled, column_break, bar_break, owner_draw;
    };
    const Expected expected[] = {
        {101, "&Open...\tCtrl+O", false, true, false, false, false, false, false},
        {102, "&Save", false, false, true, false, false, false, false},
        {0, "", true, false, false, false, false, false, false},
        {103, "E&xit", false, false, false, true, true, false, false},
        {104, "", false, false, false, false, false, true, true},
    };
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const Expected& e = expected[i];
        EXPECT_EQ(items[i].id, e.id);
        EXPECT_EQ(items[i].text, e.text);
        EXPECT_EQ(items[i].separator, e.separator);
        EXPECT_EQ(items[i].checked, e.checked);
        EXPECT_EQ(items[i].grayed, e.grayed);
        EXPECT_EQ(items[i].disabled, e.disabled);
        EXPECT_EQ(items[i].column_break, e.column_break);
        EXPECT_EQ(items[i].bar_break, e.bar_break);
        EXPECT_EQ(items[i].owner_draw, e.owner_draw);
    }
    EXPECT_EQ(items[4].data, LPARAM{0x1234});
    // The readers show changes made while the popup is open.
    CheckMenuItem(file, 101, MF_BYCOMMAND | MF_UNCHECKED);
    EXPECT_FALSE(open_popup_items()[0].checked);
    press_key(VK_ESCAPE);
    press_key(VK_ESCAPE);
    EXPECT_FALSE(menu_is_open());
}

// A window that drags with the mouse captured and gives the drag up on
// Escape, driven press by press.
TEST_F(HarnessActions, AKeyBetweenTheSeparateMouseActionsCancelsADrag) {
    boot();
    EventLog log;
    HWND w = 0;
    host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        w = create_test_window("Drag", [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            switch (msg) {
                case WM_LBUTTONDOWN:
                    SetCapture(hwnd);
                    log.add("down " + std::to_string(p.x));
                    return 0;
                case WM_MOUSEMOVE:
                    if (GetCapture() == hwnd) log.add("move " + std::to_string(p.x));
                    return 0;
                case WM_KEYDOWN:
                    if (wParam == VK_ESCAPE && GetCapture() == hwnd) {
                        ReleaseCapture();
                        log.add("cancelled");
                    }
                    return 0;
                case WM_LBUTTONUP:
                    log.add(GetCapture() == hwnd ? "dropped" : "up");
                    ReleaseCapture();
                    return 0;
            }
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 0, 300, 200);
        SetFocus(w);
        return run_message_loop();
    });
    host::run_until_idle();
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    auto at = [&](int x) { return POINT{origin.x + x, origin.y + 50}; };

    mouse_down(at(10));
    move_mouse(at(60));
    EXPECT_EQ(GetCapture(), w) << "the button is still down";
    press_key(VK_ESCAPE);
    move_mouse(at(90));
    mouse_up(at(90));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down 10", "move 60", "cancelled", "up"}));

    log.clear();
    mouse_down(at(20));
    move_mouse(at(40));
    mouse_up(at(40));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down 20", "move 40", "dropped"}));
}

TEST_F(HarnessActions, TheClockMovesPastTheTimersOfTheHostsOwnWindows) {
    boot();
    HWND w = create_test_window("Timed", nullptr);
    ASSERT_TRUE(SetTimer(w, 7, 100, nullptr));
    UINT proc_timer = SetTimer(0, 0, 250, [](HWND, UINT, UINT, DWORD) {});
    ASSERT_TRUE(proc_timer);
    DWORD start = host::now();
    host::advance_clock(1000);
    EXPECT_EQ(host::now(), start + 1000);
    // The timers wait for the host to read its queue, as a program's do.
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    host::advance_clock(50);
    EXPECT_EQ(host::now(), start + 1050);
    KillTimer(w, 7);
    KillTimer(0, proc_timer);
}

}  // namespace
}  // namespace vtl::test
