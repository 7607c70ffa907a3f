// The look of the screen, checked on its pixels: the desktop, frames and
// captions in the active and inactive colours, overlapping windows,
// minimised windows as icons with their titles, moving and sizing with
// the mouse, screenshots and the cursor.
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "harness/machine_fixture.h"
#include "harness/screen_probe.h"
#include "platform/dos.h"
#include "harness/user_actions.h"
#include "harness/test_windows.h"
#include "platform/host_probe.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

// Puts windows on the emulated screen and compares single pixels, or counts of one colour in a
// rectangle, with the system colours and the colours the test windows paint. Rectangles leave out
// their right and bottom edges, as GDI's do, so a full count equals width times height. Drawing is
// mostly followed by host::update_screen before pixels are read. The mouse tests put their windows
// in a separate task and feed input from outside; host::run_until_idle lets that task create its
// window and work through the input before the test looks at the result.
int count_in(const RECT& r, COLORREF c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += screen_at(x, y) == c;
    return n;
}

// A window whose client area paints itself in one colour.
Handler painting(COLORREF color) {
    // The colour is captured by value, because the handler outlives this call. Messages other than
    // WM_PAINT get an empty optional, which leaves them unanswered here.
    return [color](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT) return {};
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region; without it WM_PAINT would keep coming back.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH b = CreateSolidBrush(color);
        FillRect(dc, &r, b);
        // FillRect does not take over the brush, so it is deleted here, once for each paint.
        DeleteObject(b);
        EndPaint(hwnd, &ps);
        return 0;
    };
}

using Screen = MachineTest;

TEST_F(Screen, TheDefaultDesktopIsItsColourAllOverAndItsScreenshotSaysSo) {
    boot();
    int w = 0, h = 0;
    const std::uint32_t* fb = host::framebuffer(w, h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    EXPECT_EQ(count_in(RECT{0, 0, w, h}, desktop), w * h);
    std::string path = screenshot_path("desktop.png");
    ASSERT_TRUE(host::save_screenshot(path));
    std::vector<std::uint32_t> png;
    int pw = 0, ph = 0;
    ASSERT_TRUE(host::read_png(path, png, pw, ph));
    EXPECT_EQ(pw, w);
    EXPECT_EQ(ph, h);
    EXPECT_EQ(png[12345], fb[12345]);
}

// The editor with its File Open dialog, as a person sees it: the dialog is
// the active window, so its caption has the active colour, and the
// editor's behind it the inactive one.
TEST_F(Screen, TheEditorWithItsFileOpenDialog) {
    install_module(c_drive(), "EDITOR.EXE", "C:\\WINDOWS");
    fs::create_directories(host_path("DOCS"));
    std::ofstream(host_path("DOCS/README.TXT")) << "Read me.\r\n";
    boot();
    // The current directory is set before the editor starts, so that its dialog lists C:\DOCS,
    // where README.TXT was written.
    _dos_chdir("C:\\DOCS");
    // Values below 32 are WinExec's error codes, not instance handles.
    ASSERT_GT(WinExec("C:\\WINDOWS\\EDITOR.EXE", SW_SHOWNORMAL), 32u);
    host::run_until_idle();
    HWND editor = FindWindow("Editor", nullptr);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(choose_menu_item(editor, "File>Open..."));
    HWND dialog = FindWindow(nullptr, "Open");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetActiveWindow(), dialog);
    host::update_screen();
    ASSERT_TRUE(host::save_screenshot(screenshot_path("editor_file_open.png")));
    RECT d, e;
    GetWindowRect(dialog, &d);
    GetWindowRect(editor, &e);
    EXPECT_EQ(screen_at((d.left + d.right) / 2, d.top + 8), GetSysColor(COLOR_ACTIVECAPTION));
    // The sample lies near the left end of the editor's caption, the dialog's in the middle of its
    // own; both are 8 rows below the window's top.
    EXPECT_EQ(screen_at(e.left + 30, e.top + 8), GetSysColor(COLOR_INACTIVECAPTION));
    // The file was created as README.TXT, but the list shows names in lower case, so the search is
    // for readme.txt.
    auto files = list_items(GetDlgItem(dialog, 1120));
    EXPECT_NE(std::find(files.begin(), files.end(), "readme.txt"), files.end());
}

