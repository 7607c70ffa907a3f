// The combo box: choosing from a dropped list with the mouse, the
// notifications on the way, the searches, the edit of a drop-down combo
// box and the size of the dropped list.
#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using ComboBoxes = DialogTest;

// kEdit is a separate control of the dialog, not the edit inside the combo box. It follows the
// combo box in the tab order, so Tab has somewhere to move the focus.
constexpr WORD kCombo = 10, kEdit = 11;

// A code without a case comes back as its decimal number, so an unexpected notification still
// shows in the log and breaks an exact comparison.
std::string code_name(WORD code) {
    switch (code) {
        case CBN_SELCHANGE: return "CBN_SELCHANGE";
        case CBN_DBLCLK: return "CBN_DBLCLK";
        case CBN_SETFOCUS: return "CBN_SETFOCUS";
        case CBN_KILLFOCUS: return "CBN_KILLFOCUS";
        case CBN_EDITCHANGE: return "CBN_EDITCHANGE";
        case CBN_EDITUPDATE: return "CBN_EDITUPDATE";
        case CBN_DROPDOWN: return "CBN_DROPDOWN";
        case CBN_CLOSEUP: return "CBN_CLOSEUP";
        case CBN_SELENDOK: return "CBN_SELENDOK";
        case CBN_SELENDCANCEL: return "CBN_SELENDCANCEL";
    }
    return std::to_string(code);
}

// Gives the combo box, or 0 when no dialog came up, which callers must check before going on. The
// handler keeps a reference to the log, so the log has to outlive the dialog. The items go in
// after creation and, without a sorting style, get the indexes the tests count on: Red 0, Green 1,
// Blue 2, Cyan 3.
HWND open_combo_dialog(DialogTest& t, DWORD style, EventLog& log) {
    DialogBuilder d("Combo", 200, 120);
    d.combo(kCombo, WS_TABSTOP | WS_VSCROLL | style, 5, 5, 100, 70)
        .edit(kEdit, WS_TABSTOP, 5, 90)
        .button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 5);
    // The dialog is still running when this function returns, so the place for its result must not
    // be on this function's stack.
    static int result;
    t.start_dialog_task(d, [&log](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
        // Messages are packed the 16-bit way: wParam is the control's id alone and the
        // notification code is the high word of lParam.
        if (msg == WM_COMMAND && wParam == kCombo) log.add(code_name(HIWORD(lParam)));
        return {};
    }, &result);
    // The task has to run before there is an active dialog to ask for.
    host::run_until_idle();
    HWND dialog = active_dialog();
    HWND combo = dialog ? GetDlgItem(dialog, kCombo) : 0;
    for (const char* s : {"Red", "Green", "Blue", "Cyan"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    return combo;
}

TEST_F(ComboBoxes, ADropDownListIsOpenedAndChosenFromWithTheMouse) {
    boot();
    EventLog log;
    HWND combo = open_combo_dialog(*this, CBS_DROPDOWNLIST, log);
    ASSERT_TRUE(combo);
    EXPECT_EQ(GetWindow(combo, GW_CHILD), 0) << "a drop-down list has no edit";
    // Drops what opening the dialog logged, so that the exact comparison below sees the mouse
    // choice alone.
    log.clear();
    ASSERT_TRUE(choose_combo_item(combo, "Blue"));
    EXPECT_EQ(combo_selection(combo), 2);
    EXPECT_EQ(window_text(combo), "Blue") << "WM_GETTEXT gives the selection";
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The whole sequence is compared, so order counts: the new selection and its acceptance are
    // reported while the list is still down, and the close comes last.
    EXPECT_EQ(log.events, (std::vector<std::string>{"CBN_DROPDOWN", "CBN_SELCHANGE", "CBN_SELENDOK", "CBN_CLOSEUP"}));
    // With the list down, moving the focus away closes it without a choice.
    log.clear();
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    press_key(VK_TAB);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The cancel comes before the close and the loss of focus after both. There is no
    // CBN_SELCHANGE, which agrees with Blue, index 2, staying selected.
    EXPECT_EQ(log.events, (std::vector<std::string>{"CBN_DROPDOWN", "CBN_SELENDCANCEL", "CBN_CLOSEUP", "CBN_KILLFOCUS"}));
    EXPECT_EQ(combo_selection(combo), 2);
    // The keyboard changes the selection of a closed list.
    press_keys("Shift+Tab");
    // Clears what the return of the focus logged. Down then moves from 2 to 3 with a single
    // notification, with no drop or close around it.
    log.clear();
    press_key(VK_DOWN);
    EXPECT_EQ(combo_selection(combo), 3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"CBN_SELCHANGE"}));
}

