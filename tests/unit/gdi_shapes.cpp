// Lines and shapes: where their pixels fall, with and without a pen, and
// the binary raster operations they draw through.
#include "harness/machine_fixture.h"
#include "platform/win.h"
#include "unit/gdi_canvas.h"

namespace vtl::test {
namespace {

using Shapes = MachineTest;

// Differs from both the black pen and the white background, so count(kRed) counts brush pixels
// alone.
constexpr COLORREF kRed = RGB(255, 0, 0);

TEST_F(Shapes, RectangleFramesWithThePenInsideItsCornersAndFillsWithTheBrush) {
    boot();
    Canvas c(12, 12);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(c.dc, red);
    // The right and bottom edges are exclusive: the frame lies on columns 2 and 7 and rows 2 and
    // 6. That leaves columns 3 to 6 and rows 3 to 5 for the brush, the 4 * 3 red pixels counted
    // below.
    Rectangle(c.dc, 2, 2, 8, 7);
    EXPECT_EQ(c.extent_not(kWhite).right, 8);
    EXPECT_EQ(c.extent_not(kWhite).bottom, 7);
    for (int x = 2; x < 8; ++x) {
        EXPECT_EQ(c.at(x, 2), kBlack) << x;
        EXPECT_EQ(c.at(x, 6), kBlack) << x;
    }
    EXPECT_EQ(c.at(2, 4), kBlack);
    EXPECT_EQ(c.at(7, 4), kBlack);
    EXPECT_EQ(c.count(kRed), 4 * 3);
    // Without a pen the fill stops one pixel short on the right and bottom.
    PatBlt(c.dc, 0, 0, 12, 12, WHITENESS);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    // Same corners, but the fill now covers columns 2 to 6 and rows 2 to 5, which makes 5 * 4
    // pixels.
    Rectangle(c.dc, 2, 2, 8, 7);
    RECT filled = c.extent_not(kWhite);
    RECT expected{2, 2, 7, 6};
    EXPECT_TRUE(EqualRect(&filled, &expected));
    EXPECT_EQ(c.count(kRed), 5 * 4);
    // A brush must not be deleted while a DC still has it selected, so a stock brush takes its
    // place first.
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST_F(Shapes, LinesLeaveOutTheirLastPixelAndXorTwiceRestores) {
    boot();
    Canvas c(10, 10);
    MoveTo(c.dc, 1, 1);
    // Paints x = 1 to 5, five pixels. The current position still moves to (6, 1), so the next
    // LineTo starts there and paints the pixel this one left out.
    LineTo(c.dc, 6, 1);
    EXPECT_EQ(c.count(kBlack), 5);
    EXPECT_EQ(c.at(6, 1), kWhite);
    EXPECT_EQ(GetCurrentPosition(c.dc), static_cast<DWORD>(MAKELONG(6, 1)));
    LineTo(c.dc, 6, 6);  // a corner: the segments meet without a gap
    EXPECT_EQ(c.at(6, 1), kBlack);
    EXPECT_EQ(c.at(6, 6), kWhite);

    PatBlt(c.dc, 0, 0, 10, 10, WHITENESS);
    // XORPEN combines the pen with what is already on the canvas, so the result depends on the
    // white laid down just before. White xor (0, 255, 255) gives red, and red xor the same pen
    // gives white again.
    SetROP2(c.dc, R2_XORPEN);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
    SelectObject(c.dc, pen);
    MoveTo(c.dc, 0, 0);
    LineTo(c.dc, 9, 9);
    EXPECT_EQ(c.at(4, 4), kRed);  // white xor cyan
    MoveTo(c.dc, 0, 0);
    LineTo(c.dc, 9, 9);
    EXPECT_EQ(c.count(kWhite), 100);
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST_F(Shapes, PenStylesAndWidths) {
    boot();
    Canvas c(40, 10);
    HPEN dots = CreatePen(PS_DOT, 1, kBlack);
    HGDIOBJ old = SelectObject(c.dc, dots);
    // In transparent mode the gaps between dots keep the canvas colour instead of being painted
    // with the background colour.
    SetBkMode(c.dc, TRANSPARENT);
    MoveTo(c.dc, 0, 1);
    LineTo(c.dc, 40, 1);
    int on = 0;
    for (int x = 0; x < 40; ++x) on += c.at(x, 1) == kBlack;
    // The bounds accept different dot patterns; they rule out a solid line (40 pixels) and a
    // nearly empty one.
    EXPECT_GT(on, 10);
    EXPECT_LT(on, 30);
    HPEN wide = CreatePen(PS_SOLID, 3, kBlack);
    SelectObject(c.dc, wide);
    MoveTo(c.dc, 5, 6);
    LineTo(c.dc, 30, 6);
    // A width of 3 is centred on y = 6 and so covers rows 5 to 7. Column 15 is far from both ends,
    // where the shape of the line's caps could matter.
    for (int y : {5, 6, 7}) EXPECT_EQ(c.at(15, y), kBlack) << y;
    EXPECT_EQ(c.at(15, 4), kWhite);
    EXPECT_EQ(c.at(15, 8), kWhite);
    // Selecting the wide pen already released the dotted one; putting the first pen back releases
    // the wide one, so both can be deleted.
    SelectObject(c.dc, old);
    DeleteObject(dots);
    DeleteObject(wide);
}

TEST_F(Shapes, EllipseStaysInItsBoxAndIsSymmetric) {
    boot();
    Canvas c(30, 20);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(c.dc, red);
    Ellipse(c.dc, 3, 2, 27, 18);
    RECT e = c.extent_not(kWhite);
    RECT box{3, 2, 27, 18};
    // Equality means that the ellipse touches all four sides of the box as well as staying inside
    // it.
    EXPECT_TRUE(EqualRect(&e, &box));
    EXPECT_EQ(c.at(15, 10), kRed);
    for (int y = 2; y < 18; ++y)
        for (int x = 3; x < 27; ++x) {
            // The box spans columns 3 to 26 and rows 2 to 17, so mirrored coordinates add up to 29
            // and 19. ASSERT stops at the first mismatch instead of reporting hundreds.
            ASSERT_EQ(c.at(x, y), c.at(29 - x, y)) << x << "," << y;
            ASSERT_EQ(c.at(x, y), c.at(x, 19 - y)) << x << "," << y;
        }
    EXPECT_EQ(c.at(3, 2), kWhite);  // the corners of the box stay out
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST_F(Shapes, PolygonFillModesDecideTheStarsCentre) {
    boot();
    Canvas c(40, 40);
    // The vertices are listed in drawing order, which makes the edges cross. Going left from the
    // centre (20, 22), a ray meets the edges (31,37)-(2,14) and (9,37)-(20,2), both running
    // upwards. Two crossings are even, so ALTERNATE leaves the centre empty; the winding number is
    // 2, not zero, so WINDING fills it.
    const POINT star[] = {{20, 2}, {31, 37}, {2, 14}, {38, 14}, {9, 37}};
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(c.dc, red);
    // Without a pen, the pixels tested below can come from the fill alone.
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    for (int mode : {ALTERNATE, WINDING}) {
        PatBlt(c.dc, 0, 0, 40, 40, WHITENESS);
        SetPolyFillMode(c.dc, mode);
        Polygon(c.dc, star, 5);
        EXPECT_EQ(c.at(20, 22), mode == WINDING ? kRed : kWhite) << mode;
        EXPECT_EQ(c.at(20, 8), kRed) << mode;  // a point of the star
        EXPECT_EQ(c.at(2, 37), kWhite) << mode;
    }
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST_F(Shapes, FocusRectanglesAndInvertedRectanglesUndoThemselves) {
    boot();
    Canvas c(20, 10);
    c.set(5, 5, kRed);
    RECT r{2, 2, 15, 8};
    DrawFocusRect(c.dc, &r);
    // The red pixel at (5, 5) is part of this count.
    int dotted = 20 * 10 - c.count(kWhite);
    EXPECT_GT(dotted, 10);
    EXPECT_EQ(c.at(5, 5), kRed);  // the inside stays
    // Exactly one of two neighbouring border pixels must have changed; which of them it is does
    // not matter.
    EXPECT_EQ(c.at(3, 2) == kWhite, c.at(2, 2) != kWhite);  // every other pixel
    // The second call takes the dots away again, so the final count of 199 white pixels is 200
    // less the one red pixel.
    DrawFocusRect(c.dc, &r);
    InvertRect(c.dc, &r);
    EXPECT_EQ(c.at(5, 5), RGB(0, 255, 255));
    InvertRect(c.dc, &r);
    EXPECT_EQ(c.count(kWhite), 199);
    EXPECT_EQ(c.at(5, 5), kRed);
}

}  // namespace
}  // namespace vtl::test
