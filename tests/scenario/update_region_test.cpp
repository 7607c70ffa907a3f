// Update regions: a window uncovered in two places repaints those two
// places only, and the region functions see the parts apart.
#include "harness/screen_probe.h"
#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using UpdateRegions = MachineTest;

// Posted to the window under test, so that the popups are hidden from inside its own procedure,
// and the update region can be read there before a WM_PAINT takes it.
constexpr UINT kUncover = WM_USER + 1;

// Counts the pixels of one colour on the screen over the window's client area. It reads the screen
// and not the window's DC, so whatever covers the window is counted as it looks.
int pixels_of(HWND w, COLORREF colour) {
    RECT c;
    GetClientRect(w, &c);
    POINT o{0, 0};
    ClientToScreen(w, &o);
    int n = 0;
    for (int y = 0; y < c.bottom; ++y)
        for (int x = 0; x < c.right; ++x)
            if (screen_at(o.x + x, o.y + y) == colour) ++n;
    return n;
}

TEST_F(UpdateRegions, AWindowUncoveredAtTwoCornersRepaintsJustThoseCorners) {
    boot();
    HWND w = 0, top_left = 0, bottom_right = 0;
    // The window procedure holds this by reference: the test changes the colour between two
    // paints, and the new colour then marks what the second paint wrote.
    COLORREF paint_with = RGB(255, 255, 255);
    RECT painted{};
    int region_kind = -1;
    host::start_task("C:\\UNCOVER.EXE", [&](HINSTANCE, HINSTANCE) {
        w = create_test_window("Under", [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Claims that the background is erased, so that nothing but the fill in WM_PAINT gives
            // the window its colour.
            if (msg == WM_ERASEBKGND) return 1;
            if (msg == WM_PAINT) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(h, &ps);
                painted = ps.rcPaint;
                RECT all;
                GetClientRect(h, &all);
                HBRUSH b = CreateSolidBrush(paint_with);
                // The fill covers the whole client area on purpose. Only the clipping of the DC
                // from BeginPaint can hold it to the uncovered corners, and that is what the test
                // measures.
                FillRect(dc, &all, b);
                DeleteObject(b);
                EndPaint(h, &ps);
                return 0;
            }
            if (msg == kUncover) {
                ShowWindow(top_left, SW_HIDE);
                ShowWindow(bottom_right, SW_HIDE);
                // GetUpdateRgn needs an existing region to write its answer into, so an empty one
                // is made first.
                HRGN r = CreateRectRgn(0, 0, 0, 0);
                region_kind = GetUpdateRgn(h, r, FALSE);
                DeleteObject(r);
                return 0;
            }
            return {};
        }, WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, 300, 200);
        // Both popups are owned by the window and so stay above it. In screen coordinates A covers
        // 20..80 by 20..70 and B covers 300..380 by 200..270, over a window at 40..340 by 40..240.
        top_left = create_test_window("A", nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE, w, 0, 20, 20, 60, 50);
        bottom_right = create_test_window("B", nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE, w, 0, 300, 200, 80, 70);
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_EQ(pixels_of(w, RGB(255, 0, 0)), 0);

    paint_with = RGB(255, 0, 0);
    host::post(w, kUncover, 0, 0);
    host::run_until_idle();
    EXPECT_EQ(region_kind, COMPLEXREGION) << "two parts apart make a complex region";
    // A overlaps the window by 40..80 and 40..70, which is 40 x 30, and B by 300..340 and
    // 200..240, which is 40 x 40: 2,800 red pixels in all.
    EXPECT_EQ(pixels_of(w, RGB(255, 0, 0)), 40 * 30 + 40 * 40) << "the paint wrote only where the popups were";
    EXPECT_EQ(painted.left, 0);
    EXPECT_EQ(painted.top, 0);
    EXPECT_EQ(painted.right, 300) << "rcPaint is the bounding rectangle";
    EXPECT_EQ(painted.bottom, 200);
    host::save_screenshot(screenshot_path("update_region_corners.png"));
}

TEST_F(UpdateRegions, ValidatingPartOfTheRegionKeepsTheRest) {
    boot();
    HWND w = 0;
    std::vector<RECT> paints;
    host::start_task("C:\\VALID.EXE", [&](HINSTANCE, HINSTANCE) {
        w = create_test_window("Valid", [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_PAINT) {
                PAINTSTRUCT ps;
                // BeginPaint validates the update region even though nothing is drawn; without it
                // WM_PAINT would keep coming and the machine would not become idle.
                BeginPaint(h, &ps);
                paints.push_back(ps.rcPaint);
                EndPaint(h, &ps);
                return 0;
            }
            return {};
        }, WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 200, 100);
        return run_message_loop();
    });
    host::run_until_idle();
    // Forgets the paint from the window's creation, so that only paints caused by the calls below
    // are counted.
    paints.clear();

    RECT left{0, 0, 50, 50}, right{150, 0, 200, 50};
    // The two squares add up in one update region. The machine is not run until the end of the
    // test, so the region can be examined step by step before a paint empties it.
    InvalidateRect(w, &left, FALSE);
    InvalidateRect(w, &right, FALSE);
    ValidateRect(w, &left);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(update.left, 150) << "what is left is the right part alone";
    HRGN part = CreateRectRgn(150, 0, 200, 50);
    ValidateRgn(w, part);
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE)) << "validating the last part empties the region";
    InvalidateRgn(w, part, FALSE);
    // The window keeps an update region of its own, so the handle passed in still belongs to the
    // test and can go before the paint happens.
    DeleteObject(part);
    host::run_until_idle();
    // One paint whose rectangle starts at 150 shows that the left square, validated earlier, did
    // not come back.
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].left, 150);
    EXPECT_EQ(paints[0].right, 200);
}

}  // namespace
}  // namespace vtl::test
