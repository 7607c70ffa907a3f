// Menus: a tracked owner-drawn popup chosen through the harness with its
// messages in order, the menu bar by mouse and keyboard, the system menu
// with items of a program's own, and the model of menus and items.
#include <cstdio>

#include "harness/machine_fixture.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"
#include "kernel/resource_format.h"
#include "platform/host_probe.h"

namespace vtl::test {
namespace {

using Menus = MachineTest;

// Gives upper-case digits without a prefix, so 0x1001 becomes "1001". The expected log strings
// rely on that form.
std::string hex(LPARAM v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lX", static_cast<unsigned long>(v));
    return buf;
}

// Logs the menu messages a window receives, in a form the tests compare.
std::optional<LRESULT> log_menu_message(EventLog& log, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITMENU: log.add("WM_INITMENU"); break;
        case WM_INITMENUPOPUP: log.add("WM_INITMENUPOPUP " + std::to_string(LOWORD(lParam))); break;
        case WM_MENUSELECT:
            // A low word of 0xFFFF is the notice that the menu has closed. It carries no item, so
            // the high word is logged in place of an id and flags.
            if (LOWORD(lParam) == 0xFFFF) log.add("select closed menu " + std::to_string(HIWORD(lParam)));
            else log.add("select " + std::to_string(wParam) + " flags " + hex(LOWORD(lParam)));
            break;
        case WM_MEASUREITEM: {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Controls can be owner-drawn too. An empty result leaves their messages unhandled
            // here, and the same test guards WM_DRAWITEM below.
            if (mis->CtlType != ODT_MENU) return {};
            log.add("measure " + hex(mis->itemData));
            // The owner must fill in the size, since the system knows nothing of the contents of
            // an owner-drawn item.
            mis->itemWidth = 80;
            mis->itemHeight = 20;
            return TRUE;
        }
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (dis->CtlType != ODT_MENU) return {};
            std::string action = dis->itemAction == ODA_DRAWENTIRE ? "entire" : dis->itemAction == ODA_SELECT ? "select" : "focus";
            // The item data is logged beside the id to show that the value given to AppendMenu
            // comes back unchanged with each draw request.
            log.add("draw " + std::to_string(dis->itemID) + " " + action + ((dis->itemState & ODS_SELECTED) ? " selected" : "") +
                    " data " + hex(dis->itemData));
            return TRUE;
        }
        case WM_COMMAND: log.add("WM_COMMAND " + std::to_string(wParam)); break;
        // The low four bits of a system command are reserved for the system, so they are masked
        // off before comparison. An item id of 256 (0x100) passes through unchanged.
        case WM_SYSCOMMAND: log.add("WM_SYSCOMMAND " + std::to_string(wParam & 0xFFF0)); break;
    }
    // Messages that were logged but not answered end here, so logging them does not replace their
    // normal handling.
    return {};
}

// The window procedure sits inside TrackPopupMenu while the test body supplies the input, and both
// sides share the log. Its order therefore shows what arrives before, during and after tracking.
TEST_F(Menus, ATrackedOwnerDrawnPopupIsChosenWithItsMessagesInOrder) {
    boot();
    EventLog log;
    HWND app = 0;
    host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        app = create_test_window("App", [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_RBUTTONUP) {
                HMENU menu = CreatePopupMenu();
                // With MF_OWNERDRAW the last argument is not a string but a value handed back as
                // itemData, so 0x1001 here is logged as "measure 1001".
                AppendMenu(menu, MF_OWNERDRAW, 101, reinterpret_cast<LPCSTR>(0x1001));
                AppendMenu(menu, MF_OWNERDRAW | MF_CHECKED, 102, reinterpret_cast<LPCSTR>(0x1002));
                AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
                AppendMenu(menu, MF_STRING | MF_GRAYED, 103, "No files");
                POINT p;
                GetCursorPos(&p);
                // The call returns after the menu has closed. The entry added next therefore
                // separates messages sent during tracking from those the message loop delivers
                // later.
                TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, h, nullptr);
                log.add("returned");
                DestroyMenu(menu);
                return 0;
            }
            return log_menu_message(log, msg, wParam, lParam);
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, 400, 300);
        return run_message_loop();
    });
    host::run_until_idle();
    right_click(app);
    ASSERT_TRUE(menu_is_open());
    // Owner-drawn items and the separator have no text, so three empty strings come before the one
    // string item.
    EXPECT_EQ(open_popup_texts(), (std::vector<std::string>{"", "", "", "No files"}));
    // Both owner-drawn items are measured before either is drawn, because the popup's size depends
    // on them. The separator and the string item cause no measure or draw messages.
    EXPECT_EQ(log.events, (std::vector<std::string>{"WM_INITMENU", "WM_INITMENUPOPUP 0", "measure 1001", "measure 1002",
                                                    "draw 101 entire data 1001", "draw 102 entire data 1002"}));
    log.clear();
    ASSERT_TRUE(choose_popup_id(102));
    EXPECT_FALSE(menu_is_open());
    // 0x8188: MF_MOUSESELECT | MF_OWNERDRAW | MF_HILITE | MF_CHECKED
    EXPECT_EQ(log.events, (std::vector<std::string>{"select 102 flags 8188", "draw 102 select selected data 1002",
                                                    "select closed menu 0", "returned", "WM_COMMAND 102"}));
}

