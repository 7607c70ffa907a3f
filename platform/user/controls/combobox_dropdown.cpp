// The list a drop-down combo box drops: shown below the field (or above
// it near the bottom of the screen), with the mouse captured so that a
// press elsewhere closes it; the keys of the field; and what the list
// tells the combo box.
#include <algorithm>

#include "user/controls/combobox_internal.h"
#include "user/controls/combobox_state.h"

namespace vtl::platform::controls {
namespace {

constexpr int kMinDropItems = 1;

// Ignores an index outside the list and the one already selected. Callers can therefore pass sel -
// 1 or sel + 1 unchecked, and Up on the first item sends no CBN_SELCHANGE.
void select_item(HWND h, Combo& c, int index) {
    if (index < 0 || index >= static_cast<int>(to_list(c, LB_GETCOUNT, 0, 0)) || index == current(c)) return;
    to_list(c, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    show_selection(h, c);
    notify_parent(h, CBN_SELCHANGE);
}
}  // namespace

// accept only chooses between CBN_SELENDOK and CBN_SELENDCANCEL; the list's selection stays as it
// is either way.
void close_list(HWND h, Combo& c, bool accept) {
    if (!c.dropped) return;
    // Cleared before anything else, because releasing the capture, hiding the list and notifying
    // the parent can all lead back here; the nested call then returns at once.
    c.dropped = false;
    c.hover = false;
    if (GetCapture() == c.list) ReleaseCapture();
    ShowWindow(c.list, SW_HIDE);
    notify_parent(h, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!c.dead) notify_parent(h, CBN_CLOSEUP);
}

void drop_list(HWND h, Combo& c, bool by_mouse) {
    if (c.dropped || !drops(c.style) || !c.list) return;
    // Sent before the list is measured, since a parent may fill the list in its handler. It may
    // also destroy the combo box, hence the test that follows.
    notify_parent(h, CBN_DROPDOWN);
    if (c.dead) return;
    RECT w;
    GetWindowRect(h, &w);
    // A list with no drop_height still shows one item: with items 16 high this gives 18.
    int height = std::max(c.drop_height, static_cast<int>(SendMessage(c.list, LB_GETITEMHEIGHT, 0, 0)) * kMinDropItems + 2);
    int y = w.bottom;
    // On a screen 600 high, a field from 560 to 584 with a list of 96 would reach 680, so the list
    // goes above at 464. It never starts above the top of the screen.
    if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = std::max(0, static_cast<int>(w.top) - height);
    // The list is shown without being activated, so the focus stays in the field; losing it would
    // close the list again.
    SetWindowPos(c.list, HWND_TOP, w.left, y, w.right - w.left, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    int sel = current(c);
    if (sel >= 0) SendMessage(c.list, LB_SETTOPINDEX, static_cast<WPARAM>(sel), 0);
    c.dropped = true;
    c.hover = by_mouse;
    SetCapture(c.list);
}

void toggle_list(HWND h, Combo& c, bool by_mouse) {
    if (c.dropped) close_list(h, c, true);
    else drop_list(h, c, by_mouse);
}

bool field_key(HWND h, Combo& c, WPARAM vk, bool alt) {
    // The extended interface drops the list with Down as well.
    bool extended_drop = c.extended_ui && !c.dropped && vk == VK_DOWN && drops(c.style);
    if (vk == VK_F4 || extended_drop || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        toggle_list(h, c, false);
        return true;
    }
    if (c.dropped) {
        if (vk == VK_RETURN || vk == VK_ESCAPE) {
            close_list(h, c, vk == VK_RETURN);
            return true;
        }
        if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_HOME || vk == VK_END) {
            // The list moves its own selection; an LBN_SELCHANGE it sends back reaches the parent
            // through child_command.
            SendMessage(c.list, WM_KEYDOWN, vk, 0);
            return true;
        }
        return false;
    }
    int sel = current(c), count = static_cast<int>(to_list(c, LB_GETCOUNT, 0, 0));
    switch (vk) {
        case VK_UP:
        case VK_LEFT:
            // With an edit, Left, Right, Home and End are left to it for moving the caret.
            if (vk == VK_LEFT && c.edit) return false;
            select_item(h, c, sel < 0 ? 0 : sel - 1);
            return true;
        case VK_DOWN:
        case VK_RIGHT:
            if (vk == VK_RIGHT && c.edit) return false;
            select_item(h, c, sel < 0 ? 0 : sel + 1);
            return true;
        case VK_HOME:
            if (c.edit) return false;
            select_item(h, c, 0);
            return true;
        case VK_END:
            if (c.edit) return false;
            // In an empty list this asks for index -1, which select_item ignores.
            select_item(h, c, count - 1);
            return true;
    }
    return false;
}

LRESULT keys_while_dropped(const Combo& c, LPARAM lParam) {
    const MSG* m = reinterpret_cast<const MSG*>(lParam);
    // WM_GETDLGCODE carries the message being asked about in lParam, or null for a general
    // question. Claiming the key stops the dialog from using Enter or Esc for its own buttons.
    bool key = m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE);
    return c.dropped && key ? DLGC_WANTALLKEYS : 0;
}

bool combo_list_tracks_hover(HWND combo) {
    auto c = combos().get(combo);
    return c && c->dropped && c->hover;
}

void combo_list_button_up(HWND combo, bool on_list) {
    auto c = combos().get(combo);
    if (!c || !c->dropped) return;
    // A release on the list accepts the choice. A release elsewhere, such as the end of the click
    // that opened the list, leaves it open and following the mouse.
    if (on_list) close_list(combo, *c, true);
    else c->hover = true;
}

void combo_list_pressed_outside(HWND combo) {
    auto c = combos().get(combo);
    if (c && c->dropped) close_list(combo, *c, false);
}

}  // namespace vtl::platform::controls
