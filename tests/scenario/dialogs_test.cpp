// The dialog manager: creation from templates built in memory, the first
// messages and the first focus, the owner's disabling, dialog units,
// keyboard navigation through IsDialogMessage, and the controls by id.
#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using Dialogs = DialogTest;

// These ids tie the Settings template of name_dialog to the names control_name gives back, so that
// the tests can compare focus and clicks as words. The radio ids run without a gap because
// CheckRadioButton takes the first and last id of a range. kSave is not in the template; the test
// of the default button adds it.
constexpr WORD kName = 10, kSave = 11, kRadio1 = 20, kRadio2 = 21, kRadio3 = 22, kCheck = 30, kLabel = 40;

// The order of the calls is the tab order and decides the groups. The label stands directly before
// the edit so that Alt+N leads there. WS_GROUP on "One" opens the radio group and WS_GROUP on the
// check box ends it, which keeps the arrow keys among the three radio buttons.
DialogBuilder name_dialog() {
    DialogBuilder d("Settings", 200, 130);
    d.label("&Name:", kLabel, 5, 5)
        .edit(kName, WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 60, 5)
        .button("One", kRadio1, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 5, 25, 50, 10)
        .button("Two", kRadio2, BS_AUTORADIOBUTTON, 5, 37, 50, 10)
        .button("Three", kRadio3, BS_AUTORADIOBUTTON, 5, 49, 50, 10)
        .button("&Read only", kCheck, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 5, 65, 70, 10)
        .button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 100, 100)
        .button("Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 145, 100);
    return d;
}

// A null window gives "none", so a lost focus shows up as a word in a failed comparison. A control
// outside the list, such as the label or the Save button, gives "?".
std::string control_name(HWND h) {
    if (!h) return "none";
    switch (GetDlgCtrlID(h)) {
        case kName: return "name";
        case kRadio1: return "one";
        case kRadio2: return "two";
        case kRadio3: return "three";
        case kCheck: return "check";
        case IDOK: return "ok";
        case IDCANCEL: return "cancel";
    }
    return "?";
}

LRESULT CALLBACK record_sent(int code, WPARAM wParam, LPARAM lParam);
// A hook procedure receives no pointer of its own, so the log reaches it through this global.
// While it is null the hook records nothing and only passes the call on.
EventLog* g_hook_log = nullptr;
// A WH_CALLWNDPROC hook runs before the window procedure gets a sent message, so its entries come
// ahead of the dialog's own for the same message. It sees messages to the controls too, which is
// how their WM_SETFONT gets into the log.
LRESULT CALLBACK record_sent(int code, WPARAM wParam, LPARAM lParam) {
    auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
    if (g_hook_log && cwp->message == WM_INITDIALOG) g_hook_log->add("hook WM_INITDIALOG");
    if (g_hook_log && cwp->message == WM_SETFONT) g_hook_log->add("hook WM_SETFONT");
    return CallNextHookEx(0, code, wParam, lParam);
}

