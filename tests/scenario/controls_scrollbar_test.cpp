// Scroll bars of windows and scroll bar controls: range and position, the
// bar hidden by an empty range, and clicks reported as WM_VSCROLL.
#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using ScrollBars = MachineTest;

// Holds one scroll message as the test window got it: lParam is split into its low word, the
// position, and its high word, the handle of the bar.
struct Scroll {
    UINT msg;
    WPARAM code;
    WORD pos;
    HWND control;
};

TEST_F(ScrollBars, AWindowsBarShowsForARangeAndReportsClicksOnItsArrows) {
    boot();
    std::vector<Scroll> got;
    HWND w = 0, bar = 0;
    host::start_task("C:\\SCROLL.EXE", [&](HINSTANCE, HINSTANCE) {
        w = create_test_window("Scroll", [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_VSCROLL || msg == WM_HSCROLL) got.push_back({msg, wParam, LOWORD(lParam), HIWORD(lParam)});
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 20, 300, 200);
        bar = CreateWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 17, 100, w, static_cast<HMENU>(5), 0,
                           nullptr);
        return run_message_loop();
    });
    host::run_until_idle();
    RECT before;
    GetClientRect(w, &before);
    // The client area was measured before this call, so the lost width can be compared with the
    // width of one vertical bar.
    SetScrollRange(w, SB_VERT, 0, 10, TRUE);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    RECT with_bar;
    GetClientRect(w, &with_bar);
    EXPECT_EQ(with_bar.right, before.right - GetSystemMetrics(SM_CXVSCROLL));
    // SetScrollPos returns the previous position, hence 0. The 25 asked for lies past the range 0
    // to 10, so 10 is what gets stored.
    EXPECT_EQ(SetScrollPos(w, SB_VERT, 25, TRUE), 0);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 10) << "the position stays in the range";
    int lo = -1, hi = -1;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 10);

    RECT client;
    GetClientRect(w, &client);
    // The client area now ends where the bar begins. Half a bar width right of it and 3 pixels
    // above its bottom is inside the down arrow, so the rectangle must be read after the bar
    // appears.
    POINT bottom_arrow{client.right + GetSystemMetrics(SM_CXVSCROLL) / 2, client.bottom - 3};
    ClientToScreen(w, &bottom_arrow);
    click_at(bottom_arrow);
    // One click gives two messages: the line step, then SB_ENDSCROLL when the button is released.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].code, static_cast<WPARAM>(SB_LINEDOWN));
    EXPECT_EQ(got[1].code, static_cast<WPARAM>(SB_ENDSCROLL));
    EXPECT_EQ(got[0].control, 0) << "a window's own bar names no control";

    SetScrollRange(w, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL) << "an empty range hides the bar";

    // A scroll bar control reports to its parent with its own handle.
    got.clear();
    // Position 2 in the range 0 to 4 leaves room for a step up, so a position still at 2 after the
    // click shows that the control did not move itself.
    SetScrollRange(bar, SB_CTL, 0, 4, FALSE);
    SetScrollPos(bar, SB_CTL, 2, FALSE);
    RECT br;
    GetWindowRect(bar, &br);
    // GetWindowRect already gives screen coordinates, so this point needs no ClientToScreen. Three
    // pixels below the top edge is inside the up arrow.
    click_at(POINT{(br.left + br.right) / 2, br.top + 3});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].code, static_cast<WPARAM>(SB_LINEUP));
    EXPECT_EQ(got[0].pos, 2);
    EXPECT_EQ(got[0].control, bar);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 2) << "the parent moves the bar, not the bar itself";
}

}  // namespace
}  // namespace vtl::test
