// The list box: its LB_ results in the edge cases programs rely on, its
// capacity, selection by mouse and keyboard, and owner drawing.
#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using ListBoxes = DialogTest;

constexpr WORD kList = 10;

// Gives the index of the new item, or a negative error code when it was not added.
LRESULT add(HWND list, const char* text) { return SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }

std::string code_name(WORD code) {
    switch (code) {
        case LBN_SELCHANGE: return "LBN_SELCHANGE";
        case LBN_DBLCLK: return "LBN_DBLCLK";
        case LBN_SETFOCUS: return "LBN_SETFOCUS";
        case LBN_KILLFOCUS: return "LBN_KILLFOCUS";
        // This code is negative while the notification arrives as an unsigned word, so without the
        // cast the case would not match.
        case static_cast<WORD>(LBN_ERRSPACE): return "LBN_ERRSPACE";
    }
    return std::to_string(code);
}

// A dialog holding one list box of the given style (and an OK button);
// the list's notifications go to the log, and extra handles the rest.
HWND open_list_dialog(DialogTest& t, DWORD style, EventLog& log, DialogHandler extra = nullptr) {
    DialogBuilder d("List", 200, 120);
    d.list(kList, WS_TABSTOP | style, 5, 5, 120, 80).button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 5);
    // The dialog outlives this call and still needs a place for its result, so a plain local would
    // not do.
    static int result;
    // The log is held by reference and must outlive the dialog. The extra handler is copied,
    // because the parameter is gone once this function returns; whatever that handler itself
    // refers to must still be kept alive by the test.
    t.start_dialog_task(d, [&log, extra](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
        if (msg == WM_COMMAND && wParam == kList) log.add(code_name(HIWORD(lParam)));
        // The extra handler sees every message, also those already logged, and its answer becomes
        // the dialog's answer.
        if (extra) return extra(h, msg, wParam, lParam);
        return {};
    }, &result);
    host::run_until_idle();
    HWND dialog = active_dialog();
    return dialog ? GetDlgItem(dialog, kList) : 0;
}

TEST_F(ListBoxes, AnswersLbErrInTheEdgeCasesAndFindsExactStringsIgnoringCase) {
    boot();
    EventLog log;
    HWND single = open_list_dialog(*this, LBS_NOTIFY, log);
    ASSERT_TRUE(single);
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), LB_ERR) << "an empty list has no selection";
    EXPECT_EQ(SendMessage(single, LB_GETTEXTLEN, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(single, LB_GETCOUNT, 0, 0), 0);
    for (const char* s : {"apple", "Banana", "cherry"}) add(single, s);
    // A marker that shows, after the table has run, that the failed LB_GETTEXT did not write to
    // the buffer.
    char buf[32] = "unchanged";
    struct Case {
        const char* what;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    };
    // The rows run in order against the same three items: apple 0, Banana 1, cherry 2. They either
    // ask something or fail, so the contents stay the same and a row does not disturb the next.
    // Clearing the selection with -1 answers LB_ERR although it succeeds, so that value alone does
    // not tell failure. The wrapping search starts after 1, looks at 2 and then finds apple at 0.
    const Case cases[] = {
        {"text past the end", LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buf), LB_ERR},
        {"SETSEL on a single-selection list", LB_SETSEL, TRUE, 1, LB_ERR},
        {"selection count of a single-selection list", LB_GETSELCOUNT, 0, 0, LB_ERR},
        {"SETCURSEL past the end", LB_SETCURSEL, 5, 0, LB_ERR},
        {"SETCURSEL -1 clears", LB_SETCURSEL, 0xFFFF, 0, LB_ERR},
        {"exact string in other case", LB_FINDSTRINGEXACT, 0xFFFF, reinterpret_cast<LPARAM>("BANANA"), 1},
        {"a prefix is not exact", LB_FINDSTRINGEXACT, 0xFFFF, reinterpret_cast<LPARAM>("ban"), LB_ERR},
        {"prefix search", LB_FINDSTRING, 0xFFFF, reinterpret_cast<LPARAM>("CH"), 2},
        {"search wraps past its start", LB_FINDSTRINGEXACT, 1, reinterpret_cast<LPARAM>("apple"), 0},
        {"delete past the end", LB_DELETESTRING, 3, 0, LB_ERR},
        {"insert past the end", LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x"), LB_ERR},
        {"item data past the end", LB_GETITEMDATA, 3, 0, LB_ERR},
        {"top index past the end", LB_SETTOPINDEX, 3, 0, LB_ERR},
    };
    for (const Case& c : cases) EXPECT_EQ(SendMessage(single, c.msg, c.wParam, c.lParam), c.expected) << c.what;
    EXPECT_STREQ(buf, "unchanged");
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(single, LB_INSERTSTRING, 0xFFFF, reinterpret_cast<LPARAM>("zebra")), 3) << "-1 appends";
    // Selects Banana at 1. Deleting apple in front of it answers 3, the number of items left, and
    // moves Banana and the selection to 0.
    EXPECT_EQ(SendMessage(single, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessage(single, LB_GETSEL, 1, 0), 1);
    EXPECT_EQ(SendMessage(single, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(list_items(single), (std::vector<std::string>{"Banana", "cherry", "zebra"}));
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), 0) << "the selection moves with its item";
    // Whether the list had the focus is left open; any other event would mean that a message had
    // caused a notification.
    EXPECT_TRUE(log.events.empty() || log.events == std::vector<std::string>{"LBN_SETFOCUS"})
        << "changes made by messages are not notified";
}