// One log collects entries from the hook, the dialog procedure and the owner window, so the order
// of its lines is the order in which the messages arrived across all three.
TEST_F(Dialogs, AModalDialogGetsItsFontThenInitDialogWithTheFirstTabStopAndDisablesItsOwner) {
    boot();
    EventLog log;
    HFONT font = 0;
    HWND dialog = 0, focus_in_init = 0;
    int result = 0;
    HWND owner = 0;
    g_hook_log = &log;
    HTASK task = host::start_task("C:\\DLG.EXE", [&](HINSTANCE, HINSTANCE) {
        owner = create_test_window("Owner", [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_ENABLE) log.add(wParam ? "owner enabled" : "owner disabled");
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 0, 600, 400);
        // The hook is set for this task alone and before the dialog is created, since WM_SETFONT
        // is sent during creation.
        HHOOK hook = SetWindowsHookEx(WH_CALLWNDPROC, record_sent, 0, GetCurrentTask());
        result = run_dialog(name_dialog(), owner, [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
            if (msg == WM_SETFONT) {
                font = static_cast<HFONT>(wParam);
                log.add("dialog WM_SETFONT");
            }
            if (msg == WM_INITDIALOG) {
                dialog = h;
                focus_in_init = static_cast<HWND>(wParam);
                log.add("dialog WM_INITDIALOG " + std::to_string(lParam));
                return TRUE;
            }
            // In 16-bit Windows wParam of WM_COMMAND is the control's id alone; the notification
            // code is in the high word of lParam.
            if (msg == WM_COMMAND && wParam == IDOK) EndDialog(h, 42);
            return {};
        }, 7);
        UnhookWindowsHookEx(hook);
        log.add("returned " + std::to_string(result));
        // The task goes on in a message loop after the dialog has closed, so the owner still
        // exists when the test checks that it is enabled again.
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_TRUE(dialog);
    std::vector<std::string> first(log.events.begin(), log.events.begin() + 3);
    EXPECT_EQ(first, (std::vector<std::string>{"hook WM_SETFONT", "dialog WM_SETFONT", "hook WM_SETFONT"}))
        << "the dialog hears of its font first, then each control as it is made";
    // The 7 is the last argument of run_dialog, which arrives as lParam of WM_INITDIALOG. The
    // entries on either side of this one are then checked, not just their presence.
    auto init = std::find(log.events.begin(), log.events.end(), "dialog WM_INITDIALOG 7");
    ASSERT_NE(init, log.events.end());
    EXPECT_EQ(*(init - 1), "hook WM_INITDIALOG") << "hooks see WM_INITDIALOG before the procedure";
    EXPECT_EQ(*(init + 1), "owner disabled");
    EXPECT_EQ(control_name(focus_in_init), "name");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kName));
    EXPECT_TRUE(font);
    EXPECT_EQ(static_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0)), font);
    EXPECT_EQ(static_cast<HFONT>(SendDlgItemMessage(dialog, IDOK, WM_GETFONT, 0, 0)), font);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetParent(dialog), owner);

    // The template's 8-point font gives the dialog units of its cell.
    RECT r{0, 0, 4, 8};
    // A horizontal unit is a quarter of the font's cell width and a vertical one an eighth of its
    // height, so a rectangle of 4 by 8 units maps to exactly one cell and its bottom must equal
    // tmHeight.
    MapDialogRect(dialog, &r);
    HDC dc = GetDC(dialog);
    SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    ReleaseDC(dialog, dc);
    EXPECT_EQ(r.bottom, tm.tmHeight);
    RECT client;
    GetClientRect(dialog, &client);
    RECT expected{0, 0, 200, 130};
    // The size in a template is that of the client area, without caption and frame, so 200 by 130
    // units must map to the client rectangle.
    MapDialogRect(dialog, &expected);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);

    // Cleared so that only the closing is left in the log. The owner has to be enabled before
    // DialogBoxIndirectParam returns, or another window could become active when the dialog goes.
    log.clear();
    press_key(VK_RETURN);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(log.events, (std::vector<std::string>{"owner enabled", "returned 42"}));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(host::task_alive(task));
    // The log is a local of this test, so the global pointer to it is taken back before the test
    // ends.
    g_hook_log = nullptr;
}