TEST_F(Screen, CaptionsShowTheActiveAndInactiveColours) {
    boot();
    HWND a = create_test_window("A", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 20, 250, 150);
    HWND b = create_test_window("B", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 20, 250, 150);
    // The window created last is the active one, which the first pair of colour checks relies on.
    ASSERT_EQ(GetActiveWindow(), b);
    host::update_screen();
    // Just right of the system-menu box, above the title's text.
    auto caption_at = [](HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        int frame = GetSystemMetrics(SM_CXFRAME);
        return screen_at(r.left + frame + GetSystemMetrics(SM_CXSIZE) + 3, r.top + frame + 2);
    };
    EXPECT_EQ(caption_at(b), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(caption_at(a), GetSysColor(COLOR_INACTIVECAPTION));
    // Activation changes both captions, so the screen is brought up to date again before the same
    // two points are read with their colours swapped.
    SetActiveWindow(a);
    host::update_screen();
    EXPECT_EQ(caption_at(a), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(caption_at(b), GetSysColor(COLOR_INACTIVECAPTION));

    // The frame: its black edge, the border's colour inside it, and the
    // caption's text in the caption text colour.
    RECT r;
    GetWindowRect(a, &r);
    EXPECT_EQ(screen_at(r.left, r.top + 40), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(screen_at(r.left + 1, r.top + 40), GetSysColor(COLOR_ACTIVEBORDER));
    // The strip leaves out the system-menu box on the left and the buttons on the right: for a
    // window at 20,20 that is 250 wide, it covers columns 50 to 229 and rows 24 to 41.
    RECT caption{r.left + 30, r.top + 4, r.right - 40, r.top + 22};
    EXPECT_GT(count_in(caption, GetSysColor(COLOR_CAPTIONTEXT)), 10);
    host::save_screenshot(screenshot_path("captions.png"));
}

TEST_F(Screen, AWindowPartlyCoveredIsNotDrawnOverTheWindowAbove) {
    boot();
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    HWND below = create_test_window("Below", painting(red), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 40, 40, 240, 180);
    HWND above = create_test_window("Above", painting(blue), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 160, 120, 240, 180);
    host::update_screen();
    RECT ar;
    GetWindowRect(above, &ar);
    // The window below ends at 40 + 240 = 280 and 40 + 180 = 220, so this is the part of it that
    // the window above covers.
    RECT overlap{ar.left, ar.top, 280, 220};
    // Everything the window below paints now, through BeginPaint or GetDC,
    // stays outside the window above.
    const COLORREF green = RGB(0, 255, 0);
    InvalidateRect(below, nullptr, TRUE);
    // UpdateWindow sends WM_PAINT at once, so the red painting is over before the green fill
    // starts.
    UpdateWindow(below);
    HDC dc = GetDC(below);
    // The rectangle is far larger than the client area, so only the clipping of the device context
    // bounds the fill.
    RECT all{0, 0, 1000, 1000};
    HBRUSH b = CreateSolidBrush(green);
    FillRect(dc, &all, b);
    DeleteObject(b);
    ReleaseDC(below, dc);
    EXPECT_EQ(count_in(overlap, red), 0);
    EXPECT_EQ(count_in(overlap, green), 0);
    // The 10 columns and 30 rows left out skip the frame and caption of the window above. With its
    // corner at 160,120 that leaves 110 * 70 = 7700 pixels, and each must still be blue.
    RECT above_client{ar.left + 10, ar.top + 30, 280, 220};
    EXPECT_EQ(count_in(above_client, blue), (280 - ar.left - 10) * (220 - ar.top - 30));
    // This point lies outside the overlap. Green here proves that the fill did happen, so the
    // missing green above is due to clipping.
    EXPECT_EQ(screen_at(60, 100), green);
}

// A parent paints over its children unless it has WS_CLIPCHILDREN; after
// it paints through BeginPaint its children paint again.
TEST_F(Screen, ChildrenShowOverTheirParentsPainting) {
    boot();
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0);
    for (DWORD clip : {DWORD{0}, DWORD{WS_CLIPCHILDREN}}) {
        HWND parent = create_test_window("Parent", painting(red), WS_OVERLAPPEDWINDOW | WS_VISIBLE | clip, 0, 0, 50, 50, 300, 200);
        int child_paints = 0;
        Handler paint_green = painting(green);
        // The handler holds child_paints and paint_green by reference, so the child must be gone
        // before they leave scope; destroying the parent at the end of each round sees to that.
        HWND child = create_test_window("", [&](HWND h, UINT m, WPARAM wp, LPARAM lp) {
            if (m == WM_PAINT) ++child_paints;
            return paint_green(h, m, wp, lp);
        }, WS_CHILD | WS_VISIBLE | WS_BORDER, parent, 1, 20, 20, 80, 50);
        host::update_screen();
        RECT cr;
        GetWindowRect(child, &cr);
        // The first showing has painted the child already, so the count starts again and covers
        // only the parent's repaint.
        child_paints = 0;
        InvalidateRect(parent, nullptr, TRUE);
        UpdateWindow(parent);
        EXPECT_EQ(screen_at(cr.left + 10, cr.top + 10), green) << clip;
        EXPECT_EQ(screen_at(cr.left, cr.top), GetSysColor(COLOR_WINDOWFRAME)) << clip;
        EXPECT_EQ(screen_at(cr.right + 5, cr.top + 10), red) << clip;
        // Without the style the parent's red covers the child, which then has to paint once more.
        // With it the child's pixels were never touched, and no paint is due.
        EXPECT_EQ(child_paints, clip ? 0 : 1) << clip;
        // Drawing outside of painting reaches the child only without the style.
        HDC dc = GetDC(parent);
        RECT all{0, 0, 300, 200};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(parent, dc);
        // A fill through GetDC makes no paint message for the child, so without the style the
        // white stays on top of it.
        EXPECT_EQ(screen_at(cr.left + 10, cr.top + 10), clip ? green : RGB(255, 255, 255)) << clip;
        DestroyWindow(parent);
    }
}

TEST_F(Screen, ScrollWindowMovesTheClientAreaAndInvalidatesWhatItUncovers) {
    boot();
    HWND w = create_test_window("Scroll", painting(RGB(255, 255, 255)), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, 200, 150);
    HWND child = create_test_window("", painting(RGB(0, 0, 255)), WS_CHILD | WS_VISIBLE, w, 1, 10, 40, 30, 20);
    host::update_screen();
    HDC dc = GetDC(w);
    RECT mark{100, 50, 110, 60};
    // The mark is drawn outside WM_PAINT, so a repaint would wipe it out with white. Finding it
    // black after the scroll shows that the pixels were moved and not painted anew.
    FillRect(dc, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(w, dc);
    ScrollWindow(w, 0, -20, nullptr, nullptr);
    // The mark covered rows 50 to 59 and moves up by 20 to rows 30 to 39, so row 35 falls inside
    // it.
    POINT p{105, 35};
    ClientToScreen(w, &p);
    EXPECT_EQ(screen_at(p.x, p.y), RGB(0, 0, 0));
    RECT client, update;
    GetClientRect(w, &client);
    // The update rectangle is read before anything repaints the window, since painting would empty
    // it.
    ASSERT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(update.bottom, client.bottom);
    // Moving up by 20 uncovers the last 20 rows. The invalid part may begin higher, but not lower.
    EXPECT_LE(update.top, client.bottom - 20);
    RECT cr;
    GetWindowRect(child, &cr);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(cr.top - origin.y, 20);  // the child moved with the pixels
}

TEST_F(Screen, MinimisedWindowsAreIconsWithTheirTitlesBelow) {
    boot();
    HWND w = create_test_window("Notes", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, 300, 200);
    // The icon belongs to the window's class, and it is set before minimising so that the
    // minimised window has it to show.
    SetClassWord(w, GCW_HICON, LoadIcon(0, IDI_EXCLAMATION));
    create_test_window("Other", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, 200, 120);
    ShowWindow(w, SW_MINIMIZE);
    host::update_screen();
    RECT icon;
    GetWindowRect(w, &icon);
    EXPECT_EQ(icon.right - icon.left, 32);
    COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    EXPECT_GT(count_in(icon, RGB(255, 255, 0)), 200);  // the yellow of the icon
    EXPECT_EQ(screen_at(icon.left, icon.top), desktop);  // its round edge shows the desktop
    // The title may be wider than its icon, so the strip reaches 20 pixels past it on both sides:
    // 32 + 40 = 72 columns.
    RECT title{icon.left - 20, icon.bottom, icon.right + 20, icon.bottom + 20};
    EXPECT_GT(count_in(title, GetSysColor(COLOR_WINDOWTEXT)), 10);
    // Restored, the window leaves neither icon nor title behind.
    ShowWindow(w, SW_RESTORE);
    host::update_screen();
    RECT old_place{icon.left - 20, icon.top, icon.right + 20, icon.bottom + 20};
    // Each pixel of the old place has to be desktop again, so a single leftover from icon or title
    // fails the check.
    EXPECT_EQ(count_in(old_place, desktop), (old_place.right - old_place.left) * (old_place.bottom - old_place.top));
    ShowWindow(w, SW_MINIMIZE);
    host::save_screenshot(screenshot_path("icons.png"));
}

// Z order as on Windows: an icon shown without activation lies above the
// active window until a click brings that window in front; when a window
// closes, the window active before it (not the icon above in Z order)
// becomes active again. A window minimised goes below the others.
TEST_F(Screen, AClickBringsTheActiveWindowAboveIconsAndClosingAWindowActivatesThePreviousOne) {
    boot();
    COLORREF blue = RGB(0, 0, 255);
    HWND manager = 0, tool = 0;
    host::start_task("C:\\MANAGER.EXE", [&](HINSTANCE, HINSTANCE) {
        manager = create_test_window("Manager", painting(blue), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 0, 640, 460);
        return run_message_loop();
    });
    host::run_until_idle();
    tool = create_test_window("Tool", nullptr, WS_MINIMIZE | WS_SYSMENU, 0, 0, 0, 0, 0, 0);
    SetClassWord(tool, GCW_HICON, LoadIcon(0, IDI_EXCLAMATION));
    ShowWindow(tool, SW_SHOWNA);
    ASSERT_EQ(GetActiveWindow(), manager);
    host::update_screen();
    RECT icon;
    GetWindowRect(tool, &icon);
    RECT inside{icon.left + 4, icon.top + 4, icon.right - 4, std::min<LONG>(icon.bottom, 460) - 4};
    ASSERT_LT(inside.top, inside.bottom) << "the icon overlaps the manager";
    EXPECT_EQ(count_in(inside, blue), 0) << "the icon shows above the manager";

    click_at(POINT{320, 8});  // the manager's caption
    host::update_screen();
    EXPECT_EQ(GetActiveWindow(), manager);
    EXPECT_EQ(GetWindow(manager, GW_HWNDFIRST), manager);
    EXPECT_EQ(count_in(inside, blue), (inside.right - inside.left) * (inside.bottom - inside.top))
        << "the manager in front covers the icon";
    host::save_screenshot(screenshot_path("z_order.png"));

    // The icon above again, then a window opened and closed.
    SetWindowPos(tool, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND editor = create_test_window("Editor", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 60, 60, 300, 200);
    ASSERT_EQ(GetActiveWindow(), editor);
    DestroyWindow(editor);
    EXPECT_EQ(GetActiveWindow(), manager) << "the window active before the editor, not the icon";

    HWND other = create_test_window("Other", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, 200, 100);
    SetClassWord(other, GCW_HICON, LoadIcon(0, IDI_EXCLAMATION));
    ShowWindow(other, SW_MINIMIZE);
    EXPECT_EQ(GetActiveWindow(), manager);
    HWND last = 0;
    for (HWND h = GetWindow(manager, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT)) last = h;
    EXPECT_EQ(last, other) << "a window minimised goes to the bottom";
    // The test's own windows go before the manager's task ends.
    DestroyWindow(other);
    DestroyWindow(tool);
}

TEST_F(Screen, AScreenshotOfAWindowIsItsRectangle) {
    boot();
    HWND w = create_test_window("Shot", painting(RGB(0, 128, 0)), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 30, 40, 200, 120);
    std::string path = screenshot_path("window.png");
    ASSERT_TRUE(host::save_screenshot(path, w));
    std::vector<std::uint32_t> png;
    int pw = 0, ph = 0;
    ASSERT_TRUE(host::read_png(path, png, pw, ph));
    EXPECT_EQ(pw, 200);
    EXPECT_EQ(ph, 120);
    EXPECT_EQ(png[0], 0u);  // the frame's black corner
    EXPECT_EQ(png[static_cast<size_t>(60 * pw + 100)], 0x008000u);
    EXPECT_FALSE(host::save_screenshot(screenshot_path("none.png"), 0xFFF0));
}

TEST_F(Screen, TheCursorIsTheArrowUntilAnotherIsSet) {
    boot();
    host::CursorImage c;
    ASSERT_TRUE(host::cursor_image(c));
    EXPECT_EQ(c.width, 32);
    EXPECT_EQ(c.hot_x, 0);
    EXPECT_EQ(c.hot_y, 0);
    EXPECT_EQ(c.and_mask[0], 0u);       // the arrow's tip covers the screen
    EXPECT_EQ(c.and_mask[31], 0xFFFFFFu);  // and the rest of its top row shows it
    SetCursor(LoadCursor(0, IDC_IBEAM));
    ASSERT_TRUE(host::cursor_image(c));
    EXPECT_EQ(c.hot_x, 3);
    // ShowCursor keeps a count, and the cursor shows while it is 0 or more. This call takes it to
    // -1; the matching call at the end restores it.
    ShowCursor(FALSE);
    EXPECT_FALSE(host::cursor_image(c));
    ShowCursor(TRUE);
}

// Windows of another task, so that the frame's tracking loop runs there
// while the test feeds the mouse.
class MouseOnFrames : public MachineTest {
protected:
    // The task's body runs inside run_until_idle and stores the handle before it enters its
    // message loop. That is why a reference to the local variable is enough, and why the handle
    // can be returned straight afterwards.
    HWND start(DWORD style, int x, int y, int cx, int cy) {
        HWND made = 0;
        host::start_task("C:\\FRAMES.EXE", [&, style, x, y, cx, cy](HINSTANCE, HINSTANCE) {
            made = create_test_window("Frames", nullptr, style | WS_VISIBLE, 0, 0, x, y, cx, cy);
            return run_message_loop();
        });
        host::run_until_idle();
        return made;
    }
    // A press, two moves and the release; presses come apart in time, so
    // that none makes a double click with the one before.
    void drag(POINT from, POINT to) {
        // The clock moves one tick past the double-click time, so two drags at the same spot
        // remain two single clicks.
        host::advance_clock(GetDoubleClickTime() + 1);
        host::input_mouse_move(from.x, from.y);
        host::input_mouse_button(0, true, from.x, from.y);
        host::input_mouse_move((from.x + to.x) / 2, (from.y + to.y) / 2);
        host::input_mouse_move(to.x, to.y);
        host::input_mouse_button(0, false, to.x, to.y);
        // The task has to get through the whole gesture before the caller reads the window's
        // rectangle.
        host::run_until_idle();
    }
};

TEST_F(MouseOnFrames, TheCaptionMovesTheWindowAndTheThickFrameSizesIt) {
    boot();
    HWND w = start(WS_OVERLAPPEDWINDOW, 100, 100, 200, 150);
    ASSERT_TRUE(w);
    // The pointer travels 60 right and 30 down, so the corner goes from 100,100 to 160,130 and the
    // size stays as it was.
    drag(POINT{200, 110}, POINT{260, 140});
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 160);
    EXPECT_EQ(r.top, 130);
    EXPECT_EQ(r.right - r.left, 200);
    // The bottom-right corner: both edges follow.
    drag(POINT{r.right - 2, r.bottom - 2}, POINT{r.right + 48, r.bottom + 28});
    RECT s;
    GetWindowRect(w, &s);
    EXPECT_EQ(s.left, 160);
    // The drag went from 2 pixels inside the corner to 48 and 28 outside it, which is 50 and 30:
    // 200 becomes 250, and 150 becomes 180.
    EXPECT_EQ(s.right - s.left, 250);
    EXPECT_EQ(s.bottom - s.top, 180);
    // Smaller than the smallest track size it may not get.
    drag(POINT{s.right - 2, s.top + 60}, POINT{s.left - 100, s.top + 60});
    GetWindowRect(w, &r);
    // The right edge was pulled past the left one, which would make the width negative; it stops
    // at the minimum instead.
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
    host::update_screen();
    // No tracking rectangle is left on the screen.
    COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    // The window now starts at row 130, but it first stood at row 100. The 120 rows checked
    // therefore also show that its old place was cleared.
    EXPECT_EQ(count_in(RECT{0, 0, 640, 120}, desktop), 640 * 120);
    host::save_screenshot(screenshot_path("moved.png"));
}

TEST_F(MouseOnFrames, EscapeLeavesTheWindowWhereItWas) {
    boot();
    HWND w = start(WS_OVERLAPPEDWINDOW, 100, 100, 200, 150);
    host::input_mouse_move(200, 110);
    host::input_mouse_button(0, true, 200, 110);
    host::input_mouse_move(300, 300);
    // Escape comes while the button is still down, so it ends the move. The release that follows
    // must not drop the window at 300,300. The drag helper has no room for a key, so the steps are
    // written out.
    host::input_key(VK_ESCAPE, true);
    host::input_key(VK_ESCAPE, false);
    host::input_mouse_button(0, false, 300, 300);
    host::run_until_idle();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
}

TEST_F(MouseOnFrames, TheCaptionButtonsMinimiseAndMaximise) {
    boot();
    HWND w = start(WS_OVERLAPPEDWINDOW, 100, 100, 200, 150);
    RECT r;
    GetWindowRect(w, &r);
    int frame = GetSystemMetrics(SM_CXFRAME), box = GetSystemMetrics(SM_CXSIZE);
    // The rightmost caption box: in from the right edge by the frame and half a box. A drag that
    // ends where it starts is a plain click.
    POINT max_box{r.right - frame - box / 2, r.top + frame + 8};
    drag(max_box, max_box);
    EXPECT_TRUE(IsZoomed(w));
    // Maximising changed the rectangle, so it is read again before the next box is worked out from
    // it, one box width further left.
    GetWindowRect(w, &r);
    POINT min_box{r.right - frame - box - box / 2, r.top + frame + 8};
    // Pressed, then let go elsewhere: nothing happens.
    drag(min_box, POINT{min_box.x - 100, min_box.y + 100});
    EXPECT_FALSE(IsIconic(w));
    drag(min_box, min_box);
    EXPECT_TRUE(IsIconic(w));
}

TEST_F(MouseOnFrames, AnOpenPopupMenuShowsOverTheWindowAndGoesWithoutATrace) {
    boot();
    HWND w = 0;
    host::start_task("C:\\MENUS.EXE", [&](HINSTANCE, HINSTANCE) {
        HMENU bar = CreateMenu(), file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 101, "&Open...");
        AppendMenu(file, MF_STRING | MF_CHECKED, 102, "&Save");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING | MF_GRAYED, 103, "E&xit");
        AppendMenu(bar, MF_POPUP, file, "&File");
        AppendMenu(bar, MF_STRING, 200, "&Help");
        w = create_test_window("Menus", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 60, 60, 360, 240);
        SetMenu(w, bar);
        return run_message_loop();
    });
    host::run_until_idle();
    RECT file_item{};
    ASSERT_TRUE(host::menu_bar_item_screen_rect(w, 0, file_item));
    POINT at{(file_item.left + file_item.right) / 2, (file_item.top + file_item.bottom) / 2};
    drag(at, at);
    auto popups = host::open_menu_popups();
    ASSERT_EQ(popups.size(), 1u);
    host::update_screen();
    host::save_screenshot(screenshot_path("popup_menu.png"));
    RECT popup;
    GetWindowRect(popups[0].window, &popup);
    EXPECT_GE(popup.top, file_item.bottom - 1);
    int area = (popup.right - popup.left) * (popup.bottom - popup.top);
    EXPECT_GT(count_in(popup, GetSysColor(COLOR_MENU)), area / 2);
    EXPECT_GT(count_in(popup, GetSysColor(COLOR_GRAYTEXT)), 5);  // the grayed item
    host::input_key(VK_ESCAPE, true);
    host::input_key(VK_ESCAPE, false);
    host::input_key(VK_ESCAPE, true);
    host::input_key(VK_ESCAPE, false);
    host::run_until_idle();
    EXPECT_TRUE(host::open_menu_popups().empty());
    host::update_screen();
    // Below the popup the window's white client area shows again.
    RECT client;
    GetClientRect(w, &client);
    POINT inside{client.left + 20, client.top + 40};
    ClientToScreen(w, &inside);
    EXPECT_EQ(screen_at(inside.x, inside.y), GetSysColor(COLOR_WINDOW));
}

}  // namespace
}  // namespace vtl::test
