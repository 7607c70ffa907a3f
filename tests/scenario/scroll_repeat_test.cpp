// Presses held down repeat on the machine's clock: a window's scroll arrow,
// a scroll bar control's arrow (only while the pointer stays on it), and a
// list box dragged below its last line.
#include "scenario/dialogs_fixture.h"
#include "user/scroll_bars.h"

namespace vtl::test {
namespace {

using ScrollRepeat = DialogTest;

using platform::kScrollRepeatFirst;
using platform::kScrollRepeatNext;

// The handler logs the code of every WM_VSCROLL, and advance_clock moves the machine's time by
// exact amounts, so the size of codes tells how many repeats fell due. One handler serves the
// window's own bar first and the child control second.
TEST_F(ScrollRepeat, AHeldArrowScrollsAgainAfterALongerFirstDelay) {
    boot();
    std::vector<WPARAM> codes;
    HWND w = 0, bar = 0;
    host::start_task("C:\\REPEAT.EXE", [&](HINSTANCE, HINSTANCE) {
        w = create_test_window("Repeat", [&](HWND h, UINT msg, WPARAM code, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg != WM_VSCROLL) return {};
            codes.push_back(code);
            // The high word of lParam carries the control's handle and is zero for a bar that
            // belongs to the window itself. It decides both the kind of bar and the window whose
            // position is moved.
            HWND from = static_cast<HWND>(HIWORD(lParam));
            int which = from ? SB_CTL : SB_VERT;
            HWND target = from ? from : h;
            // A scroll bar's position stays put until the program sets it, so it counts the
            // SB_LINEDOWN codes handled; SB_ENDSCROLL is logged but moves nothing.
            if (code == SB_LINEDOWN) SetScrollPos(target, which, GetScrollPos(target, which) + 1, TRUE);
            return 0;
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 20, 300, 200);
        bar = CreateWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 17, 120, w, static_cast<HMENU>(5), 0,
                           nullptr);
        return run_message_loop();
    });
    host::run_until_idle();
    SetScrollRange(w, SB_VERT, 0, 100, TRUE);
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    host::run_until_idle();

    RECT client;
    GetClientRect(w, &client);
    // The window's own bar lies outside the client area: half a bar's width past client.right is
    // its middle, and 3 pixels above the client's bottom is on the down arrow.
    POINT arrow{client.right + GetSystemMetrics(SM_CXVSCROLL) / 2, client.bottom - 3};
    ClientToScreen(w, &arrow);
    mouse_down(arrow);
    EXPECT_EQ(codes.size(), 1u) << "the press scrolls once at once";
    host::advance_clock(kScrollRepeatFirst - 1);
    EXPECT_EQ(codes.size(), 1u) << "nothing more before the first delay";
    host::advance_clock(1);
    EXPECT_EQ(codes.size(), 2u);
    // The press and the first delay gave 2 codes; four repeat delays add 4 and make 6.
    host::advance_clock(kScrollRepeatNext * 4);
    EXPECT_EQ(codes.size(), 6u) << "then one line each repeat delay";
    mouse_up(arrow);
    host::advance_clock(kScrollRepeatFirst * 2);
    ASSERT_EQ(codes.size(), 7u) << "letting go ends the repeat";
    EXPECT_EQ(codes.back(), static_cast<WPARAM>(SB_ENDSCROLL));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), SB_LINEDOWN), 6);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 6);

    // The control repeats too, and pauses while the pointer is off the arrow.
    codes.clear();
    RECT br;
    GetWindowRect(bar, &br);
    POINT down_arrow{(br.left + br.right) / 2, br.bottom - 3};
    mouse_down(down_arrow);
    // One code for the press, one after the first delay and one after the next delay make 3.
    host::advance_clock(kScrollRepeatFirst + kScrollRepeatNext);
    EXPECT_EQ(codes.size(), 3u);
    move_mouse(POINT{br.right + 30, br.bottom - 3});
    host::advance_clock(kScrollRepeatNext * 5);
    EXPECT_EQ(codes.size(), 3u) << "off the arrow it waits";
    move_mouse(down_arrow);
    // Two short delays take the count from 3 to 5, so coming back does not start the first delay
    // again.
    host::advance_clock(kScrollRepeatNext * 2);
    EXPECT_EQ(codes.size(), 5u) << "back on it, it goes on";
    mouse_up(down_arrow);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
}

TEST_F(ScrollRepeat, AListDraggedBelowItsEndGoesOnScrolling) {
    boot();
    DialogBuilder d("List", 200, 120);
    d.list(10, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 5, 5, 120, 60);
    int result = 0;
    start_dialog_task(d, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<BOOL> { return {}; }, &result);
    host::run_until_idle();
    HWND list = GetDlgItem(active_dialog(), 10);
    ASSERT_TRUE(list);
    for (int i = 0; i < 40; ++i) {
        std::string item = "Item " + std::to_string(i);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    host::run_until_idle();
    RECT r;
    GetWindowRect(list, &r);
    mouse_down(POINT{r.left + 10, r.top + 4});
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    POINT below{r.left + 10, r.bottom + 10};
    move_mouse(below);
    // The move itself may already select and scroll, so the baselines are read after it; the
    // checks then do not depend on how many rows fit.
    LRESULT after_move = SendMessage(list, LB_GETCURSEL, 0, 0);
    LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    // The first delay gives one step and the four that follow give four, hence the 5 added below.
    host::advance_clock(kScrollRepeatFirst + kScrollRepeatNext * 4);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), after_move + 5) << "one item more each step, pointer held still";
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), top + 5);
    mouse_up(below);
    host::advance_clock(kScrollRepeatFirst * 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), after_move + 5) << "and stops with the button";
}

}  // namespace
}  // namespace vtl::test