// The same popup is opened three times and ended by an outside click, by Escape and by a mnemonic.
// The log is not cleared between them, so the final count covers the three rounds together.
TEST_F(Menus, ClickingOutsideOrAGrayedItemChoosesNothing) {
    boot();
    EventLog log;
    HWND app = 0;
    host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        app = create_test_window("App", [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_USER) {
                HMENU menu = CreatePopupMenu();
                AppendMenu(menu, MF_STRING, 1, "&First");
                AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "&Grayed");
                TrackPopupMenu(menu, 0, 100, 100, 0, h, nullptr);
                log.add("returned");
                DestroyMenu(menu);
                return 0;
            }
            return log_menu_message(log, msg, wParam, lParam);
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, 400, 300);
        return run_message_loop();
    });
    host::run_until_idle();
    // Posted rather than sent: the handler stays in TrackPopupMenu until the menu closes, and the
    // test body must go on to supply the input that closes it.
    PostMessage(app, WM_USER, 0, 0);
    host::run_until_idle();
    ASSERT_TRUE(menu_is_open());
    // The result is ignored on purpose; what counts is that the menu is still open afterwards.
    choose_popup_item("Grayed");
    EXPECT_TRUE(menu_is_open()) << "a grayed item cannot be chosen";
    // The point is far below and to the right of the popup's corner at 100,100, so the click
    // misses the menu and dismisses it.
    click_at(POINT{390, 290});
    EXPECT_FALSE(menu_is_open());
    PostMessage(app, WM_USER, 0, 0);
    host::run_until_idle();
    // The highlight is moved first, so that Escape has to discard a selection instead of closing
    // an untouched menu.
    press_key(VK_DOWN);
    press_key(VK_DOWN);
    press_key(VK_ESCAPE);
    EXPECT_FALSE(menu_is_open());
    PostMessage(app, WM_USER, 0, 0);
    host::run_until_idle();
    // The letter matches the mnemonic of "&First", which chooses id 1 without Enter.
    type_text("f");
    auto commands = std::count_if(log.events.begin(), log.events.end(),
                                  [](const std::string& e) { return e.rfind("WM_COMMAND", 0) == 0; });
    EXPECT_EQ(commands, 1) << "only the mnemonic chose a command";
    EXPECT_EQ(log.events.back(), "WM_COMMAND 1");
}

// Builds File (Open 201, separator, Exit 202) and Help (About 301, More with Details 302). The key
// sequences in the menu bar test depend on this order and on the mnemonics. The submenus belong to
// the bar once appended, and the bar belongs to the window it is set on.
HMENU file_and_help_bar() {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 201, "&Open...\tCtrl+O");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, 202, "E&xit");
    HMENU help = CreatePopupMenu();
    HMENU more = CreatePopupMenu();
    AppendMenu(more, MF_STRING, 302, "&Details");
    AppendMenu(help, MF_STRING, 301, "&About");
    AppendMenu(help, MF_POPUP, more, "&More");
    AppendMenu(bar, MF_POPUP, file, "&File");
    AppendMenu(bar, MF_POPUP, help, "&Help");
    return bar;
}

