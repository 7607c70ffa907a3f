#include "user/controls/listbox_input.h"

#include <algorithm>

#include "user/controls/combobox_internal.h"
#include "user/scroll_bars.h"

namespace vtl::platform::controls {
namespace {

// A combo box's list reports without LBS_NOTIFY, since the combo box itself receives the message;
// the style matters only for a stand-alone list.
void selection_changed(HWND h, ListBox& lb) {
    if ((lb.style & LBS_NOTIFY) || lb.combo) notify(h, lb, LBN_SELCHANGE);
}

// What a press or a drag onto item i does in each selection mode.
bool select_by_mouse(HWND h, ListBox& lb, int i, bool press, WPARAM keys) {
    bool shift = (keys & MK_SHIFT) != 0, ctrl = (keys & MK_CONTROL) != 0;
    return change_selection(h, lb, [&] {
        ListModel& m = lb.model;
        switch (m.mode()) {
            case SelectionMode::Single:
                m.select_only(i);
                break;
            case SelectionMode::Multiple:
                if (press) {
                    m.set_selected(i, !m.at(i).selected);
                    m.set_anchor(i);
                }
                m.set_caret(i);
                break;
            case SelectionMode::Extended:
                if (press && !shift) {
                    if (ctrl) m.set_selected(i, !m.at(i).selected);
                    else m.select_only(i);
                    m.set_anchor(i);
                    // Remembers whether Ctrl was down at the press, so a drag goes on keeping the
                    // other items even if Ctrl is released halfway.
                    lb.track_toggles = ctrl;
                } else {
                    // The old caret stands in for a missing anchor, so it must be read before
                    // set_caret below: with no anchor and the caret on 4, Shift and a press on 7
                    // select 4 to 7.
                    if (m.anchor() < 0) m.set_anchor(m.caret() >= 0 ? m.caret() : i);
                    // Without Ctrl the range is exclusive, so a drag from 3 to 6 and back to 4
                    // leaves just 3 and 4 selected.
                    m.select_range(m.anchor(), i, true, !(ctrl || lb.track_toggles));
                }
                m.set_caret(i);
                break;
        }
    });
}

// What a navigation key does: the caret moves and, unless Ctrl keeps the
// selection in extended lists or the list allows multiple selection, the
// selection follows.
void select_by_key(HWND h, ListBox& lb, int target) {
    ListModel& m = lb.model;
    // Also stops an index past the end that the owner gave in answer to WM_CHARTOITEM.
    if (!m.valid(target)) return;
    bool shift = key_held(VK_SHIFT), ctrl = key_held(VK_CONTROL);
    bool changed = change_selection(h, lb, [&] {
        switch (m.mode()) {
            case SelectionMode::Single:
                m.select_only(target);
                break;
            case SelectionMode::Multiple:
                // The selection stays, but change_selection counts a caret move as a change, so
                // LBN_SELCHANGE still goes out.
                m.set_caret(target);
                break;
            case SelectionMode::Extended:
                // Shift leaves the anchor in place so that repeated keys grow or shrink one range:
                // with anchor 2 and caret 4, Shift+Down selects 2 to 5 and Shift+Up then gives 2
                // to 4.
                if (shift) {
                    if (m.anchor() < 0) m.set_anchor(m.caret() >= 0 ? m.caret() : target);
                    m.select_range(m.anchor(), target, true, !ctrl);
                } else if (!ctrl) {
                    m.select_only(target);
                    m.set_anchor(target);
                }
                m.set_caret(target);
                break;
        }
    });
    // Done even when nothing changed, so a key brings back a caret item that was scrolled out of
    // sight.
    scroll_into_view(h, lb, target);
    if (changed) selection_changed(h, lb);
}

void space_key(HWND h, ListBox& lb) {
    ListModel& m = lb.model;
    int c = m.caret();
    // A single-selection list has nothing to toggle, because there the arrow keys already select.
    if (!m.valid(c) || m.mode() == SelectionMode::Single) return;
    bool shift = key_held(VK_SHIFT), ctrl = key_held(VK_CONTROL);
    change_selection(h, lb, [&] {
        if (m.mode() == SelectionMode::Multiple || ctrl) {
            m.set_selected(c, !m.at(c).selected);
            m.set_anchor(c);
        } else if (shift && m.anchor() >= 0) {
            // The anchor is kept here, unlike in the other two branches, so the range can be
            // extended again from the same end.
            m.select_range(m.anchor(), c, true, true);
        } else {
            m.select_only(c);
            m.set_anchor(c);
        }
    });
    selection_changed(h, lb);
}

int key_target(HWND h, const ListBox& lb, WPARAM vk) {
    int c = std::max(lb.model.caret(), 0);
    int page = std::max(1, page_size(h, lb) - 1);
    int last = lb.model.count() - 1;
    if (multicolumn(lb) && (vk == VK_LEFT || vk == VK_RIGHT)) {
        // Sideways a whole column.
        if (lb.model.caret() < 0) return 0;
        int rows = rows_per_column(h, lb);
        return vk == VK_LEFT ? (c >= rows ? c - rows : c) : std::min(last, c + rows);
    }
    switch (vk) {
        case VK_UP:
        case VK_LEFT: return lb.model.caret() < 0 ? 0 : std::max(0, c - 1);
        case VK_DOWN:
        case VK_RIGHT: return lb.model.caret() < 0 ? 0 : std::min(last, c + 1);
        case VK_PRIOR: return std::max(0, c - page);
        case VK_NEXT: return std::min(last, c + page);
        case VK_HOME: return 0;
        case VK_END: return last;
    }
    return -1;
}

// The item under the mouse while dragging: above or below the list it
// scrolls one item.
int drag_item(HWND h, ListBox& lb, POINT pt) {
    RECT r;
    GetClientRect(h, &r);
    if (multicolumn(lb)) {
        // Left or right of the list it goes a column further.
        int i = item_at(h, lb, pt);
        return i < 0 ? lb.model.count() - 1 : i;
    }
    if (pt.y < 0) return std::max(0, lb.top - 1);
    if (pt.y >= r.bottom) {
        int last_shown = lb.top + page_size(h, lb) - 1;
        return std::min(lb.model.count() - 1, last_shown + 1);
    }
    int i = item_at(h, lb, pt);
    return i < 0 ? lb.model.count() - 1 : i;
}

void drag_to(HWND h, ListBox& lb, POINT pt, WPARAM keys, bool hover) {
    if (lb.model.count() == 0 || lb.model.mode() == SelectionMode::Multiple) return;
    RECT r;
    GetClientRect(h, &r);
    if (hover && !lb.tracking && !PtInRect(&r, pt)) return;
    int i = drag_item(h, lb, pt);
    if (i == lb.model.caret() && lb.model.valid(i) && lb.model.at(i).selected) return;
    if (select_by_mouse(h, lb, i, false, keys)) {
        scroll_into_view(h, lb, i);
        selection_changed(h, lb);
    }
}

// Held above or below the list (left or right of a multi-column one), the
// drag goes on scrolling an item (a column) at a time.
void drag_repeat(HWND h) {
    auto lb = listbox_state(h);
    if (!lb || !lb->tracking || GetCapture() != h) {
        stop_scroll_repeat(h);
        return;
    }
    RECT r;
    GetClientRect(h, &r);
    POINT p = lb->drag_point;
    bool outside = multicolumn(*lb) ? (p.x < 0 || p.x >= r.right) : (p.y < 0 || p.y >= r.bottom);
    if (outside) drag_to(h, *lb, p, lb->drag_keys, false);
}

}  // namespace

void listbox_stop_tracking(HWND h, ListBox& lb) {
    if (!lb.tracking) return;
    lb.tracking = false;
    stop_scroll_repeat(h);
    if (GetCapture() == h) ReleaseCapture();
}

void listbox_mouse(HWND h, ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT pt = MAKEPOINT(lParam);
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (lb.combo) {
                RECT r;
                GetClientRect(h, &r);
                if (!PtInRect(&r, pt)) {
                    combo_list_pressed_outside(lb.combo);
                    return;
                }
            }
            if (!lb.combo && GetFocus() != h) SetFocus(h);
            if (lb.dead) return;
            int i = item_at(h, lb, pt);
            if (i < 0) return;
            bool second = msg == WM_LBUTTONDBLCLK && lb.model.mode() == SelectionMode::Multiple;
            bool changed = !second && select_by_mouse(h, lb, i, true, wParam);
            scroll_into_view(h, lb, i);
            lb.tracking = true;
            lb.drag_point = pt;
            lb.drag_keys = wParam;
            SetCapture(h);
            start_scroll_repeat(h, drag_repeat);
            // A list box reports every click; a combo box's list only changes.
            if (changed || !lb.combo) selection_changed(h, lb);
            if (msg == WM_LBUTTONDBLCLK && !lb.dead && ((lb.style & LBS_NOTIFY) || lb.combo)) notify(h, lb, LBN_DBLCLK);
            return;
        }
        case WM_MOUSEMOVE: {
            bool hover = lb.combo && combo_list_tracks_hover(lb.combo);
            if ((!lb.tracking || GetCapture() != h) && !hover) return;
            if (lb.tracking) {
                lb.drag_point = pt;
                lb.drag_keys = wParam;
            }
            drag_to(h, lb, pt, wParam, hover);
            return;
        }
        case WM_LBUTTONUP: {
            bool was_tracking = lb.tracking;
            listbox_stop_tracking(h, lb);
            if (lb.combo) {
                RECT r;
                GetClientRect(h, &r);
                combo_list_button_up(lb.combo, was_tracking || PtInRect(&r, pt));
            }
            return;
        }
    }
}

