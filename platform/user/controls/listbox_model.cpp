/*
 * Keeps the items in one vector, with a selected flag in each, next to a caret, an anchor and a
 * running total of storage. Inserting and erasing adjust all of these together, so caret and
 * anchor stay either -1 or a valid index. The selection methods only alter flags and indices;
 * notifying and redrawing are left to the caller.
 */
#include "user/controls/listbox_model.h"

#include <algorithm>

namespace vtl::platform::controls {
namespace {

bool prefix_equal(const std::string& item, const std::string& prefix, bool exact) {
    // The length test also keeps item[i] within bounds in the loop below.
    if (exact ? item.size() != prefix.size() : item.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (AnsiUpperChar(item[i]) != AnsiUpperChar(prefix[i])) return false;
    return true;
}

}  // namespace

int ListModel::insert(int index, ListItem item) {
    if (index < -1 || index > count()) return LB_ERR;
    // With strings, "abc" costs 6 + 3 + 1 = 10 bytes. Nothing has been altered yet, so a refused
    // insert leaves the list as it was.
    if (count() >= kMaxItems || storage_ + cost(item) > kStorageLimit) return LB_ERRSPACE;
    if (!has_strings_) item.text.clear();
    if (index == -1) index = count();
    // Must come before the move, which may leave item.text empty and the cost too low.
    storage_ += cost(item);
    items_.insert(items_.begin() + index, std::move(item));
    // An item at the insertion point is pushed down, so a caret on 2 becomes 3 after an insert at
    // 2; -1 stays -1.
    if (caret_ >= index) ++caret_;
    if (anchor_ >= index) ++anchor_;
    return index;
}

// A binary search for the upper bound, so equal items keep their order of insertion. The list must
// already be sorted by the same comparison.
int ListModel::sorted_position(const std::function<int(const ListItem&, int)>& compare) const {
    int low = 0, high = count();
    while (low < high) {
        int mid = (low + high) / 2;
        if (compare(at(mid), mid) <= 0) low = mid + 1;
        else high = mid;
    }
    return low;
}

int ListModel::erase(int index) {
    if (!valid(index)) return LB_ERR;
    storage_ -= cost(at(index));
    items_.erase(items_.begin() + index);
    auto shift = [&](int& v) {
        // count() is already the new count: erasing item 4 of five moves a caret on 4 to 3, and
        // erasing the sole item gives -1.
        if (v > index) --v;
        else if (v == index) v = std::min(index, count() - 1);
    };
    shift(caret_);
    shift(anchor_);
    return count();
}

void ListModel::clear() {
    items_.clear();
    storage_ = 0;
    caret_ = anchor_ = -1;
}

void ListModel::set_caret(int index) { caret_ = valid(index) ? index : -1; }

int ListModel::current() const {
    // In the other modes this is the caret, or item 0 when a filled list has no caret.
    if (mode_ != SelectionMode::Single) return caret_ >= 0 ? caret_ : (count() ? 0 : LB_ERR);
    for (int i = 0; i < count(); ++i)
        if (at(i).selected) return i;
    return LB_ERR;
}

// An index out of range just clears the selection and leaves the caret where it was. The anchor is
// not touched, so extended lists set it themselves.
void ListModel::select_only(int index) {
    for (auto& item : items_) item.selected = false;
    if (valid(index)) {
        at(index).selected = true;
        caret_ = index;
    }
}

void ListModel::set_selected(int index, bool on) {
    if (valid(index)) at(index).selected = on;
}

void ListModel::select_range(int first, int last, bool on, bool exclusive) {
    if (first > last) std::swap(first, last);
    for (int i = 0; i < count(); ++i) {
        bool inside = i >= first && i <= last;
        if (inside) at(i).selected = on;
        else if (exclusive) at(i).selected = false;
    }
}

int ListModel::selected_count() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const ListItem& i) { return i.selected; }));
}

std::vector<int> ListModel::selected_items() const {
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
        if (at(i).selected) out.push_back(i);
    return out;
}

int ListModel::find(int start, const std::string& text, LPARAM data, bool exact) const {
    int n = count();
    if (n == 0) return LB_ERR;
    // A start out of range becomes -1, which makes item 0 the first one tested.
    if (start < -1 || start >= n) start = -1;
    // Running k up to n tests the start item last: with 3 items and start 1 the order is 2, 0, 1.
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        const ListItem& item = at(i);
        if (has_strings_ ? prefix_equal(item.text, text, exact) : item.data == data) return i;
    }
    return LB_ERR;
}

int ListModel::find_initial(int start, char ch) const {
    if (!has_strings_) return LB_ERR;
    return find(start, std::string(1, ch), 0, false);
}

}  // namespace vtl::platform::controls