TEST_F(ListBoxes, SortedListsPlaceItemsIgnoringCase) {
    boot();
    EventLog log;
    HWND list = open_list_dialog(*this, LBS_SORT, log);
    ASSERT_TRUE(list);
    // The answers are places at the time of adding: pear at 0, Apple before it at 0, then banana
    // between them at 1. APPLE equals Apple when case is ignored, so it goes right after it, also
    // at 1.
    EXPECT_EQ(add(list, "pear"), 0);
    EXPECT_EQ(add(list, "Apple"), 0);
    EXPECT_EQ(add(list, "banana"), 1);
    EXPECT_EQ(add(list, "APPLE"), 1) << "an equal item goes after the ones already there";
    EXPECT_EQ(list_items(list), (std::vector<std::string>{"Apple", "APPLE", "banana", "pear"}));
}

TEST_F(ListBoxes, AFullListAnswersLbErrSpaceAndTellsItsParent) {
    boot();
    EventLog log;
    HWND list = open_list_dialog(*this, LBS_NOTIFY, log);
    ASSERT_TRUE(list);
    // With its terminating zero each item takes 251 bytes, and 65536 / 251 is about 261, which is
    // why the count must lie between 200 and 300.
    std::string item(250, 'x');
    int added = 0;
    LRESULT r = 0;
    while ((r = add(list, item.c_str())) >= 0) ++added;
    // The loop stops at any negative answer, so this makes sure that it was lack of space and not
    // LB_ERR.
    EXPECT_EQ(r, LB_ERRSPACE);
    EXPECT_GT(added, 200);
    EXPECT_LT(added, 300) << "a list holds about 64 KB";
    // The refused item has left no trace in the count.
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), added);
    EXPECT_EQ(log.events.back(), "LBN_ERRSPACE");
    // Removing one item frees some 250 bytes, plenty for "short".
    SendMessage(list, LB_DELETESTRING, 0, 0);
    EXPECT_GE(add(list, "short"), 0) << "room again after a deletion";
}

