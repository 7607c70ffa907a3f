// The input model: the key state seen with each message, double clicks
// on the machine's clock, the cursor a window chooses, clicks on windows
// that a modal dialog disables, and the caret.
#include "scenario/dialogs_fixture.h"
#include "platform/host_probe.h"

namespace vtl::test {
namespace {

using Input = DialogTest;

// Mouse and keyboard input is fed to windows that run in tasks of their own, and the tests check
// what those windows receive and what state the system reports. A helper starts such a task and
// runs the machine until it is idle, so the window exists before its handle is returned. Handlers
// record into variables of the test, which are compared once the machine has settled again. Time
// moves by the machine's clock, so a pause between clicks costs no real waiting.
HWND window_in_task(const char* title, Handler handler, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    HWND w = 0;
    host::start_task(std::string("C:\\") + title + ".EXE", [&w, title, handler, style](HINSTANCE, HINSTANCE) {
        w = create_test_window(title, handler, style, 0, 0, 20, 20, 300, 200);
        return run_message_loop();
    });
    host::run_until_idle();
    return w;
}

TEST_F(Input, TheKeyStateOfEachMessageShowsTheKeysHeldWhenItCame) {
    boot();
    std::vector<std::string> seen;
    HWND w = window_in_task("Keys", [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_LBUTTONDOWN) {
            seen.push_back(std::string("shift ") + ((GetKeyState(VK_SHIFT) & 0x8000) ? "down" : "up") + " M " +
                           ((GetKeyState('M') & 0x8000) ? "down" : "up") + " MK_SHIFT " +
                           ((wParam & MK_SHIFT) ? "set" : "clear"));
        }
        return {};
    });
    ASSERT_TRUE(w);
    {
        // The keys stay down until this block ends, so the click after it is made with both
        // released.
        KeysHeld held({VK_SHIFT, 'M'});
        click(w);
        // Reading clears the low "pressed since" bit, so the first call gives 0x8001 and the
        // second, with the key still held, 0x8000.
        EXPECT_EQ(GetAsyncKeyState('M') & 0x8001, 0x8001) << "down, and pressed since the last call";
        EXPECT_EQ(GetAsyncKeyState('M') & 0x8001, 0x8000);
    }
    click(w);
    EXPECT_EQ(seen, (std::vector<std::string>{"shift down M down MK_SHIFT set", "shift up M up MK_SHIFT clear"}));
    EXPECT_EQ(GetAsyncKeyState('M') & 0x8000, 0);
}

TEST_F(Input, DoubleClicksNeedTheClassStyleAndComeWithinTheDoubleClickTime) {
    boot();
    register_test_class("DoubleClicks", CS_DBLCLKS);
    struct Case {
        const char* cls;
        DWORD pause;
        std::vector<std::string> expected;
    };
    // Each later case alters one condition of the first: the pause grows to one millisecond past
    // the limit, or the class lacks CS_DBLCLKS. Either turns the second press back into a plain
    // button-down.
    const Case cases[] = {
        {"DoubleClicks", 0, {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDBLCLK", "WM_LBUTTONUP"}},
        {"DoubleClicks", GetDoubleClickTime() + 1, {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP"}},
        {"TestWindow", 0, {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP"}},
    };
    for (const Case& c : cases) {
        EventLog log;
        HWND w = 0;
        host::start_task("C:\\DBL.EXE", [&](HINSTANCE, HINSTANCE) {
            w = create_test_window_of(c.cls, "Clicks", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                // The down, up and double-click messages of the left button are numbered in a row,
                // so this range takes those three and nothing else.
                if (msg >= WM_LBUTTONDOWN && msg <= WM_LBUTTONDBLCLK) log.add(message_name(msg));
                return {};
            }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 30, 30, 200, 150);
            return run_message_loop();
        });
        host::run_until_idle();
        POINT p = centre_of(w);
        click_at(p);
        // The pause falls between the first click and the second press.
        host::advance_clock(c.pause);
        host::input_mouse_button(0, true, p.x, p.y);
        host::input_mouse_button(0, false, p.x, p.y);
        host::run_until_idle();
        EXPECT_EQ(log.events, c.expected) << c.cls << " pause " << c.pause;
        // The handler refers to this round's log, so its window is closed before the log goes out
        // of scope.
        SendMessage(w, WM_CLOSE, 0, 0);
        host::run_until_idle();
    }
}

TEST_F(Input, TheWindowUnderTheMouseSetsTheCursorAndADisabledOwnerOnlyBeeps) {
    boot();
    DialogBuilder d("Modal", 150, 80);
    d.edit(10, WS_TABSTOP, 5, 5, 100, 12).button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 40);
    int result = 0;
    HWND owner = 0;
    EventLog owner_log;
    start_dialog_task(d, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<BOOL> { return {}; }, &result, &owner);
    host::run_until_idle();
    HWND dialog = active_dialog();
    ASSERT_TRUE(dialog);
    // The pointer is moved without a click, so the cursor follows from the window under it.
    move_mouse(centre_of(GetDlgItem(dialog, 10)));
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_IBEAM)) << "an edit shows the text cursor";
    move_mouse(centre_of(GetDlgItem(dialog, IDOK)));
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
    RECT r;
    GetWindowRect(owner, &r);
    // A point near the owner's bottom right corner is meant to miss the dialog and land on the
    // disabled window.
    click_at(POINT{r.right - 20, r.bottom - 20});
    EXPECT_EQ(beeps(), (std::vector<UINT>{0})) << "a click on the disabled owner beeps";
    EXPECT_EQ(GetActiveWindow(), dialog);
    // The result is untouched, so the click did not end the dialog.
    EXPECT_EQ(result, 0);
}

TEST_F(Input, AnEditKeepsTheCaretAtItsTextWhileItHasTheFocus) {
    boot();
    DialogBuilder d("Caret", 150, 80);
    d.edit(10, WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 100, 12).button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 40);
    int result = 0;
    start_dialog_task(d, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<BOOL> { return {}; }, &result);
    host::run_until_idle();
    HWND dialog = active_dialog();
    ASSERT_TRUE(dialog);
    HWND edit = GetDlgItem(dialog, 10);
    EXPECT_EQ(host::caret_window(), edit);
    EXPECT_TRUE(host::caret_shown());
    POINT before;
    GetCaretPos(&before);
    type_text("abc");
    POINT after;
    GetCaretPos(&after);
    HDC dc = GetDC(edit);
    SelectObject(dc, static_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0)));
    SIZE s;
    GetTextExtentPoint(dc, "abc", 3, &s);
    ReleaseDC(edit, dc);
    EXPECT_EQ(after.x - before.x, s.cx);
    press_key(VK_TAB);
    EXPECT_EQ(host::caret_window(), static_cast<HWND>(0)) << "the caret goes with the focus";

    // The caret functions count their hiding.
    CreateCaret(dialog, 0, 2, 10);
    EXPECT_FALSE(host::caret_shown());
    ShowCaret(dialog);
    HideCaret(dialog);
    HideCaret(dialog);
    ShowCaret(dialog);
    EXPECT_FALSE(host::caret_shown());
    ShowCaret(dialog);
    EXPECT_TRUE(host::caret_shown());
    SetCaretPos(7, 9);
    GetCaretPos(&after);
    EXPECT_EQ(after.x, 7);
    DestroyCaret();
    EXPECT_EQ(host::caret_window(), static_cast<HWND>(0));
}

}  // namespace
}  // namespace vtl::test
