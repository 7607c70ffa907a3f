// The helpers that work on a dialog's controls: window kinds, edit
// tracking, the control list, handle tables and fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "support_helpers_fixture.h"

namespace vtl::test {
namespace {

using SupportHelperControls = SupportHelpersTest;

TEST_F(SupportHelperControls, WindowKindComesFromTheClassNameIgnoringCase) {
    // Windows does not have these classes by itself here, so plain ones are registered under the
    // names. That is enough, as only the name decides the kind.
    for (const char* name : {"MDIClient", "SysListView32", "ToolbarWindow32", "VtlOther"}) register_test_class(name);
    struct Case {
        const char* class_name;
        WORD kind;
    };
    const Case cases[] = {
        {"EDIT", WINDOWTYPE_EDIT},          {"Edit", WINDOWTYPE_EDIT},
        {"button", WINDOWTYPE_BUTTON},      {"Static", WINDOWTYPE_STATIC},
        {"LISTBOX", WINDOWTYPE_LISTBOX},    {"ComboBox", WINDOWTYPE_COMBOBOX},
        {"ScrollBar", WINDOWTYPE_SCROLLBAR}, {"mdiclient", WINDOWTYPE_MDICLIENT},
        {"SysListView32", WINDOWTYPE_LISTVIEW}, {"TOOLBARWINDOW32", WINDOWTYPE_TOOLBAR},
        {"#32770", WINDOWTYPE_DIALOG},      {"VtlOther", WINDOWTYPE_OTHER},
    };
    for (const Case& c : cases) {
        // The border makes sure that the style has a bit the test asked for, so a style left at 0
        // would be noticed.
        HWND w = control(c.class_name, WS_BORDER);
        ASSERT_TRUE(w) << c.class_name;
        DWORD style = 0;
        EXPECT_EQ(GETWINDOWTYPE(w, &style), c.kind) << c.class_name;
        EXPECT_EQ(style, static_cast<DWORD>(GetWindowLong(w, GWL_STYLE))) << c.class_name;
        // The style is optional: null gives the same kind.
        EXPECT_EQ(GETWINDOWTYPE(w, nullptr), c.kind);
    }
    EXPECT_EQ(GETWINDOWTYPE(0, nullptr), WINDOWTYPE_EDIT) << "window 0 counts as an edit";
}

TEST_F(SupportHelperControls, ChangeFlagIsSetByEditsAndChoicesButNotByPushButtonsOrFocus) {
    struct Case {
        const char* class_name;
        DWORD style;
        WORD notification;
        WORD changed;
    };
    // A click changes data only on check boxes and radio buttons, not on buttons that start an
    // action or draw themselves. In a combo box the choice counts and typing in its field does
    // not. The same notification can therefore give different answers, depending on the window's
    // class and style.
    const Case cases[] = {
        {"edit", 0, EN_CHANGE, 1},
        {"edit", 0, EN_SETFOCUS, 0},
        {"button", BS_PUSHBUTTON, BN_CLICKED, 0},
        {"button", BS_DEFPUSHBUTTON, BN_CLICKED, 0},
        {"button", BS_USERBUTTON, BN_CLICKED, 0},
        {"button", BS_OWNERDRAW, BN_CLICKED, 0},
        {"button", BS_AUTOCHECKBOX, BN_CLICKED, 1},
        {"button", BS_AUTORADIOBUTTON, BN_CLICKED, 1},
        {"button", BS_CHECKBOX, BN_DOUBLECLICKED, 0},
        {"combobox", CBS_DROPDOWN, CBN_SELCHANGE, 1},
        {"combobox", CBS_DROPDOWN, CBN_EDITCHANGE, 0},
        {"listbox", LBS_NOTIFY, LBN_SELCHANGE, 1},
        {"static", 0, 1, 0},
    };
    for (const Case& c : cases) {
        HWND w = control(c.class_name, c.style);
        WORD changed = 0;
        // WM_COMMAND carries the window in the low word of the long parameter and the notification
        // in the high word, so the identifier in the word parameter can stay 0.
        EXPECT_EQ(WATCHDIALOGCHANGE(parent_, WM_COMMAND, 0, MAKELPARAM(w, c.notification), &changed), c.changed)
            << c.class_name << " style " << c.style << " notification " << c.notification;
        EXPECT_EQ(changed, c.changed);
        // The flag is only ever set.
        changed = 1;
        // A flag that is already 1 stays so even for a notification that would not set it. A
        // dialog can clear it once and pass every message through.
        EXPECT_EQ(WATCHDIALOGCHANGECMND(w, c.notification, &changed), 1);
    }
    HWND edit = control("edit", 0);
    WORD changed = 0;
    EXPECT_EQ(WATCHDIALOGCHANGE(parent_, WM_KEYDOWN, 0, MAKELPARAM(edit, EN_CHANGE), &changed), 0)
        << "only WM_COMMAND is looked at";
    // With no flag to set, the result is 0 even for a real change.
    EXPECT_EQ(WATCHDIALOGCHANGECMND(edit, EN_CHANGE, nullptr), 0);
}

TEST_F(SupportHelperControls, ControlListPutsAControlsChildrenBeforeItAndLeavesTheDialogOut) {
    HWND button = control("button", BS_PUSHBUTTON, 1, "OK", RECT{10, 10, 60, 30});
    HWND combo = control("combobox", CBS_DROPDOWN, 1136, "", RECT{10, 40, 110, 140});
    // This window is made by the combo box and is a grandchild of the dialog, so finding it in the
    // list shows that the walk goes deeper than one level.
    HWND field = GetWindow(combo, GW_CHILD);
    ASSERT_TRUE(field) << "a drop-down combo box has an edit field";
    // Starts at a value that cannot be right, so a count that is never stored fails the test.
    WORD count = 0xFFFF;
    LPCONTROLREC list = CONTROLS_GET(parent_, 0, &count);
    ASSERT_TRUE(list);
    // The button, the combo box and its edit field; the dialog itself would make it four.
    ASSERT_EQ(count, 3);
    std::vector<HWND> order;
    for (int i = 0; i < count; ++i) order.push_back(list[i].hwnd);
    // Gives the position in the list, or 3 if the window is not in it, so the check on the button
    // below also proves that it is there.
    auto at = [&](HWND h) { return std::find(order.begin(), order.end(), h) - order.begin(); };
    EXPECT_LT(at(field), at(combo));
    EXPECT_LT(at(button), 3);
    const CONTROLREC& b = list[at(button)];
    // The records hold screen coordinates, as GetWindowRect gives them, not the positions inside
    // the dialog that the controls were made with.
    RECT r;
    GetWindowRect(button, &r);
    EXPECT_EQ(b.left, r.left);
    EXPECT_EQ(b.top, r.top);
    EXPECT_EQ(b.right, r.right);
    EXPECT_EQ(b.bottom, r.bottom);
    EXPECT_EQ(b.id, 1);
    EXPECT_EQ(b.kind, WINDOWTYPE_BUTTON);
    EXPECT_EQ(b.style, static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)));
    EXPECT_EQ(list[at(combo)].kind, WINDOWTYPE_COMBOBOX);
    EXPECT_EQ(list[at(field)].kind, WINDOWTYPE_EDIT);
    // b points into this memory, so it is released only after the last look at it.
    CONTROLS_DESTROY(list);