TEST_F(ListBoxes, ShiftAndCtrlClicksExtendTheSelectionOfAnExtendedList) {
    boot();
    EventLog log;
    HWND list = open_list_dialog(*this, LBS_NOTIFY | LBS_EXTENDEDSEL, log);
    ASSERT_TRUE(list);
    for (const char* s : {"a", "b", "c", "d", "e", "f"}) add(list, s);
    // A plain click selects item 1 and makes it the anchor from which the Shift click below
    // measures its range.
    click_list_item(list, 1);
    EXPECT_EQ(GetFocus(), list) << "a click gives the list the focus";
    EXPECT_EQ(list_selected_items(list), (std::vector<int>{1}));
    {
        // The braces set how long the key counts as held, so the clicks after the block are plain
        // ones again.
        KeysHeld shift({VK_SHIFT});
        click_list_item(list, 3);
    }
    EXPECT_EQ(list_selected_items(list), (std::vector<int>{1, 2, 3}));
    {
        KeysHeld ctrl({VK_CONTROL});
        // Ctrl toggles one item and leaves the others: 5 joins 1, 2 and 3, and then 2 is taken
        // out, leaving 1, 3 and 5.
        click_list_item(list, 5);
        click_list_item(list, 2);
    }
    EXPECT_EQ(list_selected_items(list), (std::vector<int>{1, 3, 5}));
    // The caret follows the last click even though that click deselected the item.
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 3);
    click_list_item(list, 4);
    EXPECT_EQ(list_selected_items(list), (std::vector<int>{4})) << "a plain click selects one item";
    // The anchor is now 4. The first press moves the caret to 5, and the second has nowhere to go.
    press_keys("Shift+Down");
    press_keys("Shift+Down");
    EXPECT_EQ(list_selected_items(list), (std::vector<int>{4, 5})) << "the selection stops at the last item";
    // The caret goes from 5 to 4, 3 and 2 while the anchor stays at 4. The range first shrinks to
    // 4 alone and then grows upward, so 5 is dropped.
    press_keys("Shift+Up");
    press_keys("Shift+Up");
    press_keys("Shift+Up");
    EXPECT_EQ(list_selected_items(list), (std::vector<int>{2, 3, 4})) << "the range runs from the anchor to the caret";
    // Five clicks and four of the Shift presses changed the selection, nine in all; the check asks
    // for at least 7.
    EXPECT_GE(std::count(log.events.begin(), log.events.end(), "LBN_SELCHANGE"), 7);
    // The 0xFFFF in lParam is -1 and stands for all six items.
    EXPECT_EQ(SendMessage(list, LB_SETSEL, TRUE, 0xFFFF), LB_OKAY);
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 6) << "LB_SETSEL -1 selects every item";
}

TEST_F(ListBoxes, DraggingSelectsARangeOfAnExtendedList) {
    boot();
    EventLog log;
    HWND list = open_list_dialog(*this, LBS_NOTIFY | LBS_EXTENDEDSEL, log);
    ASSERT_TRUE(list);
    for (const char* s : {"a", "b", "c", "d", "e"}) add(list, s);
    RECT first, fourth;
    SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessage(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&fourth));
    // Aims 5 pixels inside the left edge and at half the height of items 0 and 3, clear of the
    // borders between items.
    POINT from{first.left + 5, (first.top + first.bottom) / 2}, to{fourth.left + 5, (fourth.top + fourth.bottom) / 2};
    // LB_GETITEMRECT answers in the list's client coordinates, but the drag takes screen
    // positions, so both points must be converted first.
    ClientToScreen(list, &from);
    ClientToScreen(list, &to);
    drag(from, to);
    // The item where the button went down is the anchor and the one under the final position is
    // the caret, so the range is 0 to 3.
    EXPECT_EQ(list_selected_items(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX, 0, 0), 3);
}

LRESULT CALLBACK restyling_list(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
// A window procedure cannot capture anything, so the original procedure is kept in a global. It
// must be set before the first window of the new class is created.
WNDPROC g_list_proc = nullptr;
LRESULT CALLBACK restyling_list(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The style is changed before the message is passed on, so the original procedure already
    // finds the new bits when it handles the creation. LBS_DISABLENOSCROLL asks for a disabled
    // bar, in place of a hidden one, when there is nothing to scroll.
    if (msg == WM_NCCREATE) SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) | WS_VSCROLL | LBS_DISABLENOSCROLL);
    return CallWindowProc(g_list_proc, h, msg, wParam, lParam);
}

