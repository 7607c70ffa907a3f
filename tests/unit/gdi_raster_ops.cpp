// BitBlt, StretchBlt and PatBlt: every raster operation against its truth
// table, the operations the system uses against their formulas, and the
// conversions between monochrome and colour bitmaps.
#include <vector>

#include "harness/machine_fixture.h"
#include "unit/gdi_canvas.h"
#include "platform/win.h"

namespace vtl::test {
namespace {

using RasterOps = MachineTest;

// Pixel i of an 8-pixel row has pattern, source and destination bits
// (i >> 2) & 1, (i >> 1) & 1 and i & 1; the result must be white exactly
// where bit i of the operation's index is set.
TEST_F(RasterOps, EveryIndexByteIsItsOwnTruthTable) {
    boot();
    Canvas pattern(8, 8), source(8, 1), dest(8, 1);
    for (int x = 0; x < 8; ++x) {
        // Each column of the pattern has one value over all eight rows, so the row of the brush
        // that is used makes no difference; with the brush origin at 0, column x falls on pixel x.
        for (int y = 0; y < 8; ++y) pattern.set(x, y, (x >> 2) & 1 ? kWhite : kBlack);
        source.set(x, 0, (x >> 1) & 1 ? kWhite : kBlack);
    }
    HBRUSH brush = CreatePatternBrush(pattern.bitmap);
    SelectObject(dest.dc, brush);
    // Index 0xCC, the one in SRCCOPY, has bits 2, 3, 6 and 7 set, and those are just the pixels
    // whose source bit is 1. The result is then the source itself, whatever the pattern and
    // destination hold.
    for (int index = 0; index < 256; ++index) {
        // Each blit overwrites the destination, so its input bits are laid down again for every
        // index.
        for (int x = 0; x < 8; ++x) dest.set(x, 0, x & 1 ? kWhite : kBlack);
        // The index belongs in bits 16 to 23 of the operation code. The low word is left zero,
        // although the named codes carry a value there, so the index alone has to select the
        // operation.
        ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 8, 1, source.dc, 0, 0, static_cast<DWORD>(index) << 16));
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(dest.at(x, 0), (index >> x) & 1 ? kWhite : kBlack) << "index " << index << " pixel " << x;
    }
    // A stock brush takes the place of the pattern brush, so that the delete which follows acts on
    // an object no longer selected.
    SelectObject(dest.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST_F(RasterOps, TheSystemsOperationsMatchTheirFormulas) {
    boot();
    // The colours mix set and clear bits within each channel, so an operation that worked on whole
    // pixels or only on black and white would give itself away.
    const COLORREF p = RGB(0x5A, 0xC3, 0x0F), s1 = RGB(0x33, 0x99, 0xF0), s2 = RGB(0xFF, 0x00, 0x81);
    const COLORREF d1 = RGB(0x0F, 0xF0, 0x3C), d2 = RGB(0xA5, 0x5A, 0x00);
    struct Case {
        const char* name;
        DWORD rop;
        DWORD (*f)(DWORD p, DWORD s, DWORD d);
    };
    // The operations work bit by bit, so the formulas can be applied to whole COLORREF values
    // without splitting the channels. A lambda without captures converts to the plain function
    // pointer in Case.
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, [](DWORD, DWORD s, DWORD) { return s; }},
        {"SRCAND", SRCAND, [](DWORD, DWORD s, DWORD d) { return s & d; }},
        {"SRCPAINT", SRCPAINT, [](DWORD, DWORD s, DWORD d) { return s | d; }},
        {"SRCINVERT", SRCINVERT, [](DWORD, DWORD s, DWORD d) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [](DWORD, DWORD s, DWORD d) { return s & ~d; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](DWORD, DWORD s, DWORD) { return ~s; }},
        {"NOTSRCERASE", NOTSRCERASE, [](DWORD, DWORD s, DWORD d) { return ~(s | d); }},
        {"MERGECOPY", MERGECOPY, [](DWORD p, DWORD s, DWORD) { return p & s; }},
        {"MERGEPAINT", MERGEPAINT, [](DWORD, DWORD s, DWORD d) { return ~s | d; }},
        {"PATCOPY", PATCOPY, [](DWORD p, DWORD, DWORD) { return p; }},
        {"PATPAINT", PATPAINT, [](DWORD p, DWORD s, DWORD d) { return p | ~s | d; }},
        {"PATINVERT", PATINVERT, [](DWORD p, DWORD, DWORD d) { return p ^ d; }},
        {"DSTINVERT", DSTINVERT, [](DWORD, DWORD, DWORD d) { return ~d; }},
        {"BLACKNESS", BLACKNESS, [](DWORD, DWORD, DWORD) { return DWORD{0}; }},
        {"WHITENESS", WHITENESS, [](DWORD, DWORD, DWORD) { return DWORD{0xFFFFFF}; }},
        // The source's white lets the destination through, its black takes
        // the pattern: how icons and toolbar images are painted on.
        {"0x00E20746", 0x00E20746, [](DWORD p, DWORD s, DWORD d) { return (s & p) | (~s & d); }},
    };
    Canvas source(2, 1), dest(2, 1);
    source.set(0, 0, s1);
    source.set(1, 0, s2);
    HBRUSH brush = CreateSolidBrush(p);
    SelectObject(dest.dc, brush);
    for (const Case& c : cases) {
        dest.set(0, 0, d1);
        dest.set(1, 0, d2);
        ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 2, 1, source.dc, 0, 0, c.rop));
        // Formulas with a complement also set the top byte, which is zero in an RGB colour, so it
        // is masked off before comparing.
        EXPECT_EQ(dest.at(0, 0), c.f(p, s1, d1) & 0xFFFFFF) << c.name;
        EXPECT_EQ(dest.at(1, 0), c.f(p, s2, d2) & 0xFFFFFF) << c.name;
    }
    SelectObject(dest.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST_F(RasterOps, MonochromeAndColourConvertThroughTheDcColours) {
    boot();
    Canvas mono(2, 1, true), colour(2, 1);
    mono.set(0, 0, kBlack);
    mono.set(1, 0, kWhite);
    // A monochrome source has no colours of its own: its black pixels take the text colour and its
    // white ones the background colour of the destination DC.
    SetTextColor(colour.dc, RGB(200, 10, 10));
    SetBkColor(colour.dc, RGB(10, 10, 200));
    BitBlt(colour.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(colour.at(0, 0), RGB(200, 10, 10));
    EXPECT_EQ(colour.at(1, 0), RGB(10, 10, 200));

    // Into monochrome: the source's background colour becomes white.
    colour.set(0, 0, RGB(1, 2, 3));
    colour.set(1, 0, RGB(4, 5, 6));
    // In this direction it is the source DC's background colour that counts. Only pixels equal to
    // it turn white, so (4, 5, 6) does and the almost equal (1, 2, 3) turns black.
    SetBkColor(colour.dc, RGB(4, 5, 6));
    BitBlt(mono.dc, 0, 0, 2, 1, colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.at(0, 0), kBlack);
    EXPECT_EQ(mono.at(1, 0), kWhite);
}

TEST_F(RasterOps, StretchBltScalesAndMirrors) {
    boot();
    Canvas source(3, 1), dest(6, 1);
    const COLORREF c[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int x = 0; x < 3; ++x) source.set(x, 0, c[x]);
    // Doubling the width repeats each source pixel: destination pixels 0 and 1 show source 0, 2
    // and 3 show source 1, 4 and 5 show source 2.
    StretchBlt(dest.dc, 0, 0, 6, 1, source.dc, 0, 0, 3, 1, SRCCOPY);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dest.at(x, 0), c[x / 2]) << x;
    // A negative source width runs leftwards from the starting pixel, which is included: from 2
    // with width -3 it reads pixels 2, 1 and 0.
    StretchBlt(dest.dc, 0, 0, 3, 1, source.dc, 2, 0, -3, 1, SRCCOPY);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dest.at(x, 0), c[2 - x]) << x;
}