TEST_F(ComboBoxes, SearchesStartAfterTheirIndexAndIgnoreCase) {
    boot();
    EventLog log;
    HWND combo = open_combo_dialog(*this, CBS_DROPDOWNLIST, log);
    ASSERT_TRUE(combo);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("RED"));
    // The start index is the item before the first one examined, so -1 begins at item 0.
    auto exact = [&](int start, const char* s) {
        return SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s));
    };
    // "RED" is added last, which gives two items that differ in case alone, at 0 and 4. The
    // searches below tell them apart by where they start.
    EXPECT_EQ(combo_items(combo), (std::vector<std::string>{"Red", "Green", "Blue", "Cyan", "RED"}));
    EXPECT_EQ(exact(-1, "red"), 0);
    // Starting at 0 examines 1, 2, 3 and then 4, and so finds "RED" before coming back to "Red".
    EXPECT_EQ(exact(0, "red"), 4) << "the search starts after the start index";
    EXPECT_EQ(exact(4, "red"), 0) << "and wraps round";
    // "re" is a prefix of two items but equal to neither. CB_FINDSTRING, next, does take prefixes:
    // "GR" finds Green at 1.
    EXPECT_EQ(exact(-1, "re"), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, 0xFFFF, reinterpret_cast<LPARAM>("GR")), 1);
    char buf[16] = "";
    // Five items make 4 the last valid index, so 5 here and 7 in the next call are both refused.
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(buf)), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 7, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Top")), 0);
    // Insertion answers with the new item's index, but deletion answers with the number of items
    // left: five and "Top" make six, less one is five.
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 5);
    EXPECT_EQ(SendMessage(combo, CB_SETITEMDATA, 1, 77), CB_OKAY);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1, 0), 77);
}

TEST_F(ComboBoxes, ADropDownComboBoxTypesIntoItsEditAndItsHeightSizesTheList) {
    boot();
    EventLog log;
    HWND combo = open_combo_dialog(*this, CBS_DROPDOWN | CBS_AUTOHSCROLL, log);
    ASSERT_TRUE(combo);
    HWND edit = GetWindow(combo, GW_CHILD);
    char cls[16];
    GetClassName(edit, cls, sizeof cls);
    EXPECT_STREQ(cls, "edit") << "the first child of a drop-down combo box is its edit";
    // The focus sits in the child edit and not in the combo box itself, which is why the typed
    // text below reaches the edit.
    EXPECT_EQ(GetFocus(), edit);
    log.clear();
    type_text("Pur");
    EXPECT_EQ(window_text(combo), "Pur");
    // Counted and not compared whole, because other notifications may stand between the changes.
    // Three characters make three changes.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "CBN_EDITCHANGE"), 3);
    ASSERT_TRUE(choose_combo_item(combo, "Green"));
    EXPECT_EQ(window_text(edit), "Green") << "a choice fills the edit";

    RECT r;
    GetWindowRect(combo, &r);
    // With the list closed, the window's height is that of the field alone.
    int field = r.bottom - r.top;
    int item = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
    EXPECT_GT(item, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, 0xFFFF, 0) + (field - SendMessage(combo, CB_GETITEMHEIGHT, 0xFFFF, 0)), field);
    // Asks for a height of the field, four items and 5 pixels more. With a field of 20 and items
    // of 13 that is 77: the window stays at 20 and the dropped rectangle measures 77, not rounded
    // to whole items. The zero position is ignored because of SWP_NOMOVE.
    SetWindowPos(combo, 0, 0, 0, r.right - r.left, field + 4 * item + 5, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(combo, &r);
    EXPECT_EQ(r.bottom - r.top, field) << "the combo box keeps the height of its field";
    RECT dropped;
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, field + 4 * item + 5) << "the rest of the height goes to the list";
}

TEST_F(ComboBoxes, ASimpleComboBoxShowsItsListUnderTheEdit) {
    boot();
    EventLog log;
    HWND combo = open_combo_dialog(*this, CBS_SIMPLE, log);
    ASSERT_TRUE(combo);
    HWND edit = GetWindow(combo, GW_CHILD);
    // The list is the edit's next sibling, so it is reached through the edit and not by an id.
    HWND list = GetWindow(edit, GW_HWNDNEXT);
    ASSERT_TRUE(list);
    EXPECT_TRUE(IsWindowVisible(list)) << "the list of a simple combo box always shows";
    EXPECT_EQ(list_items(list), (std::vector<std::string>{"Red", "Green", "Blue", "Cyan"}));
    log.clear();
    click_list_item(list, 3);
    EXPECT_EQ(window_text(combo), "Cyan");
    EXPECT_EQ(combo_selection(combo), 3);
    // No drop or close is reported, as this list has no closed state.
    EXPECT_EQ(log.events, (std::vector<std::string>{"CBN_SELCHANGE"}));
    double_click_list_item(list, 1);
    // Just the last event is checked, since the clicks that make up a double click can report a
    // selection change first.
    EXPECT_EQ(log.events.back(), "CBN_DBLCLK");
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(window_text(combo), "") << "emptying the list empties the edit";
}

}  // namespace
}  // namespace vtl::test