TEST_F(Menus, TheMenuBarIsUsedWithTheMouseAndTheKeyboard) {
    boot();
    EventLog log;
    HWND app = 0;
    host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        app = create_test_window("App", [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            return log_menu_message(log, msg, wParam, lParam);
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, 400, 300);
        SetMenu(app, file_and_help_bar());
        return run_message_loop();
    });
    host::run_until_idle();
    RECT client;
    GetClientRect(app, &client);
    // A client rectangle starts at 0, so its bottom is the client height: the window's 300 less
    // both frames, the caption and the menu row, with the one-pixel adjustment.
    EXPECT_EQ(client.bottom, 300 - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION) + 1 -
                                 GetSystemMetrics(SM_CYMENU))
        << "the bar takes its row from the client area";

    ASSERT_TRUE(choose_menu_item(app, "File>Open..."));
    // Stops the test before the first three entries are indexed if too few messages arrived.
    ASSERT_GE(log.events.size(), 3u);
    EXPECT_EQ(log.events[0], "WM_SYSCOMMAND " + std::to_string(SC_MOUSEMENU));
    EXPECT_EQ(log.events[1], "WM_INITMENU");
    // For an item that opens a popup, the logged wParam is the submenu's handle rather than a
    // command id, so the expected text is built from GetSubMenu.
    EXPECT_EQ(log.events[2], "select " + std::to_string(GetSubMenu(GetMenu(app), 0)) + " flags " +
                                 hex(MF_POPUP | MF_HILITE | MF_MOUSESELECT))
        << "a popup item is named by its handle";
    EXPECT_EQ(log.events.back(), "WM_COMMAND 201");
    // Id 302 lies two levels below the bar, under Help and then More, so choosing it has to open a
    // submenu from within a popup.
    ASSERT_TRUE(choose_menu_id(app, 302));
    EXPECT_EQ(log.events.back(), "WM_COMMAND 302") << "through the cascading submenu";

    struct Case {
        const char* keys;
        const char* command;
    };
    // In the F10 case the bar starts on File, the first Down opens it on Open, the second skips
    // the separator to Exit, and Enter gives 202. In the Alt+H case Down moves from About to More,
    // Right opens it on Details, and Enter gives 302. A null command means that nothing may be
    // chosen.
    const Case cases[] = {
        {"Alt+F x", "WM_COMMAND 202"},
        {"Alt Right Enter Enter", "WM_COMMAND 301"},
        {"F10 Down Down Enter", "WM_COMMAND 202"},
        {"Alt+H Down Right Enter", "WM_COMMAND 302"},
        {"Alt+F Esc Esc", nullptr},
    };
    for (const Case& c : cases) {
        log.clear();
        std::string keys = c.keys;
        size_t start = 0;
        while (start < keys.size()) {
            // Steps are separated by single spaces. The last one has no space after it, so npos
            // takes the rest of the string and ends the loop.
            size_t end = keys.find(' ', start);
            std::string k = keys.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // A lone lower-case letter is typed as a character, and anything else is pressed as a
            // key or combination. "Alt+F x" thus presses Alt+F and then types x, the mnemonic of
            // Exit.
            if (k.size() == 1 && std::islower(static_cast<unsigned char>(k[0]))) type_text(k);
            else press_keys(k);
            start = end == std::string::npos ? keys.size() : end + 1;
        }
        EXPECT_FALSE(menu_is_open()) << c.keys;
        auto it = std::find_if(log.events.begin(), log.events.end(),
                               [](const std::string& e) { return e.rfind("WM_COMMAND", 0) == 0; });
        // The end test must come first, since the iterator may not be dereferenced when no command
        // was logged.
        if (c.command) EXPECT_TRUE(it != log.events.end() && *it == c.command) << c.keys;
        else EXPECT_EQ(it, log.events.end()) << c.keys;
    }
}

