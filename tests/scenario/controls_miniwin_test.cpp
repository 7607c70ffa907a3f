// Mini windows: the thin caption in the small font, the menu box, hit
// tests and colours, the box's menu and its double press, and moving and
// sizing through the system or the library's tracking loop.
#include "scenario/controls_fixture.h"

namespace vtl::test {
namespace {

constexpr DWORD kFloating = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;  // 0x80CC0000

// Fixture for the mini window tests. It boots the host for each test, creates windows of a known
// size, and asks the library where their parts lie. The rectangles it returns are in screen
// coordinates, so they can be compared with GetWindowRect and used directly as mouse positions.
class MiniWindows : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        boot_host();
    }
    // Creates a visible window at (100, 100), 200 wide and 80 high, then discards the recorded
    // events. A second call inside one test therefore also drops what the first window caused, and
    // later counts start again from zero.
    HWND floating(WORD flags, DWORD style = kFloating) {
        HWND w = make_mini(style | WS_VISIBLE, flags, 100, 100, 200, 80, main());
        clear_events();
        return w;
    }
    static RECT rect_of(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    }
    // The caption is the strip right of the menu box, without the box itself. The library function
    // is fetched by name and called with its declared type.
    RECT caption(HWND w) {
        RECT r;
        ctl<decltype(&MINIWIN_GETCAPTIONRECT)>("MINIWIN_GETCAPTIONRECT")(w, &r);
        return r;
    }
    RECT box(HWND w) {
        RECT r;
        ctl<decltype(&MINIWIN_GETMENURECT)>("MINIWIN_GETMENURECT")(w, &r);
        return r;
    }
    // Integer halves: a box from 10 to 21 gives 15, which is inside. The right and bottom edges
    // are exclusive, so an edge itself would not do as a point to press.
    static POINT mid(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    bool tracking() { return ctl<decltype(&TRACK_ISTRACKING)>("TRACK_ISTRACKING")() != 0; }
    // The sizes the window was asked about through the track message.
    std::vector<TbHostEvent> track_messages() const { return events(state().track_message); }
};

TEST_F(MiniWindows, TheCaptionIsOneSmallFontLineWithASquareBoxAtItsLeft) {
    HWND w = floating(0);
    HDC screen = GetDC(0);
    // The negative height asks for 9 pixels of character height rather than cell height. The
    // expected caption height is measured from this font instead of being written down as a
    // number.
    HFONT font = CreateFont(-9, 0, 0, 0, 400, 0, 0, 0, 1, 2, 0, 2, 0, "Small Fonts");
    HGDIOBJ old = SelectObject(screen, font);
    SIZE letter{};
    GetTextExtentPoint(screen, "W", 1, &letter);
    // The old font goes back first, because a font must not be deleted while a device context
    // still has it selected.
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(0, screen);
    // The caption is one pixel lower than a line of the font.
    const int h = letter.cy - 1;
    RECT c = caption(w), b = box(w), outer = rect_of(w), client;
    GetClientRect(w, &client);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(c.bottom - c.top, h);
    EXPECT_EQ(b.right - b.left, b.bottom - b.top) << "the box is square";
    EXPECT_EQ(b.left, outer.left + frame);
    EXPECT_EQ(c.left, b.right);
    EXPECT_EQ(c.right, outer.right - frame);
    POINT client_origin{0, 0};
    ClientToScreen(w, &client_origin);
    EXPECT_EQ(client_origin.y, c.bottom) << "the client area starts below the caption";
    RECT want{0, 0, 150, 40};
    // Turns a wanted client rectangle into a window rectangle. What it adds to 150 by 40 must
    // equal the difference between the real window's outer and client sizes, so the calculation
    // and the actual frame cannot drift apart.
    ctl<decltype(&MINIWIN_CALCWINDOWRECT)>("MINIWIN_CALCWINDOWRECT")(w, &want);
    EXPECT_EQ(want.right - 150, (outer.right - outer.left) - client.right);
    EXPECT_EQ(want.bottom - 40, (outer.bottom - outer.top) - client.bottom);

    // WM_NCHITTEST takes the point in screen coordinates packed into lParam, which is why the
    // points below come from screen rectangles.
    auto hit = [&](POINT p) { return host::send(w, WM_NCHITTEST, 0, MAKELONG(p.x, p.y)); };
    EXPECT_EQ(hit(mid(b)), HTSYSMENU);
    EXPECT_EQ(hit(mid(c)), HTCAPTION);
    EXPECT_EQ(hit(POINT{outer.left + 1, (outer.top + outer.bottom) / 2}), HTLEFT);
    // Right and bottom are exclusive, so one less is the last pixel that still belongs to the
    // window.
    EXPECT_EQ(hit(POINT{outer.right - 1, outer.bottom - 1}), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(POINT{client_origin.x + 10, client_origin.y + 10}), HTCLIENT);

    // Without a menu box the caption starts at the window's left edge.
    HWND plain = floating(0, WS_POPUP | WS_CAPTION | WS_THICKFRAME);
    RECT pb = box(plain);
    EXPECT_TRUE(IsRectEmpty(&pb));
    // With a box the caption starts after the sizing frame and the box; here even the frame's
    // width is not added.
    EXPECT_EQ(caption(plain).left, rect_of(plain).left);
    host::update_screen();
    host::save_screenshot(screenshot_path("miniwin_caption.png"));
}

TEST_F(MiniWindows, TheCaptionShowsWhetherTheWindowIsActive) {
    HWND w = floating(0);
    // Placed at y 250, below the first window, which ends at 180, so neither covers the other when
    // pixels are read.
    HWND always = make_mini(kFloating | WS_VISIBLE, MWF_ALWAYSACTIVE, 100, 250, 200, 80, main());
    // Reads 2 pixels into the caption and 1 down. The column at the caption's left edge holds the
    // black line that ends the box and would give the wrong colour.
    auto colour_of = [&](HWND m) {
        RECT c = caption(m);
        return screen_at(c.left + 2, c.top + 1);
    };
    run([&] { SetActiveWindow(w); });
    EXPECT_EQ(colour_of(w), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(colour_of(always), GetSysColor(COLOR_ACTIVECAPTION));
    // Activating the host's window turns only the ordinary caption inactive; the one with
    // MWF_ALWAYSACTIVE must keep its colour.
    run([&] { SetActiveWindow(main()); });
    EXPECT_EQ(colour_of(w), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(colour_of(always), GetSysColor(COLOR_ACTIVECAPTION));
    // The box is grey with a black line at its right, and the caption ends
    // in a black line.
    RECT b = box(w), c = caption(w);
    EXPECT_EQ(screen_at(b.left, b.top), RGB(192, 192, 192));
    // The box's right edge is exclusive, so this pixel is the caption's first column.
    EXPECT_EQ(screen_at(b.right, b.top + 2), RGB(0, 0, 0));
    EXPECT_EQ(screen_at(c.left + 5, c.bottom - 1), RGB(0, 0, 0));
}

TEST_F(MiniWindows, AWindowThatTakesNoActivationLeavesTheDialogActiveWhenClicked) {
    auto dialog_proc = reinterpret_cast<DLGPROC>(GetProcAddress(GetModuleHandle("TBHOST"), "TBHOST_DIALOGPROC"));
    HWND dialog = 0;
    run([&] { dialog = CreateDialog(instance(), "HOSTDLG", main(), dialog_proc); });
    ASSERT_TRUE(dialog);
    // The dialog is passed as the parent here, and the window lies at (400, 300).
    HWND w = make_mini(kFloating | WS_VISIBLE, MWF_NOACTIVATE, 400, 300, 200, 80, dialog);
    run([&] { SetActiveWindow(dialog); });
    ASSERT_EQ(GetActiveWindow(), dialog);
    POINT inside{0, 0};
    ClientToScreen(w, &inside);
    // Once in the client area and once on the caption, since a press in either place could bring
    // an activation with it.
    click_at(POINT{inside.x + 20, inside.y + 20});
    EXPECT_EQ(GetActiveWindow(), dialog);
    click_at(mid(caption(w)));
    EXPECT_EQ(GetActiveWindow(), dialog);
}

TEST_F(MiniWindows, TheBoxOpensTheMenuBelowItAndADoublePressClosesTheWindow) {
    HWND w = floating(MWF_FASTTRACK);
    RECT b = box(w);
    mouse_down(mid(b));
    ASSERT_TRUE(menu_is_open());
    // The owner learns of the opened menu through one WM_SYSCOMMAND, which carries the box's
    // rectangle so that the menu can be placed against it.
    auto opened = events(WM_SYSCOMMAND);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].wParam, 0x0010);
    EXPECT_TRUE(EqualRect(&opened[0].rect, &b));
    mouse_up(mid(b));
    // The menu has to be gone before the next press, or that press would go to the menu and not to
    // the box.
    press_key(VK_ESCAPE);
    ASSERT_FALSE(menu_is_open());
    // A second press at once closes the window.
    mouse_down(mid(b));
    mouse_up(mid(b));
    // The test did not advance the clock between the two presses, so the second fell within the
    // double-click time and sent exactly one WM_CLOSE.
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(events(WM_CLOSE).size(), 1u);

    // After a pause the box opens the menu again.
    HWND again = floating(0);
    b = box(again);
    mouse_down(mid(b));
    mouse_up(mid(b));
    press_key(VK_ESCAPE);
    // One millisecond past the double-click time, so the next press counts as a first one and
    // opens the menu instead of closing the window.
    host::advance_clock(GetDoubleClickTime() + 1);
    mouse_down(mid(b));
    EXPECT_TRUE(menu_is_open());
    mouse_up(mid(b));
    press_key(VK_ESCAPE);
    EXPECT_TRUE(IsWindow(again));
    // Both belong to the second window, one for each time its menu opened; floating() had cleared
    // the earlier ones.
    EXPECT_EQ(events(WM_SYSCOMMAND).size(), 2u);
}

TEST_F(MiniWindows, ACaptionDragIsTheSystemsMoveUnlessTheWindowTracksFast) {
    HWND slow = floating(0);
    RECT start = rect_of(slow);
    POINT from = mid(caption(slow));
    drag(from, POINT{from.x + 40, from.y + 30});
    RECT moved = rect_of(slow);
    EXPECT_EQ(moved.left, start.left + 40);
    EXPECT_EQ(moved.top, start.top + 30);
    // The system's own move does not go through the library's track message.
    EXPECT_TRUE(track_messages().empty());

    HWND fast = floating(MWF_FASTTRACK);
    start = rect_of(fast);
    from = mid(caption(fast));
    mouse_down(from);
    // The button stays down here, so the test can look at the tracking loop while it is still
    // running.
    move_mouse(POINT{from.x + 25, from.y + 15});
    EXPECT_TRUE(tracking());
    EXPECT_EQ(rect_of(fast).left, start.left + 25) << "moved live";
    mouse_up(POINT{from.x + 25, from.y + 15});
    EXPECT_FALSE(tracking());
    // The loop holds the mouse while it tracks and must give it back at the end, or later clicks
    // would still go to this window.
    EXPECT_EQ(GetCapture(), 0);
    moved = rect_of(fast);
    EXPECT_EQ(moved.left, start.left + 25);
    EXPECT_EQ(moved.top, start.top + 15);
    // An unchanged width shows that the drag moved the window and did not size it.
    EXPECT_EQ(moved.right - moved.left, start.right - start.left);
}

TEST_F(MiniWindows, EscapePutsALiveMoveBackAndLeavesAnOutlinedSizeUnchanged) {
    HWND fast = floating(MWF_FASTTRACK);
    RECT start = rect_of(fast);
    POINT from = mid(caption(fast));
    mouse_down(from);
    move_mouse(POINT{from.x + 30, from.y + 20});
    // Proves that the window really moved first; otherwise the comparison after Escape would pass
    // without anything having been put back.
    ASSERT_EQ(rect_of(fast).left, start.left + 30);
    press_key(VK_ESCAPE);
    EXPECT_FALSE(tracking());
    RECT now = rect_of(fast);
    EXPECT_TRUE(EqualRect(&now, &start));
    // Escape ended the track with the button still held. Letting it go here starts the next part
    // with the mouse up.
    mouse_up(POINT{from.x + 30, from.y + 20});

    HWND outlined = floating(MWF_TRACKEDGES);
    start = rect_of(outlined);
    // The last column of the window at half its height, which lies on the right sizing frame.
    POINT edge{start.right - 1, (start.top + start.bottom) / 2};
    mouse_down(edge);
    move_mouse(POINT{edge.x + 30, edge.y});
    EXPECT_TRUE(tracking());
    now = rect_of(outlined);
    EXPECT_TRUE(EqualRect(&now, &start)) << "only the outline moves";
    host::update_screen();
    host::save_screenshot(screenshot_path("miniwin_outline.png"));
    press_key(VK_ESCAPE);
    mouse_up(POINT{edge.x + 30, edge.y});
    now = rect_of(outlined);
    EXPECT_TRUE(EqualRect(&now, &start));
}

TEST_F(MiniWindows, EdgesSizeWithAnOutlineOrLiveAndTheWindowMayAdjustTheSize) {
    HWND outlined = floating(MWF_TRACKEDGES);
    RECT start = rect_of(outlined);
    POINT edge{start.right - 1, (start.top + start.bottom) / 2};
    // The window spans 100 to 300, so its right edge should land on 337 and its width become 237.
    drag(edge, POINT{edge.x + 37, edge.y});
    RECT now = rect_of(outlined);
    EXPECT_EQ(now.right, start.right + 37);
    EXPECT_EQ(now.left, start.left);
    auto asked = track_messages();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().wParam, TRACK_RIGHT);
    // The rectangle in the message is compared with a width, not a screen position: 200 + 37 =
    // 237.
    EXPECT_EQ(asked.back().rect.right, start.right - start.left + 37);