    // A window without controls gives no list at all, and the count left at 3 by the call above
    // has to become 0.
    HWND empty = create_test_window("empty", nullptr);
    EXPECT_EQ(CONTROLS_GET(empty, 0, &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(CONTROLS_GET(0, 0, &count), nullptr) << "window 0 is not the desktop here";
}

TEST_F(SupportHelperControls, LinkTableStoresEachControlsHandleAtItsOffset) {
    HWND ok = control("button", BS_PUSHBUTTON, 1);
    HWND name = control("edit", 0, 1152);
#pragma pack(push, 1)
    // Packed, so the fields lie at offsets 0, 1, 3 and 5 and the handles have to be stored at odd
    // addresses. The starting values differ from each other, which makes a skipped or misplaced
    // store visible.
    struct Block {
        BYTE pad;
        WORD name;  // unaligned on purpose
        WORD missing;
        WORD ok;
    } block{0xAA, 0x1111, 0x2222, 0x3333};
#pragma pack(pop)
    // Each row is a control's identifier and the place for its handle, counted from the start of
    // the block. The order need not follow the fields, and the end mark is required because no
    // length is passed.
    const DLGLINK table[] = {{1152, offsetof(Block, name)}, {77, offsetof(Block, missing)}, {1, offsetof(Block, ok)},
                             {DLGLINK_END, 0}};
    EXPECT_TRUE(DLGLINK_SET(parent_, table, &block));
    // Copied out first, because the test macros take references and a packed field cannot be bound
    // to one.
    WORD stored_name = block.name, stored_missing = block.missing, stored_ok = block.ok;
    EXPECT_EQ(block.pad, 0xAA);
    EXPECT_EQ(stored_name, name);
    // No control has the identifier 77. Its field is set to 0 instead of keeping the old value,
    // and the call still succeeds.
    EXPECT_EQ(stored_missing, 0);
    EXPECT_EQ(stored_ok, ok);
}

TEST_F(SupportHelperControls, FontsGoToTheChosenControls) {
    // Stock fonts belong to the system, so the test does not delete them.
    auto font = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    auto variable = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    // The first three share the identifier 0xFFFF, so what sets the group box apart below is its
    // kind alone.
    HWND label = control("static", SS_LEFT, 0xFFFF, "Label");
    HWND group = control("button", BS_GROUPBOX, 0xFFFF, "Group");
    HWND check = control("button", BS_AUTOCHECKBOX, 0xFFFF, "Check");
    HWND edit = control("edit", 0, 100);
    HWND list = control("listbox", 0, 101);
    auto font_of = [](HWND w) { return static_cast<HFONT>(SendMessage(w, WM_GETFONT, 0, 0)); };

    DLG_PREPFONT(parent_);
    EXPECT_EQ(font_of(label), variable);
    EXPECT_EQ(font_of(check), variable);
    EXPECT_NE(font_of(group), variable) << "group boxes keep theirs";
    EXPECT_NE(font_of(edit), variable) << "controls with an id keep theirs";

    // The count says 3, but the 0 in second place stops the walk before 100 is reached.
    const WORD ids[] = {101, 0, 100};
    SETCONTROLFONTS(parent_, font, ids, 3);
    EXPECT_EQ(font_of(list), font);
    EXPECT_NE(font_of(edit), font) << "an id 0 ends the list";

    // With a single identifier only that control changes, so the label keeps the font from the
    // first step.
    SETSTATICFONT(parent_, 100, font);
    EXPECT_EQ(font_of(edit), font);
    EXPECT_EQ(font_of(label), variable);
    // The special value reaches every control, including the group box and the ones with
    // identifiers that the first step passed over.
    SETSTATICFONT(parent_, SETSTATICFONT_ALL, font);
    for (HWND w : {label, group, check, edit, list}) EXPECT_EQ(font_of(w), font);
}

}  // namespace
}  // namespace vtl::test