TEST_F(ListBoxes, StylesChangedAtNcCreateCountAndKeepADisabledBar) {
    boot();
    WNDCLASS wc;
    // Starts from a copy of the built-in class, so that the new one keeps its extra window bytes
    // and other settings, which the original procedure relies on. Just the procedure, the name and
    // one style bit are replaced.
    ASSERT_TRUE(GetClassInfo(0, "listbox", &wc));
    g_list_proc = wc.lpfnWndProc;
    wc.lpfnWndProc = restyling_list;
    wc.lpszClassName = "RestyledList";
    // The class is registered here but used by the task started below, so it has to be visible
    // outside the module that registers it.
    wc.style |= CS_GLOBALCLASS;
    ASSERT_TRUE(RegisterClass(&wc));
    HWND list = 0;
    host::start_task("C:\\STYLE.EXE", [&](HINSTANCE, HINSTANCE) {
        HWND w = create_test_window("Parent", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, 300, 200);
        // The styles given here leave out WS_VSCROLL, so a scroll bar can come just from the
        // change made at WM_NCCREATE.
        list = CreateWindow("RestyledList", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 150, 100, w,
                            static_cast<HMENU>(kList), 0, nullptr);
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_TRUE(list);
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL) << "an empty list keeps its disabled bar";
    RECT client;
    GetClientRect(list, &client);
    // The 2 is the border, one pixel on either side. A bar of 16 pixels, for instance, would leave
    // 150 - 2 - 16 = 132.
    EXPECT_EQ(client.right, 150 - 2 - GetSystemMetrics(SM_CXVSCROLL));
    // Thirty items are more than 100 pixels of height can show, so the bar has something to
    // scroll. Its position counts items, so top index 10 reads back as 10.
    for (int i = 0; i < 30; ++i) add(list, "item");
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 10, 0), LB_OKAY);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 10);
}

TEST_F(ListBoxes, ClicksToggleItemsOfAMultipleSelectionList) {
    boot();
    EventLog log;
    HWND list = open_list_dialog(*this, LBS_NOTIFY | LBS_MULTIPLESEL, log);
    ASSERT_TRUE(list);
    for (const char* s : {"a", "b", "c"}) add(list, s);
    // Item 0 goes on, item 2 goes on, and the second click on 0 turns it off again, with no key
    // held. The caret stays at 0, so Down takes it to 1 without selecting anything and Space then
    // adds 1.
    click_list_item(list, 0);
    click_list_item(list, 2);
    click_list_item(list, 0);
    EXPECT_EQ(list_selected_items(list), (std::vector<int>{2}));
    press_key(VK_DOWN);
    press_key(VK_SPACE);
    EXPECT_EQ(list_selected_items(list), (std::vector<int>{1, 2})) << "arrows move the caret, Space toggles";
}

TEST_F(ListBoxes, KeysAndLettersMoveTheSelectionAndADoubleClickIsNotified) {
    boot();
    EventLog log;
    HWND list = open_list_dialog(*this, LBS_NOTIFY, log);
    ASSERT_TRUE(list);
    for (const char* s : {"alpha", "beta", "bravo", "charlie"}) add(list, s);
    // Gives the list both the focus and a selection at 0, from which the key presses below are
    // counted.
    click_list_item(list, 0);
    log.clear();
    press_key(VK_DOWN);
    EXPECT_EQ(list_selection(list), 1);
    // The search starts after the current item: from beta at 1 it finds bravo at 2. The second "b"
    // passes charlie and alpha and wraps round to beta.
    type_text("b");
    EXPECT_EQ(list_selection(list), 2) << "a letter finds the next item that starts with it";
    type_text("b");
    EXPECT_EQ(list_selection(list), 1);
    press_key(VK_END);
    EXPECT_EQ(list_selection(list), 3);
    // Down, two letters and End each moved the selection once, which makes four.
    EXPECT_EQ(log.events, std::vector<std::string>(4, "LBN_SELCHANGE"));
    log.clear();
    double_click_list_item(list, 1);
    EXPECT_EQ(list_selection(list), 1);
    // The first click of the pair may report a selection change, so the test looks at the last
    // event alone.
    EXPECT_EQ(log.events.back(), "LBN_DBLCLK");
    // Tab moves the focus to the OK button.
    press_key(VK_TAB);
    EXPECT_EQ(log.events.back(), "LBN_KILLFOCUS");
}

