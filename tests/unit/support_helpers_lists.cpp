// List-box and combo-box operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/user_actions.h"
#include "support_helpers_fixture.h"

namespace vtl::test {
namespace {

using Texts = std::vector<std::string>;
using SupportHelperLists = SupportHelpersTest;

LRESULT extent_of(HWND list) { return SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0); }

// Measures with the font the list box reports, because a fresh context starts with the system font
// and would give other widths. The old font is selected back before the context is released.
int text_width(HWND list, const std::string& text) {
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0)));
    SIZE size{0, 0};
    GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return size.cx;
}

TEST_F(SupportHelperLists, HorizontalExtentIsTheWidestTextPlusTen) {
    HWND list = control("listbox", WS_HSCROLL, 1120, "", RECT{0, 0, 120, 100});
    // A proportional font makes the width depend on the letters and not just on their number.
    SendMessage(list, WM_SETFONT, static_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), 0);
    LB_SETHORIZONTALSIZE(list);
    EXPECT_EQ(extent_of(list), 10) << "an empty list";

    // An item longer than the usual path buffer is measured whole.
    std::string long_item(600, 'W');
    for (const std::string& t : {std::string("short"), long_item, std::string("middle text")})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    LB_SETHORIZONTALSIZE(list);
    // The expected value is cut to its low 16 bits, so a sum above 65535 is compared after
    // wrapping.
    EXPECT_EQ(extent_of(list), (text_width(list, long_item) + 10) & 0xFFFF);

    // The list is unsorted, so index 1 is the long item. The extent must shrink afterwards, which
    // shows that it is worked out anew and not merely raised.
    SendMessage(list, LB_DELETESTRING, 1, 0);
    LB_SETHORIZONTALSIZE(list);
    EXPECT_EQ(extent_of(list), text_width(list, "middle text") + 10);
    // A null window has to be tolerated; the call only needs to return.
    LB_SETHORIZONTALSIZE(0);
}

TEST_F(SupportHelperLists, OwnerDrawnListsAskTheirParentForTheWidths) {
    std::vector<std::pair<UINT, LPARAM>> asked;
    HWND owner = create_test_window("owner", [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // An empty result leaves the message to the default handling.
        if (msg != WM_MEASUREITEM) return {};
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_LISTBOX || item->CtlID != 1121) return {};
        asked.emplace_back(item->itemID, item->itemData);
        item->itemWidth = static_cast<UINT>(item->itemData * 3);
        return TRUE;
    });
    // Without LBS_HASSTRINGS the LPARAM of LB_ADDSTRING is stored as the item's data, so 40, 70
    // and 20 come back in itemData.
    HWND list = control("listbox", LBS_OWNERDRAWFIXED, 1121, "", RECT{0, 0, 100, 100}, owner);
    asked.clear();
    for (LPARAM data : {40, 70, 20}) SendMessage(list, LB_ADDSTRING, 0, data);
    // Drops any requests made while the list was filled, so that the record holds only those of
    // the call under test.
    asked.clear();
    LB_SETHORIZONTALSIZE(list);
    EXPECT_EQ(asked, (std::vector<std::pair<UINT, LPARAM>>{{0, 40}, {1, 70}, {2, 20}}));
    // The widest answer is 70 * 3 = 210, plus the margin of 10.
    EXPECT_EQ(extent_of(list), 220);
}

TEST_F(SupportHelperLists, ComboBoxAddsSelectingTheNewItemAndDeletesSelectingItsNeighbour) {
    HWND combo = control("combobox", CBS_DROPDOWNLIST | CBS_SORT, 1136, "", RECT{0, 0, 120, 100});
    for (const char* t : {"pear", "apple", "fig"}) {
        // The index is the sorted position: pear goes to 0, apple to 0 in front of it, and fig to
        // 1 between them.
        int index = COMBOBOX_ADDSTRINGANDPOS(combo, t);
        EXPECT_EQ(combo_selection(combo), index);
    }
    ASSERT_EQ(combo_items(combo), (Texts{"apple", "fig", "pear"}));

    // The match ignores case. Fig goes from index 1, pear moves up into its place, and 1 is both
    // returned and selected.
    EXPECT_EQ(COMBOBOX_DELETESTRINGANDPOS(combo, "FI"), 1) << "the first item that begins with the text";
    EXPECT_EQ(combo_items(combo), (Texts{"apple", "pear"}));
    EXPECT_EQ(combo_selection(combo), 1);
    EXPECT_EQ(COMBOBOX_DELETESTRINGANDPOS(combo, "pear"), 0) << "the last item: the new last is selected";
    EXPECT_EQ(combo_selection(combo), 0);
    EXPECT_EQ(COMBOBOX_DELETESTRINGANDPOS(combo, "kiwi"), -1);
    EXPECT_EQ(combo_items(combo), Texts{"apple"});
    // The result is -1 here although the item was deleted, the same as for a text that was not
    // found, so the result alone does not tell the two apart.
    EXPECT_EQ(COMBOBOX_DELETESTRINGANDPOS(combo, "apple"), -1) << "nothing is left to select";
    EXPECT_EQ(combo_selection(combo), -1);
}

}  // namespace
}  // namespace vtl::test
