// The items and selection of a list box without its window: indexes,
// the storage limit, sorting positions, the three selection modes and
// the searches.
#include <gtest/gtest.h>

#include "user/controls/listbox_model.h"

namespace vtl::platform::controls {
namespace {

// Fills a ListModel by appending and checks the index, count or error code that each call gives
// back. Selection and caret are state of the model that insertions and erasures shift, so the
// order of calls within a test matters. Searching and sorting are checked by position alone.
ListModel with(std::initializer_list<const char*> texts, SelectionMode mode = SelectionMode::Single) {
    ListModel m;
    m.set_mode(mode);
    for (const char* t : texts) m.insert(-1, ListItem{t});
    return m;
}

TEST(ListModel, InsertionChecksTheIndexAndTheStorage) {
    ListModel m = with({"a", "b"});
    // Positions 0 to the item count are valid and -1 appends; with two items, 5 lies past the end
    // and -2 is no special value.
    EXPECT_EQ(m.insert(5, ListItem{"x"}), LB_ERR);
    EXPECT_EQ(m.insert(-2, ListItem{"x"}), LB_ERR);
    EXPECT_EQ(m.insert(2, ListItem{"c"}), 2) << "the end is a valid index";
    ListModel full;
    std::string big(1000, 'x');
    int n = 0;
    while (full.insert(-1, ListItem{big}) >= 0) ++n;
    // A text costs its length, one more byte and a fixed overhead. Whole items only are counted,
    // so the division rounds down.
    EXPECT_EQ(n, static_cast<int>(ListModel::kStorageLimit / (big.size() + 1 + ListModel::kItemOverhead)));
    EXPECT_EQ(full.insert(-1, ListItem{big}), LB_ERRSPACE);
    // Erasing gives the storage back, so one more item of the same size fits.
    full.erase(0);
    EXPECT_GE(full.insert(-1, ListItem{big}), 0);
    ListModel data;
    // Without strings the text of an item costs nothing, and the overhead alone decides how many
    // fit.
    data.set_has_strings(false);
    int items = 0;
    while (data.insert(-1, ListItem{"ignored", 7}) >= 0) ++items;
    EXPECT_EQ(items, static_cast<int>(ListModel::kStorageLimit / ListModel::kItemOverhead));
}

TEST(ListModel, TheSelectionAndCaretMoveWithTheirItems) {
    ListModel m = with({"a", "b", "c"});
    // Also moves the caret to 1. The insertion in front then shifts both to 2.
    m.select_only(1);
    m.insert(0, ListItem{"z"});
    EXPECT_EQ(m.current(), 2);
    EXPECT_EQ(m.caret(), 2);
    m.erase(2);
    EXPECT_EQ(m.current(), LB_ERR) << "the selected item is gone";
    EXPECT_EQ(m.caret(), 2) << "the caret stays at its place";
    // Removes the last item, so the caret has no item at 2 any more and falls back to 1.
    m.erase(2);
    EXPECT_EQ(m.caret(), 1);
    EXPECT_EQ(m.erase(7), LB_ERR);
}

TEST(ListModel, ModesSelectOneOrManyItems) {
    ListModel m = with({"a", "b", "c", "d", "e"}, SelectionMode::Extended);
    m.select_range(1, 3, true, true);
    EXPECT_EQ(m.selected_items(), (std::vector<int>{1, 2, 3}));
    // The ends may come in either order: 4 to 0 covers all five items, and the first false
    // deselects them.
    m.select_range(4, 0, false, false);
    EXPECT_EQ(m.selected_count(), 0);
    m.set_selected(4, true);
    // With false as the last argument the selection outside the range stays, which is why item 4
    // is still selected.
    m.select_range(0, 1, true, false);
    EXPECT_EQ(m.selected_items(), (std::vector<int>{0, 1, 4}));
    m.set_caret(3);
    EXPECT_EQ(m.current(), 3) << "a multiple-selection list answers its caret";
    ListModel single = with({"a", "b"});
    EXPECT_EQ(single.current(), LB_ERR);
    // An index of -1 leaves nothing selected.
    single.select_only(-1);
    EXPECT_EQ(single.current(), LB_ERR);
}

TEST(ListModel, SearchesWrapFromAfterTheStartAndIgnoreCase) {
    ListModel m = with({"Apple", "banana", "APPLE", "cherry"});
    struct Case {
        int start;
        const char* text;
        bool exact;
        int found;
    };
    // The search begins one past the start and can come back round to it. From 2 it looks at 3,
    // wraps and finds "Apple" at 0; from 3 it goes through the whole list and ends at 3 itself. A
    // start past the end, such as 9, still searches the list. An exact search needs the whole
    // text, so "app" finds nothing.
    const Case cases[] = {
        {-1, "apple", true, 0}, {0, "apple", true, 2}, {2, "apple", true, 0}, {-1, "app", true, LB_ERR},
        {-1, "APP", false, 0},  {0, "b", false, 1},    {3, "C", false, 3},    {9, "cherry", true, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(m.find(c.start, c.text, 0, c.exact), c.found) << c.start << " " << c.text;
    EXPECT_EQ(m.find_initial(1, 'a'), 2);
    ListModel data;
    data.set_has_strings(false);
    data.insert(-1, ListItem{"", 10});
    data.insert(-1, ListItem{"", 20});
    EXPECT_EQ(data.find(-1, "", 20, true), 1) << "without strings the data is compared";
}

TEST(ListModel, SortedPositionsFollowEqualItems) {
    ListModel m = with({"a", "c", "c", "e"});
    auto before = [](const std::string& added) {
        // The sign tells where the listed item lies relative to the new one: negative before it,
        // zero equal, positive after it.
        return [added](const ListItem& e, int) { return e.text < added ? -1 : e.text == added ? 0 : 1; };
    };
    EXPECT_EQ(m.sorted_position(before("0")), 0);
    // The equal items are at 1 and 2, so the new one goes behind them at 3.
    EXPECT_EQ(m.sorted_position(before("c")), 3);
    EXPECT_EQ(m.sorted_position(before("d")), 3);
    EXPECT_EQ(m.sorted_position(before("z")), 4);
}

}  // namespace
}  // namespace vtl::platform::controls