TEST_F(RasterOps, ABlitWithinOneBitmapReadsTheSourceBeforeWriting) {
    boot();
    Canvas b(6, 1);
    for (int x = 0; x < 6; ++x) b.set(x, 0, RGB(x * 40, 0, 0));
    // Source pixels 0 to 4 land on 1 to 5 of the same bitmap. A plain copy from left to right
    // would read pixels it had just written and spread pixel 0 over the whole row.
    BitBlt(b.dc, 1, 0, 5, 1, b.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(b.at(0, 0), RGB(0, 0, 0));
    for (int x = 1; x < 6; ++x) EXPECT_EQ(b.at(x, 0), RGB((x - 1) * 40, 0, 0)) << x;
}

TEST_F(RasterOps, ScrollDcMovesPixelsWithinTheClipAndReportsWhatItUncovered) {
    boot();
    Canvas c(4, 8);
    for (int y = 0; y < 8; ++y) PatBlt(c.dc, 0, y, 4, 1, y % 2 ? BLACKNESS : WHITENESS);
    // The stripes repeat every two rows and look the same after a scroll by two, so one red pixel
    // marks the movement: from row 5 to row 3.
    c.set(1, 5, RGB(255, 0, 0));
    RECT scroll{0, 2, 4, 8};
    RECT update{};
    // ScrollDC fills in a region that already exists, so an empty one is made for it to write to.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_TRUE(ScrollDC(c.dc, 0, -2, &scroll, nullptr, rgn, &update));
    EXPECT_EQ(c.at(1, 3), RGB(255, 0, 0));
    EXPECT_EQ(c.at(0, 1), kBlack);  // above the scrolled rectangle nothing moves
    // Rows 2 to 7 move up by two, so nothing is left to fill the last two rows of the rectangle, 6
    // and 7.
    RECT uncovered{0, 6, 4, 8};
    EXPECT_TRUE(EqualRect(&update, &uncovered));
    RECT box;
    EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
    EXPECT_TRUE(EqualRect(&box, &uncovered));
    DeleteObject(rgn);
}

TEST_F(RasterOps, PatternsFollowTheBrushOrigin) {
    boot();
    Canvas pattern(8, 8, true), dest(8, 1);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) pattern.set(x, y, x == 0 ? kBlack : kWhite);
    HBRUSH brush = CreatePatternBrush(pattern.bitmap);
    HGDIOBJ old = SelectObject(dest.dc, brush);
    // A monochrome pattern is coloured when it is painted, not when the brush is made, so these
    // colours count although the brush is already selected.
    SetTextColor(dest.dc, RGB(0, 0, 255));  // the pattern's black
    SetBkColor(dest.dc, RGB(255, 255, 0));  // its white
    // Moves the pattern three pixels to the right, so its black column 0 falls on x = 3. The
    // destination is only 8 wide, so the column appears once.
    SetBrushOrg(dest.dc, 3, 0);
    PatBlt(dest.dc, 0, 0, 8, 1, PATCOPY);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dest.at(x, 0), x == 3 ? RGB(0, 0, 255) : RGB(255, 255, 0)) << x;
    SelectObject(dest.dc, old);
    DeleteObject(brush);
}

}  // namespace
}  // namespace vtl::test
