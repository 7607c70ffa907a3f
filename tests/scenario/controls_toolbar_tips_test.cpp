// Tooltips on the virtual clock: half a second of rest on a button shows
// its tip, the owner's text when it gives one; the tip follows the pointer
// to the next button and goes when the pointer leaves the toolbar.
#include "scenario/controls_fixture.h"

namespace vtl::test {
namespace {

const TOOLBARBUTTON kTable[] = {
    {1, 0, ""},
    {2, 0, "Second button"},
    {3, 0, "Cleared by the owner"},
    {4, 0, "First line\nSecond line\nThird line"},
    {0, 0, nullptr},
};

class ToolbarTips : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        boot_host();
        state().settings.tips[0] = TbHostTip{1, "Owner's text"};
        state().settings.tips[1] = TbHostTip{3, nullptr};
        state().settings.tip_count = 2;
        toolbar_ = make_toolbar(main(), kTable, WS_CHILD | WS_VISIBLE, 10, 10, 300, 30);
        ASSERT_TRUE(toolbar_);
        ctl<decltype(&TOOLBAR_ENABLETOOLTIPS)>("TOOLBAR_ENABLETOOLTIPS")(toolbar_, TRUE);
        clear_events();
    }
    static HWND tip() { return FindWindow("VTL_HelpPopupClass", nullptr); }
    std::vector<WORD> tips_wanted() const {
        std::vector<WORD> ids;
        for (const auto& [id, code] : notifications())
            if (code == TBN_TIPWANTED) ids.push_back(id);
        return ids;
    }
    HWND toolbar_ = 0;
};

TEST_F(ToolbarTips, RestingOnAButtonShowsTheOwnersTextAtThePointer) {
    POINT on = button_centre(toolbar_, 1);
    move_mouse(on);
    host::advance_clock(499);
    EXPECT_FALSE(tip());
    EXPECT_TRUE(tips_wanted().empty());
    host::advance_clock(1);
    EXPECT_EQ(tips_wanted(), std::vector<WORD>{1});
    HWND popup = tip();
    ASSERT_TRUE(popup);
    EXPECT_EQ(window_text(popup), "Owner's text");
    DWORD style = static_cast<DWORD>(GetWindowLong(popup, GWL_STYLE));
    EXPECT_EQ(style & (WS_POPUP | WS_DISABLED | WS_BORDER), static_cast<DWORD>(WS_POPUP | WS_DISABLED | WS_BORDER));
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_NE(GetActiveWindow(), popup);
    EXPECT_EQ(GetActiveWindow(), main());
    RECT r;
    GetWindowRect(popup, &r);
    EXPECT_EQ(r.left, on.x);
    EXPECT_EQ(r.top, on.y + GetSystemMetrics(SM_CYCURSOR) / 2);
    // Text width + 6 by text height + 4, in the dialog font.
    HDC screen = GetDC(0);
    HGDIOBJ old = SelectObject(screen, GetStockObject(ANSI_VAR_FONT));
    SIZE text{};
    GetTextExtentPoint(screen, "Owner's text", 12, &text);
    SelectObject(screen, old);
    ReleaseDC(0, screen);
    EXPECT_EQ(r.right - r.left, text.cx + 6);
    EXPECT_EQ(r.bottom - r.top, text.cy + 4);
    EXPECT_EQ(screen_at(r.left + 2, r.top + 2), RGB(255, 255, 225));
    host::update_screen();
    host::save_screenshot(screenshot_path("toolbar_tip.png"));
}