// TRUE from WM_INITDIALOG asks the dialog manager to set the focus to the control in wParam, which
// overrides an earlier SetFocus. FALSE leaves the focus where the procedure put it.
TEST_F(Dialogs, WmInitDialogChoosesTheFirstFocus) {
    struct Case {
        const char* what;
        bool answer;        // WM_INITDIALOG's result
        WORD focus_itself;  // a control the procedure gives the focus itself, or 0
        std::string expected;
    };
    const Case cases[] = {
        {"TRUE: the first tab stop", true, 0, "name"},
        {"FALSE after SetFocus: the procedure's choice", false, IDCANCEL, "cancel"},
        {"TRUE after SetFocus: still the first tab stop", true, IDCANCEL, "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boot();
        int result = 0;
        start_dialog_task(name_dialog(), [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
            if (msg != WM_INITDIALOG) return {};
            if (c.focus_itself) SetFocus(GetDlgItem(h, c.focus_itself));
            return c.answer;
        }, &result);
        host::run_until_idle();
        EXPECT_EQ(control_name(GetFocus()), c.expected);
        // The dialog is still open and its handler refers to locals of this round, so the machine
        // is shut down before they go out of scope.
        shut_down();
    }
}

TEST_F(Dialogs, AChildDialogSitsInItsParentAndTakesTheFocusAtOnce) {
    boot();
    HWND page = 0, parent = 0;
    host::start_task("C:\\PAGES.EXE", [&](HINSTANCE, HINSTANCE) {
        parent = create_test_window("Sheet", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 20, 400, 300);
        DialogBuilder d("", 150, 60, WS_CHILD | WS_VISIBLE);
        d.edit(kName, WS_TABSTOP, 5, 5);
        page = create_dialog(d, parent, [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
            return msg == WM_INITDIALOG ? std::optional<BOOL>(TRUE) : std::nullopt;
        });
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_TRUE(page);
    EXPECT_EQ(GetParent(page), parent);
    EXPECT_TRUE(GetWindowLong(page, GWL_STYLE) & WS_CHILD);
    // DialogBuilder puts each template at 10, 10 in dialog units. Mapped to pixels, that is where
    // the page's own origin must lie in the parent's client area.
    RECT r{10, 10, 0, 0};
    MapDialogRect(page, &r);
    POINT origin{0, 0};
    MapWindowPoints(page, parent, &origin, 1);
    EXPECT_EQ(origin.x, r.left) << "a child dialog is placed in its parent's client area";
    EXPECT_EQ(GetFocus(), GetDlgItem(page, kName));
}

TEST_F(Dialogs, DialogBoxAnswersMinusOneWhenTheTemplateIsMissingOrBroken) {
    boot();
    int missing = 0, broken = 0;
    host::start_task("C:\\DLG.EXE", [&](HINSTANCE instance, HINSTANCE) {
        missing = DialogBoxParam(instance, "COPYING", 0, nullptr, 0);
        // Three bytes cannot hold even the four-byte style that a template begins with, so no
        // dialog can be made from them. The null dialog procedure is acceptable here because no
        // window ever comes to call it.
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 3);
        broken = DialogBoxIndirectParam(instance, mem, 0, nullptr, 0);
        GlobalFree(mem);
        return 0;
    });
    host::run_until_idle();
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(broken, -1);
}

TEST_F(Dialogs, TheKeyboardAloneMovesThroughTabStopsAndRadioGroupsAndPressesTheButtons) {
    boot();
    std::vector<std::string> commands;
    int result = 0;
    start_dialog_task(name_dialog(), [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG) {
            // The template checks no radio button, so one is checked here to give Tab a button at
            // which to enter the group. This sends no click: the recorded commands begin with
            // "two".
            CheckRadioButton(h, kRadio1, kRadio3, kRadio1);
            return TRUE;
        }
        // The edit also sends WM_COMMAND, for instance when it gains the focus, so the
        // notification code is compared to keep only clicks.
        if (msg == WM_COMMAND && HIWORD(lParam) == BN_CLICKED) {
            commands.push_back(control_name(GetDlgItem(h, wParam)));
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(h, wParam);
        }
        return {};
    }, &result);
    host::run_until_idle();
    HWND dialog = active_dialog();
    ASSERT_TRUE(dialog);
    auto focus = [] { return control_name(GetFocus()); };
    EXPECT_EQ(focus(), "name");
    type_text("Ann");
    press_key(VK_TAB);
    EXPECT_EQ(focus(), "one") << "a radio group is entered at its checked button";
    press_key(VK_DOWN);
    EXPECT_EQ(focus(), "two");
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), 1u) << "an arrow checks the automatic radio button it reaches";
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio1), 0u);
    // From "two" the first press reaches "three" and the second wraps to "one"; each arrival
    // checks the button and counts as a click.
    press_key(VK_DOWN);
    press_key(VK_DOWN);
    EXPECT_EQ(focus(), "one") << "arrows wrap round inside the group";
    press_key(VK_TAB);
    EXPECT_EQ(focus(), "check");
    press_key(VK_SPACE);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 1u);
    press_keys("Shift+Tab");
    EXPECT_EQ(focus(), "one");
    press_keys("Shift+Tab");
    EXPECT_EQ(focus(), "name");
    // EM_GETSEL returns the start in the low word and the end in the high word; 0 and 3 cover the
    // whole of "Ann".
    EXPECT_EQ(SendDlgItemMessage(dialog, kName, EM_GETSEL, 0, 0), MAKELONG(0, 3)) << "tabbing into an edit selects it";
    // Three steps lead from the edit to the checked radio button, the check box and OK. "Two" and
    // "Three" are passed over.
    press_key(VK_TAB);
    press_key(VK_TAB);
    press_key(VK_TAB);
    EXPECT_EQ(focus(), "ok");
    press_key(VK_TAB);
    EXPECT_EQ(focus(), "cancel");
    // OK is the template's default button, but Cancel has the focus and takes Enter instead.
    press_key(VK_RETURN);
    EXPECT_EQ(result, IDCANCEL) << "Enter presses the focused push button";
    EXPECT_EQ(commands, (std::vector<std::string>{"two", "three", "one", "check", "cancel"}));
}

