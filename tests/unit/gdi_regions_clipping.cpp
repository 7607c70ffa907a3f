// Regions and the clip regions of DCs: CombineRgn's modes, ExcludeClipRect
// and IntersectClipRect with origins, SaveDC and RestoreDC, GetClipBox.
#include "harness/machine_fixture.h"
#include "platform/win.h"
#include "unit/gdi_canvas.h"

namespace vtl::test {
namespace {

using Regions = MachineTest;

TEST_F(Regions, CombineRgnGivesEachModesPixels) {
    boot();
    // Two 10 x 10 squares overlapping in a 5 x 5 corner.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), out = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode;
        int kind;
        RECT box;
        bool in_a_only, in_both, in_b_only;
    };
    // The right and bottom edges are not part of a region, so the squares share 5 to 9 in each
    // direction. Only the shared square and the copy are single rectangles; the other results need
    // several, which makes them COMPLEXREGION.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, false, true, false},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, true, true, true},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, true, false, true},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, true, false, false},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
        RECT box;
        GetRgnBox(out, &box);
        EXPECT_TRUE(EqualRect(&box, &c.box)) << c.mode;
        EXPECT_EQ(PtInRegion(out, 2, 2) != 0, c.in_a_only) << c.mode;
        EXPECT_EQ(PtInRegion(out, 7, 7) != 0, c.in_both) << c.mode;
        EXPECT_EQ(PtInRegion(out, 12, 12) != 0, c.in_b_only) << c.mode;
        // (12, 2) is in neither square but within the bounding box of their union, so a region
        // that kept only its box would fail here.
        EXPECT_FALSE(PtInRegion(out, 12, 2)) << c.mode;
    }
    for (HRGN r : {a, b, out}) DeleteObject(r);
}

TEST_F(Regions, APunchedRegionFilledBackEqualsTheWhole) {
    boot();
    HRGN whole = CreateRectRgn(0, 0, 40, 30), holes = CreateRectRgn(0, 0, 0, 0), work = CreateRectRgn(0, 0, 0, 0);
    // RGN_COPY uses just the first source, so the second can be 0. CombineRgn needs an existing
    // region as its target, which is why work and holes start out as empty ones.
    CombineRgn(work, whole, 0, RGN_COPY);
    for (int i = 0; i < 6; ++i) {
        // Hole 0 is (3, 2)-(7, 9) and hole 5 is (33, 22)-(37, 24). They lie inside the whole, two
        // columns apart, and shrink from 7 rows to 2, so their edges cut it at many different
        // heights.
        HRGN hole = CreateRectRgn(3 + i * 6, 2 + i * 4, 7 + i * 6, 9 + i * 3);
        CombineRgn(work, work, hole, RGN_DIFF);
        CombineRgn(holes, holes, hole, RGN_OR);
        DeleteObject(hole);
    }
    EXPECT_FALSE(EqualRgn(work, whole));
    // Equal pixels are not enough: the pieces must be merged back into one rectangle for the
    // result to be SIMPLEREGION.
    EXPECT_EQ(CombineRgn(work, work, holes, RGN_OR), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(work, whole));
    for (HRGN r : {whole, holes, work}) DeleteObject(r);
}

using Clipping = MachineTest;

TEST_F(Clipping, ExcludedAndIntersectedRectanglesAreNotPainted) {
    boot();
    Canvas c(20, 10);
    IntersectClipRect(c.dc, 2, 1, 18, 9);
    // Cutting columns 5 to 7 over the full height leaves two rectangles, 2 to 4 and 8 to 17, hence
    // the COMPLEXREGION below, while the clip box still spans both.
    ExcludeClipRect(c.dc, 5, 0, 8, 10);
    RECT all{0, 0, 20, 10};
    FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (int x = 0; x < 20; ++x) {
        bool painted = x >= 2 && x < 18 && !(x >= 5 && x < 8);
        EXPECT_EQ(c.at(x, 4), painted ? kBlack : kWhite) << x;
    }
    EXPECT_EQ(c.at(10, 0), kWhite);
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
    RECT expected{2, 1, 18, 9};
    EXPECT_TRUE(EqualRect(&box, &expected));
}