TEST_F(ToolbarTips, TheTipFollowsToTheNextButtonAtTheNextTickAndGoesWhenThePointerLeaves) {
    move_mouse(button_centre(toolbar_, 1));
    host::advance_clock(500);
    ASSERT_TRUE(tip());
    move_mouse(button_centre(toolbar_, 2));
    host::advance_clock(50);
    ASSERT_TRUE(tip());
    EXPECT_EQ(window_text(tip()), "Second button");
    // A tip the owner cleared shows nothing, but the owner was asked.
    move_mouse(button_centre(toolbar_, 3));
    host::advance_clock(50);
    EXPECT_FALSE(tip());
    EXPECT_EQ(tips_wanted(), (std::vector<WORD>{1, 2, 3}));
    move_mouse(button_centre(toolbar_, 2));
    host::advance_clock(50);
    ASSERT_TRUE(tip());
    RECT r;
    GetWindowRect(toolbar_, &r);
    move_mouse(POINT{r.left + 150, r.bottom + 50});
    host::advance_clock(50);
    EXPECT_FALSE(tip());
    // Out of tooltip mode: coming back waits half a second again.
    move_mouse(button_centre(toolbar_, 2));
    host::advance_clock(100);
    EXPECT_FALSE(tip());
    host::advance_clock(400);
    EXPECT_TRUE(tip());
    // A click ends tooltip mode and hides the tip.
    click_at(button_centre(toolbar_, 2));
    EXPECT_FALSE(tip());
}

TEST_F(ToolbarTips, AnInactiveToolbarOrOneWithoutTooltipsShowsNone) {
    ctl<decltype(&TOOLBAR_SETACTIVE)>("TOOLBAR_SETACTIVE")(toolbar_, FALSE);
    move_mouse(button_centre(toolbar_, 2));
    host::advance_clock(1000);
    EXPECT_FALSE(tip());
    ctl<decltype(&TOOLBAR_SETACTIVE)>("TOOLBAR_SETACTIVE")(toolbar_, TRUE);
    ctl<decltype(&TOOLBAR_ENABLETOOLTIPS)>("TOOLBAR_ENABLETOOLTIPS")(toolbar_, FALSE);
    move_mouse(button_centre(toolbar_, 1));
    host::advance_clock(1000);
    EXPECT_FALSE(tip());
    EXPECT_TRUE(tips_wanted().empty());
    // Switching them off while a tip shows hides it.
    ctl<decltype(&TOOLBAR_ENABLETOOLTIPS)>("TOOLBAR_ENABLETOOLTIPS")(toolbar_, TRUE);
    move_mouse(button_centre(toolbar_, 2));
    host::advance_clock(500);
    ASSERT_TRUE(tip());
    ctl<decltype(&TOOLBAR_SETACTIVE)>("TOOLBAR_SETACTIVE")(toolbar_, FALSE);
    EXPECT_FALSE(tip());
}

TEST_F(ToolbarTips, ATextWithLineFeedsShowsOnSeveralLines) {
    move_mouse(button_centre(toolbar_, 4));
    host::advance_clock(500);
    HWND popup = tip();
    ASSERT_TRUE(popup);
    RECT r;
    GetWindowRect(popup, &r);
    const int line = 13;  // the dialog font's cell
    EXPECT_EQ(r.bottom - r.top, 3 * line + 4);
    auto has_ink = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = r.left + 2; x < r.right - 2; ++x)
                if (screen_at(x, y) == RGB(0, 0, 0)) return true;
        return false;
    };
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(has_ink(r.top + 2 + i * line, r.top + 2 + (i + 1) * line)) << "line " << i;
    host::update_screen();
    host::save_screenshot(screenshot_path("toolbar_tip_lines.png"));
}

TEST_F(ToolbarTips, ATipNearTheScreensCornerMovesInsideIt) {
    state().settings.tips[2] = TbHostTip{2, "A rather long tip that needs its room"};
    state().settings.tip_count = 3;
    run([&] { MoveWindow(main(), 520, 420, 120, 60, TRUE); });
    POINT on = button_centre(toolbar_, 2);
    ASSERT_EQ(WindowFromPoint(on), toolbar_);
    move_mouse(on);
    host::advance_clock(500);
    HWND popup = tip();
    ASSERT_TRUE(popup);
    RECT r;
    GetWindowRect(popup, &r);
    EXPECT_LE(r.right, 640);
    EXPECT_LE(r.bottom, 480);
    EXPECT_LT(r.left, on.x) << "moved left, as it would cross the right edge";
    EXPECT_LT(r.top, on.y + GetSystemMetrics(SM_CYCURSOR) / 2) << "moved up, as it would cross the bottom";
}

}  // namespace
}  // namespace vtl::test