void listbox_key(HWND h, ListBox& lb, WPARAM vk) {
    if ((lb.style & LBS_WANTKEYBOARDINPUT) && !lb.combo) {
        LRESULT r = SendMessage(list_owner(h, lb), WM_VKEYTOITEM, vk, MAKELONG(static_cast<WORD>(lb.model.caret()), h));
        // The owner answers -2 when it has dealt with the key, -1 for the usual action, or an
        // index from which the usual action starts: 4 with Down leads to item 5.
        if (lb.dead || r == -2) return;
        if (r >= 0 && lb.model.valid(static_cast<int>(r))) lb.model.set_caret(static_cast<int>(r));
    }
    // Comes after the owner was asked, so the owner hears keys for an empty list too.
    if (lb.model.count() == 0) return;
    if (vk == VK_SPACE) {
        space_key(h, lb);
        return;
    }
    int target = key_target(h, lb, vk);
    if (target >= 0) select_by_key(h, lb, target);
}

void listbox_char(HWND h, ListBox& lb, char ch) {
    // Space is left to listbox_key. The cast keeps characters from 0x80 up from counting as
    // negative and being dropped.
    if (static_cast<unsigned char>(ch) < 0x20 || ch == ' ') return;
    int target = -1;
    if ((lb.style & LBS_WANTKEYBOARDINPUT) && !lb.model.has_strings() && !lb.combo) {
        LRESULT r = SendMessage(list_owner(h, lb), WM_CHARTOITEM, static_cast<BYTE>(ch),
                                MAKELONG(static_cast<WORD>(lb.model.caret()), h));
        // Any negative answer means that the list selects nothing itself.
        if (lb.dead || r < 0) return;
        target = static_cast<int>(r);
    } else {
        // The search begins after the caret, so repeating a letter cycles: in Ada, Alan, Bob with
        // the caret on 0, "a" goes to 1 and then back to 0.
        target = lb.model.find_initial(lb.model.caret(), ch);
    }
    if (target >= 0) select_by_key(h, lb, target);
}

}  // namespace vtl::platform::controls