TEST_F(Clipping, ClipRectanglesAreFixedOnTheDeviceWhenOriginsMove) {
    boot();
    Canvas c(30, 4);
    // Moving the viewport 2000 pixels left puts logical 2000 at device 0.
    SetViewportOrg(c.dc, -2000, 0);
    IntersectClipRect(c.dc, 2005, 0, 2010, 4);
    SetViewportOrg(c.dc, -1990, 0);  // logical 1990 at device 0 now; the clip stays on device 5..10
    // Logical 1990 to 2019 covers the whole 30-pixel bitmap, so the black extent that remains is
    // the clip's own. The extent is read from the bitmap, in device pixels.
    PatBlt(c.dc, 1990, 0, 30, 4, BLACKNESS);
    EXPECT_EQ(c.extent_not(kWhite).left, 5);
    EXPECT_EQ(c.extent_not(kWhite).right, 10);
    RECT box;
    GetClipBox(c.dc, &box);
    EXPECT_EQ(box.left, 1995);  // device 5 in the logical coordinates of now
    // The window origin adds to the shift: device x is now logical x - 10 - 1990, so device 5 is
    // logical 2005.
    SetWindowOrg(c.dc, 10, 0);
    GetClipBox(c.dc, &box);
    EXPECT_EQ(box.left, 2005);
}

TEST_F(Clipping, RestoreDcBringsBackClipObjectsAndColours) {
    boot();
    Canvas c(10, 1);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ before = SelectObject(c.dc, pen);
    int saved = SaveDC(c.dc);
    ASSERT_GT(saved, 0);
    SetTextColor(c.dc, RGB(9, 9, 9));
    IntersectClipRect(c.dc, 0, 0, 3, 1);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    // A second level on the stack. Restoring the first one discards it too, which the failing
    // RestoreDC at the end confirms.
    SaveDC(c.dc);
    ASSERT_TRUE(RestoreDC(c.dc, saved));
    EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
    // SelectObject returns what was selected until now, so this both checks that the pen came back
    // and releases it for deletion.
    EXPECT_EQ(SelectObject(c.dc, before), pen);
    // A clip of three pixels still in force would leave seven of the ten white.
    PatBlt(c.dc, 0, 0, 10, 1, BLACKNESS);
    EXPECT_EQ(c.count(kBlack), 10);
    EXPECT_FALSE(RestoreDC(c.dc, -1));  // nothing saved any more
    DeleteObject(pen);
}

TEST_F(Clipping, DeletingASelectedObjectWaitsUntilItIsDeselected) {
    boot();
    Canvas c(2, 2);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(c.dc, brush);
    // The call succeeds at once, but the brush goes on painting as long as the DC holds it; its
    // handle becomes invalid on deselection.
    EXPECT_TRUE(DeleteObject(brush));
    PatBlt(c.dc, 0, 0, 2, 2, PATCOPY);
    EXPECT_EQ(c.at(1, 1), RGB(1, 2, 3));
    SelectObject(c.dc, old);
    EXPECT_FALSE(IsGDIObject(brush));
}

TEST_F(Clipping, PixelsOutsideTheBitmapAreInvalid) {
    boot();
    Canvas c(4, 4);
    // Valid columns are 0 to 3. Outside them both functions return -1, which no RGB colour equals
    // because its top byte is zero.
    EXPECT_EQ(GetPixel(c.dc, 4, 0), static_cast<COLORREF>(-1));
    EXPECT_EQ(SetPixel(c.dc, -1, 0, kBlack), static_cast<COLORREF>(-1));
    EXPECT_EQ(GetPixel(c.dc, 3, 3), kWhite);
}

}  // namespace
}  // namespace vtl::test
