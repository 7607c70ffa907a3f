// Standard controls as they show on the screen: a list box's selected item
// in the highlight colours with its text inside the item's rectangle, a
// push button drawn sunken while the mouse holds it, an edit's selection
// in the highlight colours, and scroll bars with raised arrows and thumb.
#include "harness/machine_fixture.h"
#include "harness/screen_probe.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"

namespace vtl::test {
namespace {

struct Colours {
    int lit = 0, letters = 0, other = 0;
};
Colours count_colours(const RECT& r, COLORREF back, COLORREF ink) {
    Colours c;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            COLORREF p = screen_at(x, y);
            (p == back ? c.lit : p == ink ? c.letters : c.other) += 1;
        }
    return c;
}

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

// The selected characters of an edit show in the highlight colours, the
// others as they were; without the focus the selection is not shown.
TEST_F(ScreenControls, AnEditShowsItsSelectionInTheHighlightColours) {
    boot();
    HWND top = 0, edit = 0;
    host::start_task("C:\\EDIT.EXE", [&](HINSTANCE, HINSTANCE) {
        top = create_test_window("Edit", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 40, 40, 360, 200);
        edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 300, 24, top, 0, 0, nullptr);
        return run_message_loop();
    });
    host::run_until_idle();
    SetFocus(edit);
    type_text("select these words");
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(7, 12));  // "these"
    host::run_until_idle();
    host::update_screen();
    ASSERT_TRUE(host::save_screenshot(screenshot_path("edit_selection.png")));
    RECT client;
    GetClientRect(edit, &client);
    RECT r = on_screen(edit, client);
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), highlight_text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    Colours all = count_colours(r, highlight, highlight_text);
    EXPECT_GT(all.lit, 5 * 10) << "the selection's background";
    EXPECT_GT(all.letters, 20) << "the selected letters";
    // Only "these" is lit: the part left of it shows black on white.
    HDC dc = GetDC(edit);
    HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(SendMessage(edit, WM_GETFONT, 0, 0)));
    SIZE before{};
    GetTextExtentPoint(dc, "select ", 7, &before);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    RECT left_part{r.left, r.top, r.left + before.cx, r.bottom};
    Colours unselected = count_colours(left_part, highlight, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(unselected.lit, 0);
    EXPECT_GT(unselected.letters, 20);

    SetFocus(top);
    host::run_until_idle();
    host::update_screen();
    EXPECT_EQ(count_colours(r, highlight, highlight_text).lit, 0) << "a selection without the focus is hidden";
}

// Windows 3.1 draws a scroll bar's arrows and thumb as raised buttons: a
// black outline, lit inside at the top left, shadowed at the bottom right,
// the arrow black on the button face, a disabled arrow gray.
TEST_F(ScreenControls, ScrollBarsHaveRaisedArrowsAndThumbs) {
    boot();
    HWND top = create_test_window("Scroll", nullptr, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0, 40,
                                  40, 300, 220);
    HWND bar = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 20, 40, 200, 17, top, 0, 0, nullptr);
    SetScrollRange(top, SB_VERT, 0, 10, FALSE);
    SetScrollPos(top, SB_VERT, 5, TRUE);
    SetScrollRange(top, SB_HORZ, 0, 10, FALSE);
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LEFT);
    host::update_screen();
    ASSERT_TRUE(host::save_screenshot(screenshot_path("scroll_bars.png")));
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME), light = GetSysColor(COLOR_BTNHIGHLIGHT),
             shadow = GetSysColor(COLOR_BTNSHADOW), face = GetSysColor(COLOR_BTNFACE), ink = GetSysColor(COLOR_BTNTEXT);
    // A raised box whose outline's top-left corner is at (x, y), size across.
    auto expect_raised = [&](int x, int y, int size, const char* what) {
        EXPECT_EQ(screen_at(x, y + size / 2), frame) << what;
        EXPECT_EQ(screen_at(x + 1, y + size / 2), light) << what;
        EXPECT_EQ(screen_at(x + size / 2, y + 1), light) << what;
        EXPECT_EQ(screen_at(x + size - 2, y + size / 2), shadow) << what;
        EXPECT_EQ(screen_at(x + size / 2, y + size - 2), shadow) << what;
        EXPECT_EQ(screen_at(x + size - 1, y + size / 2), frame) << what;
    };
    RECT client{};
    GetClientRect(top, &client);
    RECT c = on_screen(top, client);
    int across = GetSystemMetrics(SM_CXVSCROLL) + 1;  // the outline lies on the frame's lines
    expect_raised(c.right, c.top - 1, across, "the up arrow");
    expect_raised(c.right, c.bottom - across, across, "the down arrow");  // above the size box
    expect_raised(c.left - 1, c.bottom, across, "the left arrow");
    // The up arrow's triangle is black on the face; the thumb stands halfway.
    int ink_pixels = 0;
    for (int y = c.top; y < c.top + across - 2; ++y)
        for (int x = c.right + 1; x < c.right + across - 2; ++x) ink_pixels += screen_at(x, y) == ink;
    EXPECT_EQ(ink_pixels, 1 + 3 + 5 + 7);
    int mid = (c.top + c.bottom) / 2, thumb_faces = 0;
    for (int y = c.top + across; y < c.bottom - across; ++y) thumb_faces += screen_at(c.right + 1, y) == light;
    EXPECT_GE(thumb_faces, across - 4) << "the thumb's lit left edge";
    EXPECT_EQ(screen_at(c.right + across / 2, mid), face);
    // The control: its outline all round, a grayed left arrow, a black right one.
    RECT br;
    GetWindowRect(bar, &br);
    EXPECT_EQ(screen_at(br.left + 30, br.top), frame);
    EXPECT_EQ(screen_at(br.left + 30, br.bottom - 1), frame);
    int gray = 0, black = 0;
    for (int y = br.top + 1; y < br.bottom - 2; ++y)
        for (int x = br.left + 1; x < br.left + 15; ++x) gray += screen_at(x, y) == shadow && y > br.top + 4 && y < br.bottom - 4;
    for (int y = br.top + 1; y < br.bottom - 2; ++y)
        for (int x = br.right - 15; x < br.right - 2; ++x) black += screen_at(x, y) == ink;
    EXPECT_GT(gray, 8) << "the disabled left arrow";
    EXPECT_EQ(black, 1 + 3 + 5 + 7) << "the right arrow";
}

}  // namespace
}  // namespace vtl::test
