// Standard controls as they show on the screen: a list box's selected item
// in the highlight colours with its text inside the item's rectangle, and
// a push button drawn sunken while the mouse holds it.
#include "harness/machine_fixture.h"
#include "harness/screen_probe.h"
#include "harness/test_windows.h"

namespace vtl::test {
namespace {

RECT on_screen(HWND hwnd, RECT r) {
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ClientToScreen(hwnd, &a);
    ClientToScreen(hwnd, &b);
    return RECT{a.x, a.y, b.x, b.y};
}

using ScreenControls = MachineTest;

TEST_F(ScreenControls, AListBoxShowsItsSelectionInTheHighlightColours) {
    boot();
    HWND top = create_test_window("List", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 40, 40, 300, 240);
    HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 150, top, 0, 0, nullptr);
    ASSERT_TRUE(list);
    SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), 0);
    for (const char* s : {"Apples", "Bananas", "Cherries", "Dates"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessage(list, LB_SETCURSEL, 2, 0);
    host::update_screen();
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    RECT r = on_screen(list, item);
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    int lit = 0, letters = 0, total = (r.right - r.left) * (r.bottom - r.top);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            COLORREF c = screen_at(x, y);
            lit += c == highlight;
            letters += c == text;
        }
    EXPECT_GT(lit, total / 2);
    EXPECT_GT(letters, 20);
    EXPECT_EQ(lit + letters, total);
    // The unselected item below shows its letters inside its own rectangle
    // and nothing of the highlight.
    SendMessage(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item));
    RECT below = on_screen(list, item);
    COLORREF window = GetSysColor(COLOR_WINDOW);
    int ink = 0;
    for (int y = below.top; y < below.bottom; ++y)
        for (int x = below.left; x < below.right; ++x) {
            COLORREF c = screen_at(x, y);
            EXPECT_NE(c, highlight);
            ink += c != window;
        }
    EXPECT_GT(ink, 20);
}

// A push button's bevel is lit from the top left while it is up and
// shadowed there while it is pressed.
TEST_F(ScreenControls, APressedPushButtonIsDrawnSunken) {
    boot();
    HWND top = 0, button = 0;
    host::start_task("C:\\BUTTON.EXE", [&](HINSTANCE, HINSTANCE) {
        top = create_test_window("Buttons", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 40, 40, 300, 200);
        button = CreateWindow("BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, 80, 26, top, 0, 0, nullptr);
        return run_message_loop();
    });
    host::run_until_idle();
    host::update_screen();
    RECT r;
    GetWindowRect(button, &r);
    EXPECT_EQ(screen_at(r.left + 1, r.top + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    host::input_mouse_move(r.left + 10, r.top + 10);
    host::input_mouse_button(0, true, r.left + 10, r.top + 10);
    host::run_until_idle();
    host::update_screen();
    EXPECT_EQ(screen_at(r.left + 1, r.top + 1), GetSysColor(COLOR_BTNSHADOW));
    host::input_mouse_button(0, false, r.left + 10, r.top + 10);
    host::run_until_idle();
}

}  // namespace
}  // namespace vtl::test