// The same system menu is used in two ways: opened from the window, where choices arrive as
// WM_SYSCOMMAND, and tracked by the program as an ordinary popup, where they arrive as WM_COMMAND.
TEST_F(Menus, TheSystemMenuKeepsItsItemsBelowAProgramsOwnAndReportsSysCommands) {
    boot();
    EventLog log;
    HWND app = 0;
    HMENU system = 0;
    host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        app = create_test_window("App", [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            // The handle in wParam is compared with the one from GetSystemMenu, which shows that
            // the menu being opened is the one the program changed.
            if (msg == WM_INITMENU) log.add(static_cast<HMENU>(wParam) == system ? "WM_INITMENU system" : "WM_INITMENU other");
            if (msg == WM_USER) {
                TrackPopupMenu(system, 0, 10, 10, 0, h, nullptr);
                return 0;
            }
            // This message was already logged above, so it must not reach the shared logger, which
            // would add a second entry and shift the index checked below.
            if (msg == WM_INITMENU) return {};
            return log_menu_message(log, msg, wParam, lParam);
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, 400, 300);
        // FALSE asks for the window's own menu to modify, where TRUE would reset it to the
        // default. The later call with FALSE must therefore return the same handle with the added
        // items still in place.
        system = GetSystemMenu(app, FALSE);
        // Two insertions at positions 0 and 1 push the standard items down, so Restore is expected
        // at position 2 and Task List remains last.
        InsertMenu(system, 0, MF_BYPOSITION | MF_STRING, 256, "&Popup menu...");
        InsertMenu(system, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        return run_message_loop();
    });
    host::run_until_idle();
    char text[64];
    // The result is the length without the terminator, and the ampersand counts: "&Popup menu..."
    // has 14 characters.
    EXPECT_EQ(GetMenuString(system, 0, text, sizeof text, MF_BYPOSITION), 14);
    EXPECT_STREQ(text, "&Popup menu...");
    EXPECT_EQ(GetMenuItemID(system, 2), static_cast<UINT>(SC_RESTORE));
    EXPECT_EQ(GetMenuItemID(system, GetMenuItemCount(system) - 1), static_cast<UINT>(SC_TASKLIST));
    EXPECT_EQ(GetSystemMenu(app, FALSE), system);

    ASSERT_TRUE(choose_system_menu_id(app, 256));
    ASSERT_GE(log.events.size(), 2u);
    EXPECT_EQ(log.events[1], "WM_INITMENU system");
    EXPECT_EQ(log.events.back(), "WM_SYSCOMMAND 256");
    EXPECT_TRUE(IsWindow(app));

    // The same menu tracked by the program reports WM_COMMAND.
    log.clear();
    PostMessage(app, WM_USER, 0, 0);
    host::run_until_idle();
    ASSERT_TRUE(choose_popup_item("Close"));
    // Here the Close item is just a command id to the window procedure, so the window survives.
    // The same item chosen from the window's own system menu below destroys it.
    EXPECT_EQ(log.events.back(), "WM_COMMAND " + std::to_string(SC_CLOSE));
    EXPECT_TRUE(IsWindow(app));

    ASSERT_TRUE(choose_system_menu_item(app, "Close"));
    EXPECT_FALSE(IsWindow(app)) << "SC_CLOSE reaches WM_CLOSE through DefWindowProc";
}

