// Fonts and text: the faces behind the stock fonts and CreateFont's
// choice, metrics that are the same on every run, and DrawText's layout,
// which DT_CALCRECT must measure exactly as drawn.
#include <cstring>
#include <string>
#include <vector>

#include "harness/machine_fixture.h"
#include "platform/win.h"
#include "unit/gdi_canvas.h"

namespace vtl::test {
namespace {

using Text = MachineTest;

// Asks the DC which face it really uses, which can differ from the name given to CreateFont.
std::string face_of(HDC dc) {
    char name[LF_FACESIZE] = {};
    GetTextFace(dc, sizeof name, name);
    return name;
}

TEST_F(Text, StockFontsAreTheWindowsBitmapFaces) {
    boot();
    struct Case {
        // Each row pairs a stock object with the metrics it must report. The checks compare exact
        // numbers, so replacing a font's data with a similar face of another size fails here.
        int stock;
        const char* face;
        int height, ascent, ave_width, weight;
        bool fixed;
    };
    const Case cases[] = {
        {SYSTEM_FONT, "System", 16, 13, 7, FW_BOLD, false},
        {ANSI_VAR_FONT, "MS Sans Serif", 13, 11, 5, FW_NORMAL, false},
        {SYSTEM_FIXED_FONT, "Fixedsys", 15, 12, 8, FW_NORMAL, true},
        {ANSI_FIXED_FONT, "Courier", 13, 11, 8, FW_NORMAL, true},
        {OEM_FIXED_FONT, "Terminal", 15, 12, 8, FW_NORMAL, true},
    };
    // Nothing is drawn in this test; the canvas merely supplies a DC to select fonts into.
    Canvas c(1, 1);
    for (const Case& k : cases) {
        SelectObject(c.dc, GetStockObject(k.stock));
        TEXTMETRIC tm{};
        // The remaining checks read tm, so a failed call ends the test here.
        ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
        EXPECT_EQ(face_of(c.dc), k.face);
        EXPECT_EQ(tm.tmHeight, k.height) << k.face;
        EXPECT_EQ(tm.tmAscent, k.ascent) << k.face;
        EXPECT_EQ(tm.tmAveCharWidth, k.ave_width) << k.face;
        EXPECT_EQ(tm.tmWeight, k.weight) << k.face;
        // The low bit of tmPitchAndFamily is set for variable pitch.
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, k.fixed) << k.face;
        // The pitch flag alone could be wrong, so the widths are measured too: the narrowest and
        // the widest letters must take equal space in a fixed font.
        if (k.fixed) {
            SIZE i{}, w{};
            GetTextExtentPoint(c.dc, "iiii", 4, &i);
            GetTextExtentPoint(c.dc, "WWWW", 4, &w);
            EXPECT_EQ(i.cx, w.cx) << k.face;
        }
    }
}

TEST_F(Text, CreateFontChoosesTheNearestFace) {
    boot();
    struct Case {
        // The requested height follows CreateFont's rule: a negative value asks for a character
        // height without internal leading, a positive one for the full cell height, and 0 for the
        // default size.
        const char* asked;
        int height, weight;
        BYTE italic, pitch_family;
        const char* face;
        int char_height;  // tmHeight - tmInternalLeading, or the cell when negative
        bool truetype;
    };
    const Case cases[] = {
        {"Times New Roman", -26, 800, 1, 0, "Times New Roman", 26, true},
        {"Times New Roman", -13, FW_BOLD, 1, 0, "Times New Roman", 13, true},
        {"Small Fonts", -9, FW_NORMAL, 0, 0, "Small Fonts", 9, false},
        {"Arial", -16, FW_NORMAL, 0, 0, "Arial", 16, true},
        {"Helv", -8, FW_NORMAL, 0, 0, "MS Sans Serif", 11, false},  // nothing smaller than 8 points
        {"MS Sans Serif", -13, FW_NORMAL, 0, 0, "MS Sans Serif", 13, false},
        {"MS Sans Serif", 20, FW_NORMAL, 0, 0, "MS Sans Serif", -20, false},
        {"No Such Face", -12, FW_NORMAL, 0, FF_ROMAN, "Times New Roman", 12, true},
        {"", -12, FW_NORMAL, 0, FIXED_PITCH | FF_MODERN, "Courier New", 12, true},
        {"", 0, FW_NORMAL, 0, 0, "System", -16, false},
    };
    Canvas c(1, 1);
    for (const Case& k : cases) {
        // The width of 0 leaves the choice of width to the font mapper. After the weight come
        // italic, underline and strikeout, then the character set, three precision and quality
        // values, the pitch and family, and the face name.
        HFONT f = CreateFont(k.height, 0, 0, 0, k.weight, k.italic, 0, 0, ANSI_CHARSET, 0, 0, 0, k.pitch_family, k.asked);
        HGDIOBJ old = SelectObject(c.dc, f);
        TEXTMETRIC tm{};
        GetTextMetrics(c.dc, &tm);
        EXPECT_EQ(face_of(c.dc), k.face) << k.asked << " " << k.height;
        // The sign in the table picks what is measured. For "Helv" at -8 the character height must
        // come to 11; for "MS Sans Serif" at 20 the table holds -20, so the negated cell height
        // must match it.
        int measured = k.char_height > 0 ? tm.tmHeight - tm.tmInternalLeading : -tm.tmHeight;
        EXPECT_EQ(measured, k.char_height) << k.asked << " " << k.height;
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0, k.truetype) << k.asked;
        // The TrueType faces come in one bold weight: the row asking for 800 must report FW_BOLD,
        // which is 700, just like the row asking for 700.
        if (k.truetype && k.weight >= FW_BOLD) {
            EXPECT_EQ(tm.tmWeight, FW_BOLD) << k.asked;
        }
        EXPECT_EQ(tm.tmItalic, k.italic) << k.asked;
        // The font has to leave the DC before it can be deleted, and the next row then starts from
        // the same font again.
        SelectObject(c.dc, old);
        DeleteObject(f);
    }
}

