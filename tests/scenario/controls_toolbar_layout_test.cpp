// The toolbar's layout: where each button goes for a button table and a
// wrap width, and the size the toolbar needs.
#include "scenario/controls_fixture.h"

namespace vtl::test {
namespace {

// Where one button is expected, in the toolbar's client coordinates, with right and bottom
// exclusive.
struct Placed {
    WORD id;
    RECT rect;
};

// One row of the layout test. The needed size is what TOOLBAR_CALCRECT reports for the wrap width,
// and the placed list may name just some of the buttons, as the first case does.
struct LayoutCase {
    const char* name;
    std::vector<TOOLBARBUTTON> table;   // without the terminator
    std::vector<WORD> hidden;
    DWORD style_bits;
    int wrap;
    SIZE needed;
    std::vector<Placed> placed;
};

constexpr TOOLBARBUTTON B(WORD id) { return TOOLBARBUTTON{id, 0, "tip"}; }
constexpr TOOLBARBUTTON Arrow(WORD id) { return TOOLBARBUTTON{id, TBF_DROPDOWN, "arrow"}; }
constexpr TOOLBARBUTTON Sep() { return TOOLBARBUTTON{0, TBF_SEPARATOR, ""}; }

std::vector<TOOLBARBUTTON> dialog_table() {
    std::vector<TOOLBARBUTTON> t;
    // The entry without a tip ends the table and is not copied; make() appends its own terminator.
    for (const TOOLBARBUTTON* b = kDialogToolbar; b->tip; ++b) t.push_back(*b);
    return t;
}

// The narrow parts 416, 417, 436 and 437 are listed beside the buttons they follow, since each id
// is hidden by its own call.
const std::vector<WORD> kServiceHidden = {434, 435, 416, 417, 4056, 436, 407, 437};

class ToolbarLayout : public ControlsTest {
protected:
    // The toolbar made from the case's table, at the wrap width, with its
    // buttons laid out there.
    HWND make(const LayoutCase& c) {
        // A copy, because the cases are const and the library needs a terminated table.
        std::vector<TOOLBARBUTTON> table = c.table;
        table.push_back(TOOLBARBUTTON{0, 0, nullptr});
        HWND toolbar = make_toolbar(main(), table.data(), WS_CHILD | WS_VISIBLE | c.style_bits, 0, 0, 500, 40);
        // Hidden before the toolbar is sized, so the layout made at the wrap width already leaves
        // them out.
        for (WORD id : c.hidden) ctl<decltype(&TOOLBAR_SHOW)>("TOOLBAR_SHOW")(toolbar, id, FALSE);
        // Sized to the wrap width, so the buttons are placed at it.
        run([&] { MoveWindow(toolbar, 0, 0, c.wrap, 300, TRUE); });
        return toolbar;
    }
};

// Checks measuring and placing against the same numbers. An arrow stays with its button: at wrap
// width 60 button 2 alone would fit, ending at 50, but its arrow would end at 62, so both go to
// the second row. With TBS_SINGLEROW a row may be wider than the wrap width, because it breaks at
// separators alone.
TEST_F(ToolbarLayout, ButtonTablesAtSeveralWidthsGiveTheirRectanglesAndNeededSizes) {
    boot_host();
    // A button is 24 by 22 and starts at (3, 2). The next one overlaps it by a pixel, so 3 to 27
    // is followed by 26 to 50, and an arrow overlaps by three, from 24 to 39. A new row inside a
    // group starts 21 lower (2, then 23), and one after a separator 24 lower (23, then 47). The
    // needed height is the lowest bottom plus 2, as 24 + 2 = 26. Without margins the buttons start
    // at (0, 0).
    const std::vector<LayoutCase> cases = {
        {"dialog toolbar in one row", dialog_table(), {}, 0, 2000, {362, 26},
         {{434, {3, 2, 27, 24}}, {416, {24, 2, 39, 24}}, {435, {38, 2, 62, 24}}, {417, {59, 2, 74, 24}},
          {400, {79, 2, 103, 24}}, {403, {148, 2, 172, 24}}, {404, {177, 2, 201, 24}}, {4056, {229, 2, 253, 24}},
          {436, {250, 2, 265, 24}}, {437, {285, 2, 300, 24}}, {412, {305, 2, 329, 24}}, {413, {334, 2, 358, 24}}}},
        {"dialog toolbar one button per row", dialog_table(), {}, 0, 0, {44, 272},
         {{434, {3, 2, 27, 24}}, {416, {24, 2, 39, 24}}, {435, {3, 23, 27, 45}}, {417, {24, 23, 39, 45}},
          {400, {3, 47, 27, 69}}, {401, {3, 68, 27, 90}}, {403, {3, 110, 27, 132}}, {404, {3, 134, 27, 156}},
          {4021, {3, 155, 27, 177}}, {4056, {3, 179, 27, 201}}, {436, {24, 179, 39, 201}},
          {407, {3, 200, 27, 222}}, {412, {3, 224, 27, 246}}, {413, {3, 248, 27, 270}}}},
        {"service dialog hides the history and configuration buttons", dialog_table(), kServiceHidden, 0, 2000,
         {210, 26},
         {{400, {3, 2, 27, 24}}, {403, {72, 2, 96, 24}}, {404, {101, 2, 125, 24}}, {4021, {124, 2, 148, 24}},
          {412, {153, 2, 177, 24}}, {413, {182, 2, 206, 24}}}},
        {"one button at wrap width 0", {B(116)}, {}, 0, 0, {31, 26}, {{116, {3, 2, 27, 24}}}},
        {"empty table", {}, {}, 0, 2000, {4, 26}, {}},
        {"leading separators take no room", {Sep(), Sep(), B(1)}, {}, 0, 2000, {31, 26}, {{1, {3, 2, 27, 24}}}},
        {"a hidden button takes the separators after it along", {B(1), B(2), Sep(), B(3)}, {2}, 0, 2000, {54, 26},
         {{1, {3, 2, 27, 24}}, {3, {26, 2, 50, 24}}}},
        {"a hidden group in the middle leaves the later buttons placed",
         {B(1), Sep(), B(2), B(3), Sep(), B(4)}, {2, 3}, 0, 2000, {54, 26},
         {{1, {3, 2, 27, 24}}, {4, {26, 2, 50, 24}}}},
        {"a button wraps together with its arrow", {B(1), B(2), Arrow(3)}, {}, 0, 60, {44, 47},
         {{1, {3, 2, 27, 24}}, {2, {3, 23, 27, 45}}, {3, {24, 23, 39, 45}}}},
        {"wrapping inside a group", {B(1), B(2), Sep(), B(3), B(4)}, {}, 0, 40, {31, 92},
         {{1, {3, 2, 27, 24}}, {2, {3, 23, 27, 45}}, {3, {3, 47, 27, 69}}, {4, {3, 68, 27, 90}}}},
        {"single row breaks only at a separator", {B(1), B(2), Sep(), B(3), B(4)}, {}, TBS_SINGLEROW, 40, {54, 50},
         {{1, {3, 2, 27, 24}}, {2, {26, 2, 50, 24}}, {3, {3, 26, 27, 48}}, {4, {26, 26, 50, 48}}}},
        {"no margins", {B(1), B(2)}, {}, TBS_NOMARGINS, 2000, {48, 22},
         {{1, {0, 0, 24, 22}}, {2, {23, 0, 47, 22}}}},
    };
    auto calc = ctl<decltype(&TOOLBAR_CALCRECT)>("TOOLBAR_CALCRECT");
    auto get_rect = ctl<decltype(&TOOLBAR_GETRECT)>("TOOLBAR_GETRECT");
    auto rect_from_id = ctl<decltype(&TOOLBAR_RECTFROMID)>("TOOLBAR_RECTFROMID");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND toolbar = make(c);
        ASSERT_TRUE(toolbar);
        RECT need{};
        // The width comes back twice, as the return value and in the rectangle's right; the height
        // is in bottom only.
        EXPECT_EQ(calc(toolbar, &need, c.wrap), c.needed.cx);
        EXPECT_EQ(need.right, c.needed.cx);
        EXPECT_EQ(need.bottom, c.needed.cy);
        // A caller that wants just the width may pass no rectangle.
        EXPECT_EQ(calc(toolbar, nullptr, c.wrap), c.needed.cx);
        RECT got{};
        // This is the size stored by the last layout. It equals the measured one because make()
        // gave the window the same width.
        get_rect(toolbar, &got);
        EXPECT_EQ(got.right, c.needed.cx);
        EXPECT_EQ(got.bottom, c.needed.cy);
        for (const auto& p : c.placed) {
            RECT r{};
            // Stops the test if the id is unknown, since the rectangle would then hold nothing
            // worth comparing.
            ASSERT_TRUE(rect_from_id(toolbar, p.id, &r)) << p.id;
            EXPECT_TRUE(EqualRect(&r, &p.rect)) << "button " << p.id << ": " << r.left << "," << r.top << ","
                                                << r.right << "," << r.bottom;
        }
        // Otherwise the toolbars of earlier cases would pile up in the same parent.
        run([&] { DestroyWindow(toolbar); });
    }
}

TEST_F(ToolbarLayout, CalcRectLeavesTheButtonsWhereTheyAreAndLargeButtonsGrowTheLayout) {
    boot_host();
    const TOOLBARBUTTON table[] = {B(1), B(2), {0, 0, nullptr}};
    // Only one column fits into 30 pixels, as two buttons need 50 + 4 = 54.
    HWND toolbar = make_toolbar(main(), table, WS_CHILD | WS_VISIBLE, 0, 0, 30, 60);
    auto rect_of = [&](WORD id) {
        RECT r{};
        ctl<decltype(&TOOLBAR_RECTFROMID)>("TOOLBAR_RECTFROMID")(toolbar, id, &r);
        return r;
    };
    // Two rows at the window's width of 30.
    EXPECT_EQ(rect_of(2).top, 23);
    RECT need{};
    // Measured for a width the window does not have. The result describes one row, while the
    // buttons must stay in two.
    EXPECT_EQ(ctl<decltype(&TOOLBAR_CALCRECT)>("TOOLBAR_CALCRECT")(toolbar, &need, 2000), 54);
    EXPECT_EQ(need.bottom, 26);
    EXPECT_EQ(rect_of(2).top, 23) << "only measured";

    ctl<decltype(&TOOLBAR_SETLARGEBUTTONS)>("TOOLBAR_SETLARGEBUTTONS")(toolbar, TRUE);
    // Laid out in one row at once; the size stored for the window's width
    // stays until the next layout there.
    RECT second = rect_of(2), expected{34, 2, 66, 31};
    EXPECT_TRUE(EqualRect(&second, &expected));
    RECT stored{};
    ctl<decltype(&TOOLBAR_GETRECT)>("TOOLBAR_GETRECT")(toolbar, &stored);
    // Still 27 + 4 = 31, from the single column of small buttons.
    EXPECT_EQ(stored.right, 31);
    // The right edge of the second large button plus 4, and below it the bottom plus 2: 66 + 4 =
    // 70 and 31 + 2 = 33.
    EXPECT_EQ(ctl<decltype(&TOOLBAR_CALCRECT)>("TOOLBAR_CALCRECT")(toolbar, &need, 2000), 70);
    EXPECT_EQ(need.bottom, 33);
    ctl<decltype(&TOOLBAR_SETLARGEBUTTONS)>("TOOLBAR_SETLARGEBUTTONS")(toolbar, FALSE);
    // Switching back must restore the small measure exactly, with nothing left over from the large
    // buttons.
    EXPECT_EQ(ctl<decltype(&TOOLBAR_CALCRECT)>("TOOLBAR_CALCRECT")(toolbar, &need, 2000), 54);
}

}  // namespace
}  // namespace vtl::test