TEST_F(Menus, AnIconsSystemMenuOpensWithAClick) {
    boot();
    EventLog log;
    HWND icon = 0;
    host::start_task("C:\\ICON.EXE", [&](HINSTANCE, HINSTANCE) {
        icon = create_test_window("Icon", [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            // Returning 0 refuses to open the icon into a window, so the click can show the system
            // menu while the window stays minimized.
            if (msg == WM_QUERYOPEN) return 0;
            return log_menu_message(log, msg, wParam, lParam);
        }, WS_OVERLAPPEDWINDOW | WS_MINIMIZE | WS_VISIBLE);
        HMENU system = GetSystemMenu(icon, FALSE);
        InsertMenu(system, 0, MF_BYPOSITION | MF_STRING, 256, "&Options...");
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_TRUE(IsIconic(icon));
    ASSERT_TRUE(choose_system_menu_item(icon, "Options..."));
    EXPECT_EQ(log.events.back(), "WM_SYSCOMMAND 256");
}

TEST_F(Menus, AcceleratorsGiveTheMenusCommandsUnlessTheItemIsGrayed) {
    boot();
    EventLog log;
    HWND app = 0;
    host::start_task("C:\\ACCEL.EXE", [&](HINSTANCE, HINSTANCE) {
        app = create_test_window("App", [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_COMMAND) log.add("WM_COMMAND " + std::to_string(wParam) + " from " + std::to_string(HIWORD(lParam)));
            if (msg == WM_INITMENU) log.add("WM_INITMENU");
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetMenu(app, file_and_help_bar());
        HACCEL accel = host::create_accelerator_table({{FVIRTKEY | FCONTROL, 'O', 201},
                                                            {FVIRTKEY, VK_F5, 250},
                                                            {0, 'q', 251}});
        MSG m;
        while (GetMessage(&m, 0, 0, 0)) {
            if (TranslateAccelerator(app, accel, &m)) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        return 0;
    });
    host::run_until_idle();
    press_keys("Ctrl+O");
    press_keys("Shift+F5");
    press_keys("F5");
    type_text("q");
    EXPECT_EQ(log.events, (std::vector<std::string>{"WM_INITMENU", "WM_COMMAND 201 from 1", "WM_COMMAND 250 from 1",
                                                    "WM_COMMAND 251 from 1"}));
    log.clear();
    EnableMenuItem(GetMenu(app), 201, MF_BYCOMMAND | MF_GRAYED);
    press_keys("Ctrl+O");
    EXPECT_EQ(log.events, (std::vector<std::string>{"WM_INITMENU"})) << "a grayed item's accelerator does nothing";
}

TEST_F(Menus, ItemsAreChangedAndQueriedByPositionAndByCommand) {
    boot();
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 11, "Eleven");
    AppendMenu(menu, MF_STRING, 1, "&One");
    AppendMenu(menu, MF_POPUP, sub, "&Sub");
    AppendMenu(menu, MF_STRING | MF_CHECKED, 3, "Three");
    // By command, 3 names the item to insert before, not a position. The order becomes One, Sub,
    // Two, Three, and the positions used below rely on it.
    InsertMenu(menu, 3, MF_BYCOMMAND | MF_STRING, 2, "Two");
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuItemID(menu, 2), 2u);
    EXPECT_EQ(GetMenuItemID(menu, 1), static_cast<UINT>(-1)) << "a popup has no id";
    EXPECT_EQ(GetSubMenu(menu, 1), sub);
    EXPECT_EQ(GetMenuState(menu, 3, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    // For a popup, the low byte holds the flags and the high byte the number of items. Sub has one
    // item, hence 1 << 8.
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (1 << 8))) << "a popup counts its items";
    // The return value is the state before the change, so the item reports checked although this
    // call clears it.
    EXPECT_EQ(CheckMenuItem(menu, 3, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(menu, 11, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED) << "by command, submenus are searched";
    EXPECT_EQ(GetMenuState(sub, 0, MF_BYPOSITION), static_cast<UINT>(MF_GRAYED));
    // No item has id 99, and -1 tells this apart from a previous state of MF_ENABLED, which is 0.
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_BYCOMMAND), -1);
    // The id changes along with the text, so the item must be looked up as 100 from here on.
    EXPECT_TRUE(ModifyMenu(menu, 1, MF_BYCOMMAND | MF_STRING, 100, "Hundred"));
    char text[32];
    EXPECT_EQ(GetMenuString(menu, 100, text, sizeof text, MF_BYCOMMAND), 7);
    // The menu has four items, so position 5 does not exist and the copied length is 0.
    EXPECT_EQ(GetMenuString(menu, 5, text, sizeof text, MF_BYPOSITION), 0);
    EXPECT_TRUE(RemoveMenu(menu, 1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub)) << "RemoveMenu keeps the popup";
    // Sub was taken out of position 1, which left three items, so it is now appended at position
    // 3. The delete by position below relies on that.
    AppendMenu(menu, MF_POPUP, sub, "Sub again");
    EXPECT_TRUE(DeleteMenu(menu, 3, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub)) << "DeleteMenu destroys it";
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_FALSE(DeleteMenu(menu, 42, MF_BYCOMMAND));
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
    // A destroyed handle gives -1, which differs from the 0 of a valid but empty menu.
    EXPECT_EQ(GetMenuItemCount(menu), -1);

    // Builds a menu template in memory, encodes it and loads it back. This checks that nesting,
    // ids and the grayed flag survive the resource form.
    std::vector<resfmt::MenuItem> items(1);
    items[0].flags = MF_POPUP;
    items[0].text = "&Edit";
    items[0].items.resize(2);
    items[0].items[0].id = 7;
    items[0].items[0].text = "&Copy";
    items[0].items[1].flags = MF_GRAYED;
    items[0].items[1].id = 8;
    items[0].items[1].text = "&Paste";
    auto bytes = resfmt::encode_menu(items);
    HMENU loaded = LoadMenuIndirect(bytes.data());
    ASSERT_TRUE(IsMenu(loaded));
    HMENU edit = GetSubMenu(loaded, 0);
    EXPECT_EQ(GetMenuItemCount(edit), 2);
    EXPECT_EQ(GetMenuState(edit, 8, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_NE(GetMenuCheckMarkDimensions(), 0u);
}

}  // namespace
}  // namespace vtl::test
