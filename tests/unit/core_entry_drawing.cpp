// The drawing of history entries shared by the popup menu and the
// floaters' lists: how an entry splits, how it measures, and its pixels in
// a list box and a menu item by state and flag.
#include <gtest/gtest.h>

#include <string>

#include "core/entry_drawing.h"
#include "harness/test_windows.h"
#include "support_fixture.h"

namespace vtl::test {
namespace {

using namespace vtl::core;

constexpr int kWidth = 200, kHeight = 20;

// A memory bitmap the size of one item, for drawing an entry and then looking at its pixels. It
// starts black, so a test for the background colour also shows that the drawing filled the item.
class Canvas {
public:
    Canvas() {
        HDC screen = GetDC(0);
        dc_ = CreateCompatibleDC(screen);
        // Made compatible with the screen and not with dc_: a new memory DC holds a monochrome
        // bitmap, and one compatible with it would have no colours.
        bitmap_ = CreateCompatibleBitmap(screen, kWidth, kHeight);
        ReleaseDC(0, screen);
        old_ = SelectObject(dc_, bitmap_);
        RECT r{0, 0, kWidth, kHeight};
        FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    ~Canvas() {
        // The old bitmap goes back first, because a bitmap cannot be deleted while it is selected
        // into a DC.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // Copies are forbidden because two objects would each delete the same DC and bitmap.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return dc_; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    // The columns (x) where any pixel differs from the background.
    int first_ink(COLORREF back) const {
        // Goes column by column from the left, so the first hit is the leftmost drawn pixel; -1
        // means that the whole canvas has the background's colour.
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y)
                if (at(x, y) != back) return x;
        return -1;
    }
    int last_ink(COLORREF back) const {
        for (int x = kWidth - 1; x >= 0; --x)
            for (int y = 0; y < kHeight; ++y)
                if (at(x, y) != back) return x;
        return -1;
    }
    // Looks for an exact match, so at least one pixel must have the pure colour.
    bool has(COLORREF colour) const {
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y)
                if (at(x, y) == colour) return true;
        return false;
    }

private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
};

class CoreEntryDrawing : public SupportTest {
protected:
    // A stock font belongs to the system, so nobody has to delete it.
    HFONT font() const { return static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }
    // Fills in the item as Windows would pass it in WM_DRAWITEM, with the canvas as its whole
    // rectangle. The canvas must outlive the result, which holds its DC.
    DRAWITEMSTRUCT item(const Canvas& canvas, UINT type, UINT state, UINT action = ODA_DRAWENTIRE, HWND list = 0) {
        DRAWITEMSTRUCT d{};
        d.CtlType = type;
        d.itemAction = action;
        d.itemState = state;
        d.hwndItem = list;
        d.hDC = canvas.dc();
        d.rcItem = RECT{0, 0, kWidth, kHeight};
        return d;
    }
    COLORREF sys(int index) const { return GetSysColor(index); }
};

TEST_F(CoreEntryDrawing, AnEntrySplitsIntoItsPathAndNameByTheFlags) {
    struct Case {
        const char* text;
        WORD flags;
        const char* path;
        const char* name;
    } const cases[] = {
        {"c:\\docs\\letter.txt", 0, "c:\\docs\\", "letter.txt"},
        {"c:\\letter.txt", 0, "c:\\", "letter.txt"},
        {"c:\\docs\\letter.txt", kEntryUpperCase, "c:\\docs\\", "LETTER.TXT"},
        {"c:\\docs\\letter.txt", kEntryHidePath, "", "letter.txt"},
        {"Main", kEntryUpperCase, "", "MAIN"},
        {"c:\\a\\b\\long name.doc", kEntryTwoColumns, "c:\\a\\b\\", "long name.doc"},
    };
    // The path keeps its last backslash, so path and name together give the entry again. Upper
    // case touches the name alone, and an entry without a backslash, such as "Main", is all name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EntryParts parts = split_entry(c.text, c.flags);
        EXPECT_STREQ(parts.path, c.path);
        EXPECT_STREQ(parts.name, c.name);
    }
    // The three spellings show that the case of the letters does not matter, that the "2" makes
    // the second kind, and that any other number, as in "{{SEP3}}", leaves an ordinary entry of
    // kind 0.
    EXPECT_EQ(separator_kind("{{sep}}"), 1);
    EXPECT_EQ(separator_kind("{{SEP2}}"), 2);
    EXPECT_EQ(separator_kind("{{SEP3}}"), 0);
}

TEST_F(CoreEntryDrawing, TwoColumnsMeasureThePathInTheVariableFontAndSeparatorsKeepTheirHeights) {
    HDC dc = GetDC(0);
    EntrySize one = measure_entry(dc, font(), "c:\\docs\\letter.txt", 0);
    EntrySize two = measure_entry(dc, font(), "c:\\docs\\letter.txt", kEntryTwoColumns);
    // The expected widths are measured with GDI itself: the path in the variable font, the name
    // and the whole entry in the item's font. The counts 8, 10 and 18 are the lengths of these
    // strings.
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SIZE path{};
    GetTextExtentPoint(dc, "c:\\docs\\", 8, &path);
    SelectObject(dc, font());
    SIZE name{}, whole{};
    GetTextExtentPoint(dc, "letter.txt", 10, &name);
    GetTextExtentPoint(dc, "c:\\docs\\letter.txt", 18, &whole);
    // The DC gets its own font back before it is released, so that no font of the test stays
    // selected in it.
    SelectObject(dc, old);
    // Without two columns the whole entry counts as the name and the path takes no width; with
    // them each part has a width of its own.
    EXPECT_EQ(one.pathWidth, 0);
    EXPECT_EQ(one.nameWidth, whole.cx);
    EXPECT_EQ(two.pathWidth, path.cx);
    EXPECT_EQ(two.nameWidth, name.cx);
    EXPECT_GT(two.height, 0);
    EXPECT_EQ(measure_entry(dc, font(), "{{SEP}}", 0).height, 3);
    EXPECT_EQ(measure_entry(dc, font(), "{{SEP2}}", 0).height, 5);
    ReleaseDC(0, dc);
}

TEST_F(CoreEntryDrawing, ColoursFollowTheItemsStateInMenusAndLists) {
    // Gives the list items a real window in hwndItem. It never receives the focus, so the selected
    // item is expected with a frame only, unless the flag asks for the focus colours.
    HWND list = create_test_window("list", nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 50, 50);
    struct Case {
        const char* what;
        UINT type;
        UINT state;
        WORD flags;
        int back;  // the system colour of the background
        int text;  // and of the text (-1: gray 0x808080 when COLOR_GRAYTEXT is 0)
        bool frame;
    } const cases[] = {
        {"menu item", ODT_MENU, 0, kEntryMenuItem, COLOR_MENU, COLOR_MENUTEXT, false},
        {"selected menu item", ODT_MENU, ODS_SELECTED, kEntryMenuItem, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, false},
        {"grayed menu item", ODT_MENU, ODS_GRAYED, kEntryMenuItem, COLOR_MENU, COLOR_GRAYTEXT, false},
        {"list item", ODT_LISTBOX, 0, 0, COLOR_WINDOW, COLOR_WINDOWTEXT, false},
        {"selected, list without focus", ODT_LISTBOX, ODS_SELECTED, 0, COLOR_WINDOW, COLOR_WINDOWTEXT, true},
        {"selected, focus colours asked", ODT_LISTBOX, ODS_SELECTED, kEntryFocusColours, COLOR_HIGHLIGHT,
         COLOR_HIGHLIGHTTEXT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas;
        // Each case has a fresh canvas, so no pixel of an earlier one can satisfy a check; menu
        // items are given no window.
        DRAWITEMSTRUCT d = item(canvas, c.type, c.state, ODA_DRAWENTIRE, c.type == ODT_LISTBOX ? list : 0);
        draw_entry(d, font(), "c:\\docs\\letter.txt", c.flags, 0);
        COLORREF back = sys(c.back), text = sys(c.text);
        // Where the system has no solid gray, GetSysColor gives 0 for COLOR_GRAYTEXT, and the
        // drawing is expected to use middle gray instead.
        if (c.text == COLOR_GRAYTEXT && text == 0) text = RGB(128, 128, 128);
        // The point (195, 10) lies to the right of the short text, so it shows the plain
        // background.
        EXPECT_EQ(canvas.at(kWidth - 5, kHeight / 2), back);
        EXPECT_TRUE(canvas.has(text));
        // A corner and a point on the bottom edge both have the highlight colour exactly when
        // there is a frame or the whole item is highlighted. For the selected item without focus
        // only the frame can give it.
        EXPECT_EQ(canvas.at(0, 0) == sys(COLOR_HIGHLIGHT) && canvas.at(kWidth / 2, kHeight - 1) == sys(COLOR_HIGHLIGHT),
                  c.frame || c.back == COLOR_HIGHLIGHT);
        // Menus start the text at 10, lists at 2 (a frame of another colour
        // than the background comes first).
        bool visibleFrame = c.frame && c.back != COLOR_HIGHLIGHT;
        // A frame that stands out from the background puts the first ink at column 0, so the
        // comparison must then be false; in the other cases the text has to keep its margin.
        EXPECT_EQ(canvas.first_ink(back) >= (c.type == ODT_MENU ? 10 : 2), !visibleFrame);
    }
}

TEST_F(CoreEntryDrawing, TheNameIsRightAlignedWithoutAColumnAndFollowsTheColumnWithOne) {
    COLORREF back = sys(COLOR_WINDOW);
    Canvas right;
    draw_entry(item(right, ODT_LISTBOX, 0), font(), "c:\\docs\\letter.txt", kEntryTwoColumns, 0);
    // The last ink must be in column 196 or 197: the name ends at the margin of two pixels, and up
    // to two more may be blank beside the last letter.
    EXPECT_GE(right.last_ink(back), kWidth - 2 - 2);
    EXPECT_LT(right.last_ink(back), kWidth - 2);
    Canvas column;
    draw_entry(item(column, ODT_LISTBOX, 0), font(), "c:\\docs\\letter.txt", kEntryTwoColumns, 80);
    // With the column at 80 the short name begins there and ends before 160, far from the right
    // edge.
    EXPECT_LT(column.last_ink(back), kWidth - 40);
    Canvas hidden;
    draw_entry(item(hidden, ODT_LISTBOX, 0), font(), "c:\\docs\\letter.txt", kEntryHidePath, 0);
    Canvas whole;
    draw_entry(item(whole, ODT_LISTBOX, 0), font(), "c:\\docs\\letter.txt", 0, 0);
    EXPECT_LT(hidden.last_ink(back), whole.last_ink(back)) << "without its path the entry is shorter";
}

TEST_F(CoreEntryDrawing, SeparatorsAreBlackLinesOfOneAndThreePixelsAndTheCheckMarkATick) {
    // The rows counted here are those of the line alone; the heights measured for separators, 3
    // and 5, have a row of background above and below it.
    for (auto [text, rows] : {std::pair{"{{SEP}}", 1}, std::pair{"{{SEP2}}", 3}}) {
        SCOPED_TRACE(text);
        Canvas canvas;
        draw_entry(item(canvas, ODT_MENU, 0), font(), text, kEntryMenuItem, 0);
        int black = 0;
        // Counts the black pixels down the middle column. The canvas starts with all 20 of them
        // black, so 1 or 3 also proves that the background was filled.
        for (int y = 0; y < kHeight; ++y) black += canvas.at(kWidth / 2, y) == RGB(0, 0, 0) ? 1 : 0;
        EXPECT_EQ(black, rows);
        EXPECT_EQ(canvas.at(kWidth / 2, kHeight / 2), RGB(0, 0, 0));
    }
    Canvas checked;
    // Both this call and the plain one below end with TRUE and differ only in ODS_CHECKED, so it
    // is the item's state that brings the tick.
    draw_entry(item(checked, ODT_MENU, ODS_CHECKED), font(), "Toolbar", kEntryMenuItem, 0, TRUE);
    COLORREF ink = sys(COLOR_MENUTEXT);
    // The tick goes from (2, 10) down to (4, 17) and up to (8, 2), and a second stroke runs one
    // pixel to its right.
    EXPECT_EQ(checked.at(2, kHeight / 2), ink);
    EXPECT_EQ(checked.at(4, kHeight - 3), ink);
    EXPECT_EQ(checked.at(8, 2), ink);
    EXPECT_EQ(checked.at(9, 2), ink) << "two parallel strokes";
    Canvas plain;
    draw_entry(item(plain, ODT_MENU, 0), font(), "Toolbar", kEntryMenuItem, 0, TRUE);
    // The lowest point of the tick, (4, 17), lies left of where menu text starts, so the text
    // cannot colour it by chance.
    EXPECT_NE(plain.at(4, kHeight - 3), ink);
}

}  // namespace
}  // namespace vtl::test