TEST_F(Dialogs, EnterPressesTheDefaultButtonAndEscapeCancelsAlsoWhenTheKeyIsPosted) {
    struct Case {
        const char* name;
        bool set_default;  // DM_SETDEFID 11 in WM_INITDIALOG
        bool posted;       // WM_KEYDOWN posted to the edit instead of typed
        WORD key;
        int expected;
    };
    const Case cases[] = {
        {"Enter, template default", false, false, VK_RETURN, IDOK},
        {"Enter, DM_SETDEFID", true, false, VK_RETURN, kSave},
        {"posted Enter, DM_SETDEFID", true, true, VK_RETURN, kSave},
        {"Esc", false, false, VK_ESCAPE, IDCANCEL},
        {"posted Esc", false, true, VK_ESCAPE, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        DialogBuilder d = name_dialog();
        // Save is added last, after Cancel, so it comes at the end of the tab order and the edit
        // remains the first tab stop.
        d.button("&Save", kSave, BS_PUSHBUTTON | WS_TABSTOP, 100, 80);
        int result = 0;
        LRESULT defid = 0;
        start_dialog_task(d, [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
            // The default is changed before it is read back on the next line, so defid shows the
            // new id in its low word and DC_HASDEFID in its high word.
            if (msg == WM_INITDIALOG && c.set_default) SendMessage(h, DM_SETDEFID, kSave, 0);
            if (msg == WM_INITDIALOG) defid = SendMessage(h, DM_GETDEFID, 0, 0);
            if (msg == WM_COMMAND && HIWORD(lParam) == BN_CLICKED) EndDialog(h, wParam);
            return {};
        }, &result);
        host::run_until_idle();
        HWND dialog = active_dialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(defid, MAKELONG(c.set_default ? kSave : IDOK, DC_HASDEFID));
        if (c.posted) {
            // A posted key skips the keyboard input and goes straight into the queue, addressed to
            // the edit. The dialog's own message loop has to recognise it there, with the same
            // result as for a typed key.
            PostMessage(GetDlgItem(dialog, kName), WM_KEYDOWN, c.key, 1);
            host::run_until_idle();
        } else {
            press_key(c.key);
        }
        EXPECT_EQ(result, c.expected);
        shut_down();
    }
}

// The handler only records clicks and never ends the dialog, so all the keys go to one dialog and
// their effects add up. The check box goes on with Alt+R and off again with the plain r.
TEST_F(Dialogs, MnemonicsCheckButtonsAndLeadFromLabelsToTheirControls) {
    boot();
    std::vector<std::string> clicks;
    int result = 0;
    start_dialog_task(name_dialog(), [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
        if (msg == WM_COMMAND && HIWORD(lParam) == BN_CLICKED) clicks.push_back(control_name(GetDlgItem(h, wParam)));
        return {};
    }, &result);
    host::run_until_idle();
    HWND dialog = active_dialog();
    ASSERT_TRUE(dialog);
    press_keys("Alt+R");
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 1u);
    EXPECT_EQ(control_name(GetFocus()), "check");
    type_text("r");
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 0u) << "a check box takes no characters, so r is its mnemonic";
    press_keys("Alt+N");
    EXPECT_EQ(control_name(GetFocus()), "name") << "the label's mnemonic leads to the edit after it";
    type_text("r");
    EXPECT_EQ(window_text(GetDlgItem(dialog, kName)), "r") << "in the edit, r is text";
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 0u);
    // Two clicks for two toggles: neither the label's mnemonic nor the r typed into the edit adds
    // one.
    EXPECT_EQ(clicks, (std::vector<std::string>{"check", "check"}));
}

TEST_F(Dialogs, AModelessDialogIsDrivenByIsDialogMessageInTheProgramsLoop) {
    boot();
    HWND dialog = 0;
    std::vector<WPARAM> commands;
    host::start_task("C:\\MODELESS.EXE", [&](HINSTANCE, HINSTANCE) {
        HWND owner = create_test_window("Owner", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        // WS_VISIBLE is needed here because creating a modeless dialog does not show it by itself,
        // whereas a modal one is shown in either case.
        DialogBuilder d("Find", 200, 130, WS_POPUP | WS_CAPTION | WS_VISIBLE);
        d.edit(kName, WS_TABSTOP, 5, 5).button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 30);
        dialog = create_dialog(d, owner, [&](HWND h, UINT msg, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
            if (msg == WM_INITDIALOG) return TRUE;
            if (msg == WM_COMMAND && wParam == IDOK) {
                commands.push_back(wParam);
                // A modeless dialog is ended with DestroyWindow, as EndDialog is for modal ones.
                // The handler can do this from within itself because dialog_trampoline runs a
                // copy, which outlives the map entry erased at WM_NCDESTROY.
                DestroyWindow(h);
            }
            return {};
        });
        MSG m;
        while (GetMessage(&m, 0, 0, 0)) {
            // IsDialogMessage has already dispatched what it accepts, so such a message must not
            // be dispatched a second time. IsWindow comes first because the loop keeps running
            // after OK has destroyed the dialog.
            if (IsWindow(dialog) && IsDialogMessage(dialog, &m)) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        return 0;
    });
    host::run_until_idle();
    ASSERT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowEnabled(GetParent(dialog))) << "a modeless dialog leaves its owner enabled";
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kName));
    press_key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    press_key(VK_RETURN);
    EXPECT_EQ(commands, (std::vector<WPARAM>{IDOK}));
    EXPECT_FALSE(IsWindow(dialog));
}