TEST_F(ListBoxes, AKeyboardInputListAsksItsOwnerAboutKeys) {
    boot();
    EventLog log;
    // Holds the key and the position reported with each question, in the order they were asked.
    std::vector<std::pair<WPARAM, int>> asked;
    // Not in a dialog: the keys come to the list directly.
    HWND list = 0;
    host::start_task("C:\\KEYS.EXE", [&](HINSTANCE, HINSTANCE) {
        HWND w = create_test_window("Floater", [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_VKEYTOITEM) {
                // The position is read as a signed word, so that "no current item" comes out as -1
                // and not as 65535.
                asked.push_back({wParam, static_cast<SHORT>(LOWORD(lParam))});
                // An answer of -1 lets the list carry out the key's usual action; -2 says that the
                // owner has dealt with it and the list is to do nothing more.
                return wParam == VK_RETURN ? -2 : -1;
            }
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, 300, 200);
        list = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | LBS_WANTKEYBOARDINPUT | LBS_NOTIFY, 0, 0, 150, 100, w,
                            static_cast<HMENU>(kList), 0, nullptr);
        for (const char* s : {"a", "b", "c"}) add(list, s);
        // The list is a plain child window with no dialog to set the focus, so it must be given
        // here for the keys to arrive.
        SetFocus(list);
        return run_message_loop();
    });
    host::run_until_idle();
    press_key(VK_DOWN);
    press_key(VK_RETURN);
    press_key(VK_ESCAPE);
    // Down is asked about while nothing is current, hence -1. Its default action then selects item
    // 0, the position reported with the two later keys.
    EXPECT_EQ(asked, (std::vector<std::pair<WPARAM, int>>{{VK_DOWN, -1}, {VK_RETURN, 0}, {VK_ESCAPE, 0}}));
    EXPECT_EQ(list_selection(list), 0) << "Down did its default action";
}

// Keeps a copy of the fields the test compares, because the structure behind lParam is valid just
// while WM_DRAWITEM is being handled.
struct DrawnItem {
    UINT id;
    UINT action;
    UINT state;
    LPARAM data;
};

TEST_F(ListBoxes, OwnerDrawnVariableListsMeasureEachItemAndDrawItWithItsData) {
    boot();
    EventLog log;
    std::vector<std::pair<UINT, LPARAM>> measured;
    std::vector<DrawnItem> drawn;
    std::vector<LPARAM> deleted;
    // Without LBS_HASSTRINGS the list stores the 32-bit value passed as lParam and does not treat
    // it as a pointer to text.
    HWND list = open_list_dialog(*this, LBS_NOTIFY | LBS_OWNERDRAWVARIABLE, log,
                                 [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<BOOL> {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            EXPECT_EQ(mis->CtlType, static_cast<UINT>(ODT_LISTBOX));
            measured.push_back({mis->itemID, mis->itemData});
            // The two items get different heights, 30 and 12, so the positions checked below show
            // whether each item's own measurement was used.
            mis->itemHeight = mis->itemData == 0x1234 ? 30 : 12;
            return TRUE;
        }
        if (msg == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            drawn.push_back({dis->itemID, dis->itemAction, dis->itemState, dis->itemData});
            return TRUE;
        }
        if (msg == WM_DELETEITEM) {
            deleted.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->itemData);
            return TRUE;
        }
        return {};
    });
    ASSERT_TRUE(list);
    EXPECT_TRUE(measured.empty()) << "variable-height lists measure items as they come";
    // A focused empty list draws its focus with item id -1.
    SetFocus(list);
    host::run_until_idle();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().id, static_cast<UINT>(-1));
    EXPECT_EQ(drawn.back().action, static_cast<UINT>(ODA_FOCUS));

    // The items are measured as they are added, with their index and value already filled in; the
    // answers are used at once for the heights.
    SendMessage(list, LB_ADDSTRING, 0, 0x1234);
    SendMessage(list, LB_ADDSTRING, 0, 0x5678);
    EXPECT_EQ(measured, (std::vector<std::pair<UINT, LPARAM>>{{0, 0x1234}, {1, 0x5678}}));
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 30);
    RECT second;
    SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    // Item 1 starts where item 0 ends, at the 30 given for 0x1234.
    EXPECT_EQ(second.top, 30);
    // LB_GETTEXT copies the four bytes of the value here, so the buffer must hold a DWORD, and the
    // answer is the size copied.
    DWORD value = 0;
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&value)), 4) << "without strings the item is its value";
    EXPECT_EQ(value, 0x5678u);

    drawn.clear();
    click_list_item(list, 1);
    // A click can cause several drawing calls, such as one for the focus, so the test looks for
    // one that shows item 1 becoming selected with its own value.
    bool selected_drawn = std::any_of(drawn.begin(), drawn.end(), [](const DrawnItem& d) {
        return d.id == 1 && d.action == ODA_SELECT && (d.state & ODS_SELECTED) && d.data == 0x5678;
    });
    EXPECT_TRUE(selected_drawn);
    drawn.clear();
    // A full repaint draws each of the two items once. The earlier click left item 1 with both the
    // selection and the focus, and the state passed for it must say so.
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].action, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(drawn[1].state & (ODS_SELECTED | ODS_FOCUS), static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // Emptying the list tells the owner about each item in index order, so that it can free what
    // the values stand for.
    EXPECT_EQ(deleted, (std::vector<LPARAM>{0x1234, 0x5678}));
}

