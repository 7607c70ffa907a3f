// The items of a list box and their selection, without any window: the
// order (sorted or as inserted), the storage limit that makes a list box
// answer LB_ERRSPACE, the three selection modes with the caret and the
// anchor, and the searches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::platform::controls {

struct ListItem {
    std::string text;  // empty in lists without strings
    LPARAM data = 0;
    bool selected = false;
    int height = 0;  // variable-height owner-drawn lists
};

enum class SelectionMode { Single, Multiple, Extended };

class ListModel {
public:
    // A list box keeps its items in a segment of its own: each item costs
    // its text and terminator (lists with strings) and kItemOverhead bytes.
    static constexpr size_t kStorageLimit = 0xFFF0;
    static constexpr size_t kItemOverhead = 6;
    static constexpr int kMaxItems = 0x7FFF;

    void set_mode(SelectionMode m) { mode_ = m; }
    SelectionMode mode() const { return mode_; }
    void set_has_strings(bool on) { has_strings_ = on; }
    bool has_strings() const { return has_strings_; }

    int count() const { return static_cast<int>(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const ListItem& at(int index) const { return items_[static_cast<size_t>(index)]; }
    ListItem& at(int index) { return items_[static_cast<size_t>(index)]; }

    // Inserts at index (-1: at the end); LB_ERR for a bad index, LB_ERRSPACE
    // when the list is full. The selection and caret move with their items.
    int insert(int index, ListItem item);
    // Where a new item goes in a sorted list: after the items that compare
    // lower or equal (compare(existing, its index) < 0: existing sorts first).
    int sorted_position(const std::function<int(const ListItem& existing, int index)>& compare) const;
    // Removes an item; the remaining count or LB_ERR.
    int erase(int index);
    void clear();

    // ---- Selection
    int caret() const { return caret_; }
    void set_caret(int index);
    int anchor() const { return anchor_; }
    void set_anchor(int index) { anchor_ = valid(index) ? index : -1; }
    // Single selection: the selected item, or LB_ERR.
    int current() const;
    // Single selection: selects index alone (-1: none) and moves the caret.
    void select_only(int index);
    void set_selected(int index, bool on);
    // Selects first..last (either order) and, with `exclusive`, nothing else.
    void select_range(int first, int last, bool on, bool exclusive);
    int selected_count() const;
    std::vector<int> selected_items() const;

    // Case-insensitive search after `start` (-1: from the top), wrapping
    // round; a prefix unless `exact`. Lists without strings compare data.
    int find(int start, const std::string& text, LPARAM data, bool exact) const;
    // The next item after `start` whose text begins with the character.
    int find_initial(int start, char ch) const;

    // Storage used, as the limit counts it.
    size_t storage() const { return storage_; }

private:
    size_t cost(const ListItem& item) const {
        return kItemOverhead + (has_strings_ ? item.text.size() + 1 : 0);
    }

    std::vector<ListItem> items_;
    SelectionMode mode_ = SelectionMode::Single;
    bool has_strings_ = true;
    int caret_ = -1;
    int anchor_ = -1;
    size_t storage_ = 0;
};

}  // namespace vtl::platform::controls
