// Drawing helpers, checked pixel by pixel on memory bitmaps.
#include <gtest/gtest.h>

#include "support_helpers_fixture.h"

namespace vtl::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kKey = RGB(255, 0, 255);

// A memory context with a bitmap of its own, filled with one colour.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill) {
        HDC screen = GetDC(0);
        dc_ = CreateCompatibleDC(screen);
        // Made from the screen context on purpose: a new memory context holds a monochrome bitmap,
        // and a bitmap compatible with that would have no colours.
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(0, screen);
        old_ = SelectObject(dc_, bitmap_);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT r{0, 0, width, height};
        FillRect(dc_, &r, brush);
        DeleteObject(brush);
    }
    // The bitmap has to leave the context before it is deleted, as GDI does not delete a bitmap
    // properly while it is selected; hence the old object goes back first.
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return dc_; }
    // Takes the picture out of the context, since a bitmap can be selected into only one context
    // at a time, and hands it to the caller, who must delete it. A 1 by 1 bitmap takes its place
    // so that the destructor still has one to delete; at() no longer reads the picture afterwards.
    HBITMAP release_bitmap() {
        SelectObject(dc_, old_);
        HBITMAP b = bitmap_;
        bitmap_ = CreateBitmap(1, 1, 1, 1, nullptr);
        old_ = SelectObject(dc_, bitmap_);
        return b;
    }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
};

using SupportHelperDraw = SupportHelpersTest;

class SupportShadeRect : public SupportHelpersTest, public ::testing::WithParamInterface<int> {};

// The checkerboard lies the same way wherever the rectangle starts.
TEST_P(SupportShadeRect, CheckersTheRectangleWithTheHighlightOverWhatWasThere) {
    Canvas canvas(20, 20, kGreen);
    int left = GetParam();
    // With left 2 this covers columns 2 to 7 and rows 2 to 7, six of each, unlike FillRect, which
    // leaves out the right and bottom edges.
    RECT r{left, 2, left + 5, 7};  // right and bottom included
    EXPECT_TRUE(SHADERECT(canvas.dc(), &r));
    COLORREF highlight = GetNearestColor(canvas.dc(), GetSysColor(COLOR_HIGHLIGHT));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
            // Row y of the pattern is 0x55 or 0xAA: bit 1 keeps the screen.
            bool keep = ((y & 1) == 0) == ((x & 1) == 1);
            // At (2,2) the row is even and the column even, so the highlight is expected; at (3,2)
            // and (2,3) the green stays.
            COLORREF want = !inside || keep ? kGreen : highlight;
            ASSERT_EQ(canvas.at(x, y), want) << "at " << x << "," << y;
        }
    EXPECT_EQ(GetTextColor(canvas.dc()), RGB(0, 0, 0)) << "the context's colours are restored";
    EXPECT_EQ(GetBkColor(canvas.dc()), RGB(255, 255, 255));
}

// One even and one odd left edge: a pattern that started at the rectangle instead of at the
// context's origin would fail for one of them.
INSTANTIATE_TEST_SUITE_P(Left, SupportShadeRect, ::testing::Values(2, 3));

TEST_F(SupportHelperDraw, TransparentBitmapShowsTheBackgroundColourWhereTheKeyIs) {
    Canvas picture(4, 1, kKey);
    SetPixel(picture.dc(), 1, 0, kRed);
    SetPixel(picture.dc(), 3, 0, kBlue);
    HBITMAP bitmap = picture.release_bitmap();
    Canvas target(6, 1, kGreen);
    SetBkColor(target.dc(), RGB(255, 255, 0));
    // The four pixels land on columns 1 to 4, so columns 0 and 5 stay green. Key, red, key, blue
    // becomes yellow, red, yellow, blue, the yellow being the target's background colour.
    TRANSPARENTBLT(target.dc(), 1, 0, bitmap, 0, 0, 4, 1, kKey);
    const COLORREF want[] = {kGreen, RGB(255, 255, 0), kRed, RGB(255, 255, 0), kBlue, kGreen};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(target.at(x, 0), want[x]) << x;
    EXPECT_EQ(GetBkColor(target.dc()), RGB(255, 255, 0));
    TRANSPARENTBLT(target.dc(), 0, 0, 0, 0, 0, 4, 1, kKey);  // no bitmap: nothing drawn
    EXPECT_EQ(target.at(0, 0), kGreen);
    DeleteObject(bitmap);
}

TEST_F(SupportHelperDraw, TransBltLeavesTheDestinationWhereTheSourceHasItsBackgroundColour) {
    Canvas source(4, 1, kKey);
    SetPixel(source.dc(), 0, 0, kRed);
    SetPixel(source.dc(), 2, 0, kBlue);
    Canvas target(4, 1, kGreen);
    // The colour left out is the background colour of the destination context. The source
    // context's own is red, and its red pixel is copied all the same.
    SetBkColor(target.dc(), kKey);
    SetBkColor(source.dc(), kRed);
    EXPECT_TRUE(TRANSBLT(target.dc(), 0, 0, 4, 1, source.dc(), 0, 0));
    const COLORREF want[] = {kRed, kGreen, kBlue, kGreen};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.at(x, 0), want[x]) << x;
    EXPECT_EQ(GetBkColor(source.dc()), kRed) << "both contexts keep their colours";
    EXPECT_EQ(GetBkColor(target.dc()), kKey);
}

}  // namespace
}  // namespace vtl::test
