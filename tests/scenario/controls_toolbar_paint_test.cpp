// What a toolbar looks like: images cut from the strip, black frames,
// raised and sunken edges, the arrow of a drop-down part, the grey
// background.
#include "scenario/controls_fixture.h"

namespace vtl::test {
namespace {

// Images are counted over the real buttons; the arrow and the separator use none. Buttons 1, 3 and
// 4 therefore show images 0, 1 and 2: red, green and blue.
const TOOLBARBUTTON kTable[] = {
    {1, 0, "Red"}, {2, TBF_DROPDOWN, "Arrow"}, {0, TBF_SEPARATOR, ""}, {3, 0, "Green"}, {4, 0, "Blue"},
    {0, 0, nullptr},
};

// The first four are what the toolbar draws itself. The others are the fill colours of the strip's
// images, with yellow as image 3, which no button shows at first.
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kShadow = RGB(128, 128, 128),
                   kFace = RGB(192, 192, 192), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0),
                   kBlue = RGB(0, 0, 255), kYellow = RGB(255, 255, 0);

class ToolbarPaint : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        boot_host();
        toolbar_ = make_toolbar(main(), kTable, WS_CHILD | WS_VISIBLE, 10, 10, 300, 30);
        ASSERT_TRUE(toolbar_);
    }
    HWND toolbar_ = 0;
};

TEST_F(ToolbarPaint, RaisedButtonsShowTheirImageInAFrameWithLightAndShadowEdges) {
    RECT b = button_on_screen(toolbar_, 1);
    const int L = b.left, T = b.top, R = b.right, B = b.bottom;
    // The image: 16 x 15 at (4, 3) inside the 24 x 22 button.
    EXPECT_EQ(screen_at(L + 4, T + 3), kRed);
    // The image's last pixel: 4 + 16 - 1 = 19 across and 3 + 15 - 1 = 17 down. The next two checks
    // look just outside it, at the left and below.
    EXPECT_EQ(screen_at(L + 19, T + 17), kRed);
    EXPECT_EQ(screen_at(L + 3, T + 10), kFace);
    EXPECT_EQ(screen_at(L + 12, T + 18), kFace);
    // The frame, with its corners left open.
    EXPECT_EQ(screen_at(L + 5, T), kBlack);
    EXPECT_EQ(screen_at(L + 5, B - 1), kBlack);
    EXPECT_EQ(screen_at(L, T + 5), kBlack);
    EXPECT_EQ(screen_at(L, T), kFace);
    // Light at the top and left, a 2-pixel shadow at the right and bottom.
    EXPECT_EQ(screen_at(L + 5, T + 1), kWhite);
    EXPECT_EQ(screen_at(L + 1, T + 5), kWhite);
    // The bottom row, B - 1, is the black frame, so the two shadow rows are B - 2 and B - 3.
    EXPECT_EQ(screen_at(L + 5, B - 2), kShadow);
    EXPECT_EQ(screen_at(L + 5, B - 3), kShadow);
    // The next buttons show the next images of the strip.
    EXPECT_EQ(screen_at(button_centre(toolbar_, 3).x, button_centre(toolbar_, 3).y), kGreen);
    EXPECT_EQ(screen_at(button_centre(toolbar_, 4).x, button_centre(toolbar_, 4).y), kBlue);
    // Around the buttons, the toolbar is grey.
    RECT w;
    GetWindowRect(toolbar_, &w);
    // Near the bottom right corner, far from the last button in this 300 pixel wide toolbar.
    EXPECT_EQ(screen_at(w.right - 3, w.bottom - 2), kFace);
    (void)R;
    host::update_screen();
    host::save_screenshot(screenshot_path("toolbar_raised.png"), main());
}

TEST_F(ToolbarPaint, TheArrowIsASmallBlackTriangleBesideItsButton) {
    RECT a = button_on_screen(toolbar_, 2);
    RECT b = button_on_screen(toolbar_, 1);
    EXPECT_EQ(a.left, b.right - 3) << "the arrow overlaps its button";
    // For an arrow part of 15 by 22 the tip is at 0 + 13 / 2 = 6 across and 5 + 16 / 2 = 13 down.
    // The rows above it are 3 and 5 pixels wide, and the checks below test both the black pixels
    // and the face just past them.
    const int tip_x = a.left + (a.right - a.left - 2) / 2, tip_y = a.top + 5 + (a.bottom - a.top - 6) / 2;
    EXPECT_EQ(screen_at(tip_x, tip_y), kBlack);
    EXPECT_EQ(screen_at(tip_x - 1, tip_y), kFace);
    EXPECT_EQ(screen_at(tip_x + 1, tip_y - 1), kBlack);
    EXPECT_EQ(screen_at(tip_x - 2, tip_y - 2), kBlack);
    EXPECT_EQ(screen_at(tip_x + 2, tip_y - 2), kBlack);
    EXPECT_EQ(screen_at(tip_x + 3, tip_y - 2), kFace);
    EXPECT_EQ(screen_at(tip_x, tip_y - 3), kFace);
    // The seam between button and arrow: shadow, then light.
    EXPECT_EQ(screen_at(a.left, a.top + 5), kShadow);
    // The arrow part starts on the first shadow column of its button, and its own light edge is
    // drawn over the second.
    EXPECT_EQ(screen_at(a.left + 1, a.top + 5), kWhite);
    EXPECT_EQ(screen_at(a.right - 1, a.top + 5), kBlack);
}