TEST_F(ListBoxes, SortedListsWithoutStringsAskTheOwnerToCompareAndNotifyTheirCurrentParent) {
    boot();
    EventLog first_log, second_log;
    HWND list = 0, second = 0;
    host::start_task("C:\\SORT.EXE", [&](HINSTANCE, HINSTANCE) {
        // Builds a handler bound to the given log, so the two parents behave alike but record
        // separately. The logs are held by reference and must outlive the windows.
        auto parent = [](EventLog& log) {
            return [&log](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
                if (msg == WM_COMPAREITEM) {
                    auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
                    log.add("compare");
                    // The sign of the answer decides the order: negative puts the first item
                    // ahead, 0 means equal and positive puts it behind.
                    return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
                }
                // Other notifications, such as those for the focus, are left out, so the exact
                // comparison of the second log below holds.
                if (msg == WM_COMMAND && HIWORD(lParam) == LBN_SELCHANGE) log.add("LBN_SELCHANGE");
                return {};
            };
        };
        HWND first = create_test_window("First", parent(first_log), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, 300, 200);
        second = create_test_window("Second", parent(second_log), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 10, 300, 200);
        // LBS_SORT on an owner-drawn list without LBS_HASSTRINGS leaves the list nothing to
        // compare by itself, so it has to ask its parent.
        list = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_NOTIFY | LBS_OWNERDRAWFIXED, 0, 0, 150, 100,
                            first, static_cast<HMENU>(kList), 0, nullptr);
        return run_message_loop();
    });
    host::run_until_idle();
    // The first value has nothing to be compared with; 10 then goes before 30, and 20 between
    // them.
    for (LPARAM v : {30, 10, 20}) SendMessage(list, LB_ADDSTRING, 0, v);
    std::vector<LPARAM> order;
    // For items without strings the item data is the value itself, so this reads back the sorted
    // order.
    for (int i = 0; i < 3; ++i) order.push_back(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    EXPECT_EQ(order, (std::vector<LPARAM>{10, 20, 30}));
    EXPECT_FALSE(first_log.events.empty());
    EXPECT_EQ(first_log.events.front(), "compare");
    // The list was made with the first window as its parent. Notifications must follow the change
    // and not a handle remembered at creation.
    SetParent(list, second);
    click_list_item(list, 1);
    EXPECT_EQ(second_log.events, (std::vector<std::string>{"LBN_SELCHANGE"})) << "the parent after SetParent hears";
    EXPECT_EQ(std::count(first_log.events.begin(), first_log.events.end(), "LBN_SELCHANGE"), 0);
}

TEST_F(ListBoxes, AFixedOwnerDrawnListIsMeasuredOnceWhenItIsMade) {
    boot();
    EventLog log;
    int measures = 0;
    // A list of fixed height asks for its measurement while it is being created, before
    // WM_INITDIALOG, so the handler has to be in place from the start and cannot be added to a
    // finished dialog.
    HWND list = open_list_dialog(*this, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, log,
                                 [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<BOOL> {
        if (msg == WM_MEASUREITEM) {
            ++measures;
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 21;
            return TRUE;
        }
        return {};
    });
    ASSERT_TRUE(list);
    add(list, "one");
    add(list, "two");
    // The count is still 1 after two items were added: the one answer, 21, serves for all of them.
    EXPECT_EQ(measures, 1);
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 21);
    EXPECT_EQ(list_items(list), (std::vector<std::string>{"one", "two"})) << "LBS_HASSTRINGS keeps the texts";
}

}  // namespace
}  // namespace vtl::test