// For WM_CTLCOLOR the dialog manager passes on the procedure's return value itself as the brush,
// while for ordinary messages that value only says whether the message was handled.
TEST_F(Dialogs, TheDialogProceduresBrushAnswersWmCtlColorAndCloseMeansCancel) {
    boot();
    HBRUSH gray = 0;
    int result = 0;
    start_dialog_task(name_dialog(), [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG) gray = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        if (msg == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_DLG) return static_cast<BOOL>(gray);
        if (msg == WM_COMMAND && HIWORD(lParam) == BN_CLICKED) EndDialog(h, wParam);
        (void)wParam;
        return {};
    }, &result);
    host::run_until_idle();
    HWND dialog = active_dialog();
    ASSERT_TRUE(dialog);
    HDC dc = GetDC(dialog);
    EXPECT_EQ(static_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLOR, dc, MAKELONG(dialog, CTLCOLOR_DLG))), gray);
    // The handler answers only for CTLCOLOR_DLG; for an edit it returns nothing, which becomes
    // FALSE, and the dialog manager supplies a brush.
    EXPECT_NE(SendMessage(dialog, WM_CTLCOLOR, dc, MAKELONG(dialog, CTLCOLOR_EDIT)), 0) << "the default brush otherwise";
    ReleaseDC(dialog, dc);
    SetWindowLong(dialog, DWL_USER, 1234);
    EXPECT_EQ(GetWindowLong(dialog, DWL_USER), 1234);
    EXPECT_NE(GetWindowLong(dialog, DWL_DLGPROC), 0);
    // WM_CLOSE is turned into a WM_COMMAND with IDCANCEL, which the handler takes for a click on
    // Cancel and passes to EndDialog.
    PostMessage(dialog, WM_CLOSE, 0, 0);
    host::run_until_idle();
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(Dialogs, ItemNumbersAreSixteenBitWithTheirTranslationFlag) {
    boot();
    HWND dialog = 0;
    host::start_task("C:\\NUM.EXE", [&](HINSTANCE, HINSTANCE) {
        DialogBuilder d("Numbers", 100, 50, WS_POPUP | WS_CAPTION | WS_VISIBLE);
        d.edit(kName, WS_TABSTOP, 5, 5);
        dialog = create_dialog(d, 0, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<BOOL> { return {}; });
        return run_message_loop();
    });
    host::run_until_idle();
    struct Case {
        const char* text;
        BOOL is_signed;
        UINT value;
        BOOL translated;
    };
    // Leading blanks are skipped and reading stops at the first other character, so "  123abc"
    // gives 123. The limits are 65535 unsigned and 32767 signed. A refused text gives 0, which
    // only the flag tells apart from a real zero.
    const Case cases[] = {
        {"  123abc", FALSE, 123, TRUE}, {"65535", FALSE, 65535, TRUE}, {"65536", FALSE, 0, FALSE},
        {"-5", TRUE, static_cast<UINT>(-5), TRUE}, {"-5", FALSE, 0, FALSE}, {"32768", TRUE, 0, FALSE},
        {"", FALSE, 0, FALSE}, {"x1", FALSE, 0, FALSE},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, kName, c.text);
        // Neither TRUE nor FALSE, so the comparison fails if the call leaves the flag unwritten.
        BOOL ok = -1;
        EXPECT_EQ(GetDlgItemInt(dialog, kName, &ok, c.is_signed), c.value) << c.text;
        EXPECT_EQ(ok, c.translated) << c.text;
    }
    // 40000 lies above the signed limit; read as a signed 16-bit number it would appear as -25536.
    SetDlgItemInt(dialog, kName, 40000, FALSE);
    EXPECT_EQ(window_text(GetDlgItem(dialog, kName)), "40000");
    SetDlgItemInt(dialog, kName, static_cast<UINT>(-12), TRUE);
    EXPECT_EQ(window_text(GetDlgItem(dialog, kName)), "-12");
    EXPECT_EQ(GetDlgItem(dialog, 999), 0);
    // The width is in the low word and the height in the high word. These units belong to the
    // system font, whatever font a dialog has, which is why the tests above use MapDialogRect.
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16)) << "the system font's cell";
}

}  // namespace
}  // namespace vtl::test