TEST_F(ToolbarPaint, APressedButtonIsSunkenWithItsImageAndArrowOnePixelFurther) {
    RECT b = button_on_screen(toolbar_, 1);
    RECT a = button_on_screen(toolbar_, 2);
    auto press = ctl<decltype(&TOOLBAR_PRESSBUTTON)>("TOOLBAR_PRESSBUTTON");
    // Pressed by call and not by mouse, so that the button and the arrow can be sunken at the same
    // time.
    press(toolbar_, 1, TRUE);
    press(toolbar_, 2, TRUE);
    EXPECT_EQ(screen_at(b.left + 5, b.top + 1), kShadow);
    EXPECT_EQ(screen_at(b.left + 1, b.top + 5), kShadow);
    EXPECT_EQ(screen_at(b.left + 4, b.top + 3), kFace) << "the image moved right and down";
    // Shifted by one, the image covers 5 to 20 across and 4 to 18 down. Its old first pixel is
    // face again, and this is its new last one.
    EXPECT_EQ(screen_at(b.left + 20, b.top + 18), kRed);
    EXPECT_EQ(screen_at(b.left + 5, b.bottom - 2), kFace) << "no shadow at the bottom";
    // The same formula as for the raised arrow, with one pixel added each way.
    const int tip_x = a.left + (a.right - a.left - 2) / 2 + 1, tip_y = a.top + 5 + (a.bottom - a.top - 6) / 2 + 1;
    EXPECT_EQ(screen_at(tip_x, tip_y), kBlack);
    EXPECT_EQ(screen_at(tip_x, tip_y - 1), kBlack);
    host::update_screen();
    host::save_screenshot(screenshot_path("toolbar_pressed.png"), main());
}

TEST_F(ToolbarPaint, AnOwnerSwitchesImagesAndWiderImagesNeverShowTheNeighbour) {
    auto set_bitmap = ctl<decltype(&TOOLBAR_SETBITMAP)>("TOOLBAR_SETBITMAP");
    EXPECT_EQ(ctl<decltype(&TOOLBAR_GETBITMAP)>("TOOLBAR_GETBITMAP")(toolbar_, 4), 2);
    // An id the toolbar does not have gives -1, which cannot be mistaken for an image, as those
    // count from 0.
    EXPECT_EQ(ctl<decltype(&TOOLBAR_GETBITMAP)>("TOOLBAR_GETBITMAP")(toolbar_, 99), -1);
    EXPECT_TRUE(set_bitmap(toolbar_, 4, 3));
    POINT c = button_centre(toolbar_, 4);
    EXPECT_EQ(screen_at(c.x, c.y), kYellow);
    EXPECT_FALSE(set_bitmap(toolbar_, 99, 1));

    // Images 20 wide: 16 columns come from the image, the rest is face.
    ctl<decltype(&TOOLBAR_SETBITMAPSIZE)>("TOOLBAR_SETBITMAPSIZE")(toolbar_, 20, 15);
    // Lets the repaint finish; the pixels read below would otherwise still show the old image
    // size.
    host::run_until_idle();
    RECT b = button_on_screen(toolbar_, 1);
    // The wider image is centred in the 24 pixel button: 12 - 20 / 2 = 2. Image columns then run
    // from 2 to 17, and column 18 is the first that must be face.
    const int x = b.left + 12 - 10;
    EXPECT_EQ(screen_at(x, b.top + 10), kRed);
    EXPECT_EQ(screen_at(x + 15, b.top + 10), kRed);
    EXPECT_EQ(screen_at(x + 16, b.top + 10), kFace) << "the next image must not bleed in";
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// Not derived from ToolbarPaint, whose SetUp already boots the host with the default display. The
// number of colours has to be set when the machine starts.
class ToolbarPaintTwoColours : public ControlsTest {};

TEST_F(ToolbarPaintTwoColours, ATwoColourDisplayShowsTheImagesOnWhiteWithoutFramesOrArrows) {
    // Changes the machine's configuration before the boot, so the toolbar is created on the
    // two-colour display from the beginning.
    boot_host([](host::MachineConfig& c) { c.colors = 2; });
    HWND toolbar = make_toolbar(main(), kTable, WS_CHILD | WS_VISIBLE, 10, 10, 300, 30);
    ASSERT_TRUE(toolbar);
    RECT b = button_on_screen(toolbar, 1), a = button_on_screen(toolbar, 2);
    EXPECT_EQ(screen_at(b.left + 5, b.top), kWhite) << "no frame";
    EXPECT_EQ(screen_at(b.left, b.top + 5), kWhite);
    EXPECT_EQ(screen_at(b.left + 5, b.bottom - 2), kWhite) << "no shadow";
    // The place where the colour display has the tip of the arrow.
    const int tip_x = a.left + (a.right - a.left - 2) / 2, tip_y = a.top + 5 + (a.bottom - a.top - 6) / 2;
    EXPECT_EQ(screen_at(tip_x, tip_y), kWhite) << "no arrow";
    RECT w;
    GetWindowRect(toolbar, &w);
    EXPECT_EQ(screen_at(w.right - 3, w.bottom - 2), kWhite);
    // The image is there, in black and white.
    bool ink = false;
    // Searches the 16 by 15 area of the image at (4, 3). One black pixel is enough, so the test
    // does not depend on which pixels the reduction to two colours turns black.
    for (int y = b.top + 3; y < b.top + 18; ++y)
        for (int x = b.left + 4; x < b.left + 20; ++x) ink = ink || screen_at(x, y) == kBlack;
    EXPECT_TRUE(ink);
    host::update_screen();
    host::save_screenshot(screenshot_path("toolbar_two_colours.png"), main());
}

}  // namespace
}  // namespace vtl::test
