// The caret on the screen: drawn where its window put it, blinking on the
// machine's clock, gone under HideCaret and while its window lacks the focus.
#include "scenario/dialogs_fixture.h"
#include "harness/screen_probe.h"
#include "platform/host_probe.h"

namespace vtl::test {
namespace {

using Caret = DialogTest;

constexpr int kCaretX = 20, kCaretY = 10, kCaretW = 2, kCaretH = 12;

// How many pixels of the caret's rectangle are black on the screen now.
int caret_pixels(HWND w) {
    POINT origin{kCaretX, kCaretY};
    ClientToScreen(w, &origin);
    int black = 0;
    for (int y = 0; y < kCaretH; ++y)
        for (int x = 0; x < kCaretW; ++x)
            if (screen_at(origin.x + x, origin.y + y) == RGB(0, 0, 0)) ++black;
    return black;
}

TEST_F(Caret, BlinksOnTheClockAndVanishesWhenHiddenOrWithoutTheFocus) {
    boot();
    HWND w = 0, other = 0;
    host::start_task("C:\\CARET.EXE", [&](HINSTANCE, HINSTANCE) {
        w = create_test_window("Caret", [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_SETFOCUS) {
                CreateCaret(h, 0, kCaretW, kCaretH);
                SetCaretPos(kCaretX, kCaretY);
                ShowCaret(h);
            }
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 20, 300, 200);
        // A window that takes the focus but keeps the caret where it is.
        other = create_test_window("Other", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 340, 20, 200, 100);
        SetFocus(w);
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_EQ(GetFocus(), w);
    UINT blink = GetCaretBlinkTime();
    EXPECT_EQ(blink, 500u);
    EXPECT_EQ(caret_pixels(w), kCaretW * kCaretH) << "a caret shown is drawn at once";
    host::save_screenshot(screenshot_path("caret_on.png"), w);

    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        host::advance_clock(blink);
        seen.push_back(caret_pixels(w));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, kCaretW * kCaretH, 0, kCaretW * kCaretH})) << "it blinks at the blink time";

    HideCaret(w);
    EXPECT_EQ(caret_pixels(w), 0) << "HideCaret takes it off at once";
    host::advance_clock(blink * 3);
    EXPECT_EQ(caret_pixels(w), 0) << "a hidden caret does not blink";
    ShowCaret(w);
    EXPECT_EQ(caret_pixels(w), kCaretW * kCaretH);

    // Painting the window does not leave the caret behind or smear it.
    InvalidateRect(w, nullptr, TRUE);
    host::run_until_idle();
    EXPECT_EQ(caret_pixels(w), kCaretW * kCaretH) << "it comes back after the paint";

    SetFocus(other);
    host::run_until_idle();
    EXPECT_EQ(host::caret_window(), w) << "the window keeps its caret";
    EXPECT_EQ(caret_pixels(w), 0) << "but it does not show without the focus";
    host::advance_clock(blink * 3);
    EXPECT_EQ(caret_pixels(w), 0);
}

TEST_F(Caret, AnEditShowsItsCaretAfterTheTextTyped) {
    boot();
    DialogBuilder d("Caret", 150, 80);
    d.edit(10, WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 100, 12).button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 40);
    int result = 0;
    start_dialog_task(d, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<BOOL> { return {}; }, &result);
    host::run_until_idle();
    HWND edit = GetDlgItem(active_dialog(), 10);
    ASSERT_TRUE(edit);
    type_text("abc");
    POINT at;
    GetCaretPos(&at);
    // The caret may be in either phase after typing; within one blink it
    // shows at the text's end.
    int dark = 0;
    for (int i = 0; i < 2; ++i) {
        POINT p = at;
        p.y += 2;
        ClientToScreen(edit, &p);
        if (screen_at(p.x, p.y) == RGB(0, 0, 0)) ++dark;
        host::advance_clock(GetCaretBlinkTime());
    }
    EXPECT_EQ(dark, 1) << "on in one phase, off in the other";

    // Typed and erased again, the text leaves no caret behind where it was.
    for (int i = 0; i < 3; ++i) press_key(VK_BACK);
    POINT home;
    GetCaretPos(&home);
    RECT client;
    GetClientRect(edit, &client);
    int stray = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            if (x >= home.x && x < home.x + 2) continue;
            POINT p{x, y};
            ClientToScreen(edit, &p);
            if (screen_at(p.x, p.y) == RGB(0, 0, 0)) ++stray;
        }
    EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace vtl::test