    // Live, from the left edge, snapped to multiples of 25 by the window:
    // the right edge stays.
    state().settings.snap_cx = 25;
    HWND live = floating(MWF_FASTTRACK | MWF_TRACKEDGES);
    start = rect_of(live);
    edge = POINT{start.left, (start.top + start.bottom) / 2};
    mouse_down(edge);
    // The left edge moves out by 33, so the window is asked about a width of 233. It answers with
    // 225, which is 9 times 25, and the left edge ends at 300 - 225 = 75 rather than under the
    // pointer.
    move_mouse(POINT{edge.x - 33, edge.y});
    now = rect_of(live);
    EXPECT_EQ(now.right, start.right);
    EXPECT_EQ(now.right - now.left, 225) << "233 snapped down by the window";
    mouse_up(POINT{edge.x - 33, edge.y});
    // A live track adds TRACK_LIVE to the edge, while the outlined one above sent the edge alone.
    EXPECT_EQ(track_messages().back().wParam, TRACK_LEFT | TRACK_LIVE);
    now = rect_of(live);
    EXPECT_EQ(now.right, start.right);
    EXPECT_EQ(now.left, start.right - 225);
}

TEST_F(MiniWindows, SizingKeepsTheFarEdgeAndTheSmallestSizeIsSeventyByOneCaption) {
    HWND w = floating(MWF_TRACKEDGES);
    RECT start = rect_of(w);
    // From the top-left corner far down and right: clamped to the smallest size.
    POINT corner{start.left, start.top};
    // The pointer ends beyond the opposite corner, where the plain arithmetic gives a negative
    // size: 200 - 300 = -100. The limit must hold the size at 70, with the left edge at 300 - 70 =
    // 230.
    drag(corner, POINT{start.right + 100, start.bottom + 100});
    RECT now = rect_of(w);
    EXPECT_EQ(now.right - now.left, 70);
    EXPECT_EQ(now.bottom - now.top, GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(now.right, start.right);
    EXPECT_EQ(now.bottom, start.bottom);

    // A window that sets only its largest width keeps the other defaults.
    state().settings.max_track.x = 150;
    HWND limited = floating(MWF_TRACKEDGES);
    start = rect_of(limited);
    POINT bottom_right{start.right - 1, start.bottom - 1};
    // The width would be 200 + 200 = 400 and is cut to 150, while the height follows the pointer
    // to 80 + 50 = 130.
    drag(bottom_right, POINT{bottom_right.x + 200, bottom_right.y + 50});
    now = rect_of(limited);
    EXPECT_EQ(now.right - now.left, 150);
    EXPECT_EQ(now.bottom - now.top, start.bottom - start.top + 50);
}

TEST_F(MiniWindows, ATrackEndsWhenItsWindowIsDestroyedOrTheTaskIsToldToQuit) {
    state().settings.destroy_on_track = true;
    HWND w = floating(MWF_FASTTRACK | MWF_TRACKEDGES);
    RECT start = rect_of(w);
    POINT edge{start.right - 1, (start.top + start.bottom) / 2};
    mouse_down(edge);
    // The window is destroyed while it handles the track message, so by the time this returns the
    // tracking loop has to have noticed and let the mouse go.
    move_mouse(POINT{edge.x + 20, edge.y});
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(tracking());
    EXPECT_EQ(GetCapture(), 0);
    mouse_up(POINT{edge.x + 20, edge.y});

    state().settings.destroy_on_track = false;
    state().settings.quit_on_track = true;
    HWND q = floating(MWF_TRACKEDGES);
    start = rect_of(q);
    edge = POINT{start.right - 1, (start.top + start.bottom) / 2};
    // Taken before the drag, because the window may no longer exist to be asked once the task has
    // quit.
    HTASK task = GetWindowTask(main());
    mouse_down(edge);
    move_mouse(POINT{edge.x + 20, edge.y});
    EXPECT_FALSE(host::task_alive(task)) << "the host's own loop saw the quit";
    // The exit code shows that the quit seen during tracking was passed on to the host's message
    // loop and not swallowed.
    EXPECT_EQ(host::task_exit_code(task), 5);
    EXPECT_EQ(GetCapture(), 0);
    mouse_up(POINT{edge.x + 20, edge.y});
}

}  // namespace
}  // namespace vtl::test