TEST_F(Text, MetricsAndExtentsAreTheSameOnEveryMachine) {
    const char* sentence = "The quick brown fox jumps over the lazy dog, 0123456789.";
    std::vector<int> runs;
    // Both passes boot a new machine and append three widths in the same order: system font,
    // variable ANSI font, then bold italic Times. Entries 0 to 2 thus belong to the first run and
    // 3 to 5 to the second.
    for (int run = 0; run < 2; ++run) {
        boot();
        Canvas c(1, 1);
        for (int stock : {SYSTEM_FONT, ANSI_VAR_FONT}) {
            SelectObject(c.dc, GetStockObject(stock));
            DWORD e = GetTextExtent(c.dc, sentence, static_cast<int>(std::strlen(sentence)));
            // GetTextExtent packs the width into the low word and the height into the high word;
            // only the width is kept.
            runs.push_back(LOWORD(e));
            // The extent is the sum of the characters' widths.
            int sum = 0;
            for (const char* p = sentence; *p; ++p) {
                int w = 0;
                // First and last character are equal, so a single width is written to w. The cast
                // to BYTE keeps a signed char from turning into a negative character code.
                GetCharWidth(c.dc, static_cast<BYTE>(*p), static_cast<BYTE>(*p), &w);
                sum += w;
            }
            EXPECT_EQ(static_cast<int>(LOWORD(e)), sum);
        }
        HFONT tt = CreateFont(-13, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
        SelectObject(c.dc, tt);
        runs.push_back(LOWORD(GetTextExtent(c.dc, sentence, static_cast<int>(std::strlen(sentence)))));
        SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(tt);
        shut_down();
    }
    // The loop below indexes up to runs[5], so a wrong size has to stop the test first.
    ASSERT_EQ(runs.size(), 6u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(runs[i], runs[i + 3]);
}

// Drawn opaque in a colour of its own into the rectangle DT_CALCRECT
// gives, the text's cells cover exactly that rectangle.
TEST_F(Text, CalcRectIsTheRectangleTheWrappedTextOccupies) {
    boot();
    Canvas c(200, 120);
    SelectObject(c.dc, GetStockObject(ANSI_VAR_FONT));
    SetBkColor(c.dc, RGB(255, 0, 0));
    // Opaque text paints the whole character cell in the background colour, so the extent of
    // non-white pixels shows the cells and not merely the ink of the letters.
    SetBkMode(c.dc, OPAQUE);
    const char* text = "A sentence long enough that it breaks over several lines of the box.";
    for (UINT align : {UINT{DT_LEFT}, UINT{DT_CENTER}}) {
        PatBlt(c.dc, 0, 0, 200, 120, WHITENESS);
        // The width of 100 sets where lines break. The bottom equals the top because DT_CALCRECT
        // works out the height itself.
        RECT calc{10, 5, 110, 5};
        int h = DrawText(c.dc, text, -1, &calc, DT_CALCRECT | DT_WORDBREAK | align);
        TEXTMETRIC tm;
        GetTextMetrics(c.dc, &tm);
        EXPECT_GE(h, 3 * tm.tmHeight);
        // A remainder would mean that something other than whole lines was added to the height.
        EXPECT_EQ(h % tm.tmHeight, 0);
        // The right edge may move in to the widest line, but never beyond the width that was
        // given.
        EXPECT_LE(calc.right, 110);
        RECT box = calc;
        // Drawing uses the possibly narrower measured box. The widest line fills it exactly, so
        // the text must still break at the same places, and that line reaches both the left and
        // the right side even when centred.
        DrawText(c.dc, text, -1, &box, DT_WORDBREAK | align);
        RECT drawn = c.extent_not(kWhite);
        EXPECT_EQ(drawn.left, calc.left);
        EXPECT_EQ(drawn.top, calc.top);
        EXPECT_EQ(drawn.right, calc.right);
        EXPECT_EQ(drawn.bottom, calc.bottom);
        EXPECT_EQ(h, calc.bottom - calc.top);
    }
}

TEST_F(Text, PrefixesUnderlineTheMnemonicAndDoubledAmpersandsShowOne) {
    boot();
    Canvas c(80, 20);
    SelectObject(c.dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{0, 0, 80, 20};
    RECT calc = r;
    DrawText(c.dc, "A&&B", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    SIZE shown{};
    // GetTextExtentPoint gives ampersands no special meaning, so measuring "A&B" yields the width
    // that "A&&B" must have after prefix handling.
    GetTextExtentPoint(c.dc, "A&B", 3, &shown);
    EXPECT_EQ(calc.right - calc.left, shown.cx);

    DrawText(c.dc, "&File", -1, &r, DT_SINGLELINE);
    int f_width = 0;
    GetCharWidth(c.dc, 'F', 'F', &f_width);
    TEXTMETRIC tm;
    GetTextMetrics(c.dc, &tm);
    // The underline is a line under the first character only.
    int line = -1;
    // Rows from tmAscent down lie below the baseline, where an F has no ink. A row that is black
    // at both the first and the last column of the F must therefore be the underline. The search
    // stops at the first such row.
    for (int y = tm.tmAscent; y < tm.tmHeight && line < 0; ++y)
        if (c.at(0, y) == kBlack && c.at(f_width - 1, y) == kBlack) line = y;
    // The row is used as a coordinate next, so a missing underline ends the test.
    ASSERT_GE(line, 0);
    EXPECT_EQ(c.at(f_width + 2, line), kWhite);
    RECT plain{0, 0, 80, 20};
    // Transparent text erases nothing, so the first drawing has to be cleared before the second is
    // measured.
    PatBlt(c.dc, 0, 0, 80, 20, WHITENESS);
    DrawText(c.dc, "&File", -1, &plain, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(c.extent_not(kWhite).right, f_width * 3);  // "&File" drawn as it is, ampersand included
}

TEST_F(Text, SingleLinesCentreAndTabsExpand) {
    boot();
    Canvas c(100, 40);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    // The default background mode is opaque, so the green cells mark the full text box. The system
    // font is 16 high, which puts the centred top at (40 - 16) / 2 = 12.
    SetBkColor(c.dc, RGB(0, 255, 0));
    RECT r{0, 0, 100, 40};
    DrawText(c.dc, "Mid", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    RECT cell = c.extent_not(kWhite);
    SIZE s{};
    GetTextExtentPoint(c.dc, "Mid", 3, &s);
    EXPECT_EQ(cell.left, (100 - s.cx) / 2);
    EXPECT_EQ(cell.top, (40 - s.cy) / 2);

    TEXTMETRIC tm;
    GetTextMetrics(c.dc, &tm);
    // Wider than the canvas, which does no harm because DT_CALCRECT measures without drawing.
    RECT tabs{0, 0, 200, 20};
    DrawText(c.dc, "a\tb", -1, &tabs, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    int b = 0;
    GetCharWidth(c.dc, 'b', 'b', &b);
    // The tab ends at the first tab stop (eight average characters) or just past it.
    EXPECT_GE(tabs.right, 8 * tm.tmAveCharWidth + b);
    EXPECT_LT(tabs.right, 8 * tm.tmAveCharWidth + b + tm.tmMaxCharWidth);
}

TEST_F(Text, TextAlignPlacesTheReferencePointAndMovesTheCurrentPosition) {
    boot();
    Canvas c(100, 60);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    SetBkColor(c.dc, RGB(0, 0, 255));
    TEXTMETRIC tm;
    GetTextMetrics(c.dc, &tm);
    struct Case {
        UINT align;
        int top;  // where the cell's top lands for y = 40
    };
    // The system font has an ascent of 13 and a height of 16, so for y = 40 the cell tops are 40,
    // 27 and 24.
    const Case cases[] = {{TA_TOP, 40}, {TA_BASELINE, 40 - tm.tmAscent}, {TA_BOTTOM, 40 - tm.tmHeight}};
    for (const Case& k : cases) {
        // Clearing on each pass keeps the extent to the string just drawn.
        PatBlt(c.dc, 0, 0, 100, 60, WHITENESS);
        SetTextAlign(c.dc, k.align);
        TextOut(c.dc, 10, 40, "Hg", 2);
        EXPECT_EQ(c.extent_not(kWhite).top, k.top) << k.align;
    }
    // With TA_UPDATECP, TextOut ignores the coordinates passed to it. It starts at the current
    // position, x = 5, and then advances that position by the width of the text.
    SetTextAlign(c.dc, TA_UPDATECP);
    MoveTo(c.dc, 5, 0);
    TextOut(c.dc, 0, 0, "ab", 2);
    SIZE s{};
    GetTextExtentPoint(c.dc, "ab", 2, &s);
    EXPECT_EQ(LOWORD(GetCurrentPosition(c.dc)), 5 + s.cx);
}

}  // namespace
}  // namespace vtl::test
