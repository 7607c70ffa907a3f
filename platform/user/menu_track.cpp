// The modal loop of menus, in the caller's task: TrackPopupMenu, the menu
// bar and the system menu, by mouse and keyboard.
//
// Message order (the owner receives): WM_INITMENU; for each popup as it
// opens WM_INITMENUPOPUP, then WM_MEASUREITEM for owner-drawn items not
// measured yet, then WM_DRAWITEM (ODA_DRAWENTIRE) as it is painted; for
// each newly highlighted item WM_MENUSELECT first and then its
// WM_DRAWITEM (ODA_SELECT, ODS_SELECTED), after the item that lost the
// highlight was drawn without ODS_SELECTED. When the menu closes the owner
// gets WM_MENUSELECT with 0xFFFF in the low word of lParam and 0 in the
// high word, as Windows sends it; a chosen command is then posted, so that
// WM_COMMAND (or WM_SYSCOMMAND) arrives after TrackPopupMenu returns.
#include <algorithm>

#include "kernel/machine.h"
#include "user/menu_internal.h"

namespace vtl::platform {
namespace {

// One open popup. Levels are stacked: index 0 is the outermost popup and each next one is the
// submenu opened from the level before it, so the back of the vector is the popup that takes the
// keyboard.
struct Level {
    HMENU menu = 0;
    HWND window = 0;
};

// The state of one tracking session. It lives on the stack of track_menu and is handed by
// reference to the functions below, which end the session by setting done; run then leaves its
// loop and finish reports the outcome.
struct Tracker {
    TrackRequest req;
    std::vector<Level> levels;
    HMENU bar_menu = 0;
    int bar_item = -1;
    // Stays true even when the current bar item has no popup, so that moving along the bar still
    // opens the next item that has one.
    bool bar_open = false;
    // The owner window for the menu bar, the first popup's window otherwise. run takes the capture
    // back for it when another window got hold of it.
    HWND capture = 0;
    DWORD opened_at = 0;
    bool done = false;
    bool chosen = false;
    UINT command = 0;
    bool command_is_system = false;
    UINT after_command = 0;  // a system command to post when the menu closes
};

// Set only while track_menu runs, and points into its stack frame. There is one for all tasks, so
// a second menu cannot be tracked meanwhile.
Tracker* g_tracker = nullptr;

bool is_system(HMENU menu) {
    Menu* m = find_menu(menu);
    return m && m->is_system;
}

MenuItem* item_of(HMENU menu, int position) { return find_menu_item(menu, static_cast<UINT>(position), MF_BYPOSITION); }

// Inactive items pass too: they can be highlighted, and callers test is_inactive separately before
// opening or choosing.
bool selectable(const MenuItem* item) { return item && !is_separator(*item); }

// Tells the owner which item is current. For an item with a submenu wParam carries the submenu's
// handle, for others the command id.
void notify_select(Tracker& t, HMENU menu, int position, bool mouse) {
    MenuItem* item = item_of(menu, position);
    if (!item) return;
    UINT flags = item_state_flags(*item) | MF_HILITE | (mouse ? MF_MOUSESELECT : 0) | (is_system(menu) ? MF_SYSMENU : 0);
    WPARAM w = item->popup ? static_cast<WPARAM>(item->popup) : static_cast<WPARAM>(item->id);
    SendMessage(t.req.owner, WM_MENUSELECT, w, MAKELONG(static_cast<WORD>(flags), menu));
}

void draw_level_item(Tracker& t, const Level& lv, int position, bool selected) {
    if (position < 0 || !IsWindow(lv.window)) return;
    HDC dc = GetDC(lv.window);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    draw_menu_item(dc, t.req.owner, lv.menu, position, selected, ODA_SELECT);
    SelectObject(dc, old);
    ReleaseDC(lv.window, dc);
}

// Destroys from the deepest popup outward until keep levels remain. The IsWindow test covers a
// popup that was already destroyed while messages were handled.
void close_levels_after(Tracker& t, size_t keep) {
    while (t.levels.size() > keep) {
        if (IsWindow(t.levels.back().window)) DestroyWindow(t.levels.back().window);
        t.levels.pop_back();
    }
}

// Moves the highlight of one level and closes the submenus beyond it. When the position is
// unchanged it returns before closing anything, so a mouse moving within the parent item leaves
// its submenu open.
void highlight(Tracker& t, size_t level, int position, bool mouse) {
    if (level >= t.levels.size()) return;
    // A copy, not a reference: the messages sent below run the owner's code, and the levels vector
    // changes as popups open and close.
    Level lv = t.levels[level];
    int old = popup_window_highlight(lv.window);
    if (old == position) return;
    close_levels_after(t, level + 1);
    set_popup_window_highlight(lv.window, position);
    draw_level_item(t, lv, old, false);
    if (position < 0) return;
    notify_select(t, lv.menu, position, mouse);
    // The owner handled WM_MENUSELECT just before this, so the popup's window may be gone by now.
    if (IsWindow(lv.window)) draw_level_item(t, lv, position, true);
}

// Shifts a popup so that it lies on the screen. With a screen 640 wide, a popup 100 wide asked for
// at x = 600 goes to 540. The inner max keeps the upper bound from going below 0, which std::clamp
// does not allow; a popup wider than the screen starts at 0.
POINT place_on_screen(POINT at, SIZE size) {
    auto& cfg = machine_config();
    at.x = std::clamp(static_cast<int>(at.x), 0, std::max(0, cfg.screen_width - static_cast<int>(size.cx)));
    at.y = std::clamp(static_cast<int>(at.y), 0, std::max(0, cfg.screen_height - static_cast<int>(size.cy)));
    return at;
}

void highlight_first(Tracker& t, size_t level) {
    Menu* m = find_menu(t.levels[level].menu);
    if (!m) return;
    for (size_t i = 0; i < m->items.size(); ++i)
        if (selectable(&m->items[i])) {
            highlight(t, level, static_cast<int>(i), false);
            return;
        }
}

// Point places the popup at the requested position with the TPM alignment, Right beside its parent
// item, Below under its menu bar item.
enum class Anchor { Point, Right, Below };

// Opens a popup: WM_INITMENUPOPUP, measuring, then the window.
void open_level(Tracker& t, HMENU menu, int index_in_parent, const RECT& from, Anchor anchor, bool keyboard) {
    // The system menu's items follow the window state each time it opens. This comes before
    // WM_INITMENUPOPUP, so the owner's handler has the last word on them.
    if (is_system(menu)) {
        Window* w = find_window(t.req.owner);
        bool iconic = w && (w->style & WS_MINIMIZE), zoomed = w && (w->style & WS_MAXIMIZE);
        EnableMenuItem(menu, SC_RESTORE, (iconic || zoomed) ? MF_ENABLED : MF_GRAYED);
        EnableMenuItem(menu, SC_MOVE, zoomed ? MF_GRAYED : MF_ENABLED);
        EnableMenuItem(menu, SC_SIZE, (iconic || zoomed) ? MF_GRAYED : MF_ENABLED);
        EnableMenuItem(menu, SC_MINIMIZE, iconic ? MF_GRAYED : MF_ENABLED);
        EnableMenuItem(menu, SC_MAXIMIZE, zoomed ? MF_GRAYED : MF_ENABLED);
    }
    SendMessage(t.req.owner, WM_INITMENUPOPUP, menu, MAKELONG(static_cast<WORD>(index_in_parent), is_system(menu) ? 1 : 0));
    // The owner's handler may have destroyed the menu, so the handle is looked up again before
    // layout.
    if (t.done || !find_menu(menu)) return;
    // Measured only after WM_INITMENUPOPUP, so items the owner added or changed there are counted
    // in the size.
    SIZE client = layout_popup(menu, t.req.owner);
    int border = GetSystemMetrics(SM_CXBORDER);
    SIZE size{client.cx + 2 * border, client.cy + 2 * border};
    POINT at{from.left, from.top};
    if (anchor == Anchor::Point) {
        if (t.req.tpm_flags & TPM_CENTERALIGN) at.x -= size.cx / 2;
        else if (t.req.tpm_flags & TPM_RIGHTALIGN) at.x -= size.cx;
    } else if (anchor == Anchor::Below) {
        at = POINT{from.left, from.bottom};
    } else {
        // Raised by the border width, so that the submenu's first item, not its frame, lines up
        // with the parent item.
        at = POINT{from.right, from.top - border};
        // Flips to the left side when there is no room. On a screen 640 wide, a popup 80 wide
        // beside an item spanning 500 to 600 would end at 680, so it starts at 420 instead.
        if (at.x + size.cx > machine_config().screen_width) at.x = from.left - size.cx;
    }
    HWND window = create_popup_window(menu, t.req.owner, place_on_screen(at, size), client);
    // A level is pushed only once its window exists; track_menu takes an empty list as a sign that
    // nothing opened.
    if (!window) return;
    t.levels.push_back(Level{menu, window});
    if (keyboard) highlight_first(t, t.levels.size() - 1);
}

RECT screen_rect_of_item(const Level& lv, int position) {
    RECT r{};
    popup_item_screen_rect(lv.window, position, r);
    return r;
}

// Opens the submenu of the highlighted item of a level.
void open_submenu(Tracker& t, size_t level, bool keyboard) {
    Level lv = t.levels[level];
    int pos = popup_window_highlight(lv.window);
    MenuItem* item = item_of(lv.menu, pos);
    if (!item || !item->popup || is_inactive(*item)) return;
    // The submenu is already open. Without this test each mouse move over the parent item would
    // destroy and rebuild it.
    if (t.levels.size() > level + 1 && t.levels[level + 1].menu == item->popup) return;
    close_levels_after(t, level + 1);
    open_level(t, item->popup, pos, screen_rect_of_item(lv, pos), Anchor::Right, keyboard);
}

// Only records the choice, copying what is needed from the item. finish posts the command after
// the popups are closed.
void choose(Tracker& t, HMENU menu, const MenuItem& item) {
    t.done = true;
    t.chosen = true;
    t.command = item.id;
    t.command_is_system = is_system(menu);
}

void cancel(Tracker& t) { t.done = true; }

RECT bar_item_screen_rect(Tracker& t, int position) {
    RECT r{};
    menu_bar_item_screen_rect(t.req.owner, position, r);
    return r;
}

// Makes another bar item current, closing every popup first. Opening by keyboard also highlights
// the popup's first selectable item; by mouse nothing is highlighted until the pointer reaches an
// item.
void switch_bar(Tracker& t, int position, bool open, bool mouse) {
    close_levels_after(t, 0);
    t.bar_item = position;
    t.bar_open = open;
    set_menu_bar_highlight(t.req.owner, position);
    notify_select(t, t.bar_menu, position, mouse);
    // Looked up after WM_MENUSELECT was sent, since the owner may have changed the menu while
    // handling it.
    MenuItem* item = item_of(t.bar_menu, position);
    if (open && item && item->popup && !is_inactive(*item) && !t.done)
        open_level(t, item->popup, position, bar_item_screen_rect(t, position), Anchor::Below, !mouse);
}

int bar_item_count(Tracker& t) {
    Menu* m = find_menu(t.bar_menu);
    return m ? static_cast<int>(m->items.size()) : 0;
}

struct Hit {
    int level = -1;  // -1: not on a popup
    int item = -1;
    int bar_item = -1;
};

Hit locate(Tracker& t, POINT pt) {
    Hit h;
    // Searched from the deepest level outward, because a submenu can overlap its parent and the
    // upper one must win.
    for (size_t k = t.levels.size(); k-- > 0;) {
        Window* w = find_window(t.levels[k].window);
        RECT wr = window_rect_on_screen(w);
        if (!w || !PtInRect(&wr, pt)) continue;
        h.level = static_cast<int>(k);
        Menu* m = find_menu(t.levels[k].menu);
        for (size_t i = 0; m && i < m->items.size(); ++i) {
            RECT r = screen_rect_of_item(t.levels[k], static_cast<int>(i));
            if (PtInRect(&r, pt)) h.item = static_cast<int>(i);
        }
        // Returns even when no item was hit, for example on the popup's border, so a point on a
        // popup never counts as a hit on the bar or as a click outside.
        return h;
    }
    for (int i = 0; t.bar_menu && i < bar_item_count(t); ++i) {
        RECT r = bar_item_screen_rect(t, i);
        if (PtInRect(&r, pt)) h.bar_item = i;
    }
    return h;
}

// The left button works in all menus, the right one only in a popup tracked with TPM_RIGHTBUTTON.
// Other buttons are refused.
bool accepted_button(const Tracker& t, UINT msg) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK) return true;
    bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK;
    return right && !t.req.bar && (t.req.tpm_flags & TPM_RIGHTBUTTON);
}

void mouse_message(Tracker& t, const MSG& msg) {
    POINT pt = MAKEPOINT(msg.lParam);
    // Mouse messages carry client coordinates of the window that received them, while popups and
    // bar items are compared on the screen.
    ClientToScreen(msg.hwnd, &pt);
    Hit h = locate(t, pt);
    bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK ||
                msg.message == WM_RBUTTONDBLCLK || msg.message == WM_MBUTTONDOWN;
    bool up = msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP;
    // A refused button does nothing on a menu, but pressing it outside still closes the menu.
    if ((down || up) && !accepted_button(t, msg.message)) {
        if (down && h.level < 0 && h.bar_item < 0) cancel(t);
        return;
    }
    if (h.level >= 0) {
        MenuItem* item = item_of(t.levels[static_cast<size_t>(h.level)].menu, h.item);
        // A press acts like a move: it highlights and opens submenus. The choice is made on
        // release, so the user can press, drag and let go on an item.
        if (msg.message == WM_MOUSEMOVE || down) {
            if (selectable(item)) {
                highlight(t, static_cast<size_t>(h.level), h.item, true);
                if (item_of(t.levels[static_cast<size_t>(h.level)].menu, h.item)->popup)
                    open_submenu(t, static_cast<size_t>(h.level), false);
            }
        } else if (up && selectable(item) && !item->popup && !is_inactive(*item)) {
            choose(t, t.levels[static_cast<size_t>(h.level)].menu, *item);
        }
        return;
    }
    if (h.bar_item >= 0) {
        // Pressing the bar item whose menu is already open closes the menu again.
        if (down && h.bar_item == t.bar_item && t.bar_open) {
            cancel(t);
        } else if ((down || (msg.message == WM_MOUSEMOVE && t.bar_open)) && h.bar_item != t.bar_item) {
            switch_bar(t, h.bar_item, true, true);
        } else if (down) {
            switch_bar(t, h.bar_item, true, true);
        } else if (up) {
            // A bar item without a popup acts as a command when the button is released on it.
            MenuItem* item = item_of(t.bar_menu, h.bar_item);
            if (item && !item->popup && !is_inactive(*item) && !is_separator(*item)) choose(t, t.bar_menu, *item);
        }
        return;
    }
    if (down) {
        // A second press soon after opening, inside the request's rectangle, counts as a double
        // click: the menu closes and finish posts the requested system command.
        bool soon = clock_now() - t.opened_at <= GetDoubleClickTime();
        if (soon && t.req.double_click_command && PtInRect(&t.req.double_click_rect, pt))
            t.after_command = t.req.double_click_command;
        cancel(t);
    }
}

// Gives 0 for an empty list as well, so callers that index levels with it must check first that a
// popup is open.
size_t deepest(const Tracker& t) { return t.levels.empty() ? 0 : t.levels.size() - 1; }

void move_in_level(Tracker& t, size_t level, int step) {
    Menu* m = find_menu(t.levels[level].menu);
    if (!m || m->items.empty()) return;
    int n = static_cast<int>(m->items.size());
    int pos = popup_window_highlight(t.levels[level].window);
    for (int k = 1; k <= n; ++k) {
        // With no highlight, Down starts at the first item and Up at the last. Otherwise it wraps:
        // with 4 items, Up from 0 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3. The second % n brings
        // nonnegative remainders back into range.
        int i = pos < 0 ? (step > 0 ? k - 1 : n - k) : ((pos + step * k) % n + n) % n;
        if (selectable(&m->items[static_cast<size_t>(i)])) {
            highlight(t, level, i, false);
            return;
        }
    }
}

void step_bar(Tracker& t, int step) {
    int n = bar_item_count(t);
    if (n == 0) return;
    // Wraps at both ends: with 3 items, Left from 0 gives (0 - 1 + 3) % 3 = 2. bar_open is passed
    // on, so popups keep opening only if they did before.
    switch_bar(t, ((t.bar_item < 0 ? 0 : t.bar_item) + step + n) % n, t.bar_open, false);
}

// Returns true when the key was used up. On false, run translates the key, and the resulting
// character comes back to char_message as a mnemonic.
bool key_message(Tracker& t, WPARAM vk) {
    bool in_popup = !t.levels.empty();
    switch (vk) {
        case VK_UP:
        case VK_DOWN:
            if (in_popup) move_in_level(t, deepest(t), vk == VK_DOWN ? 1 : -1);
            else if (t.req.bar && vk == VK_DOWN) switch_bar(t, t.bar_item, true, false);
            return true;
        case VK_LEFT:
            // Left steps out of a submenu first; only from the first level does it move along the
            // bar.
            if (t.levels.size() > 1) close_levels_after(t, t.levels.size() - 1);
            else if (t.req.bar) step_bar(t, -1);
            return true;
        case VK_RIGHT: {
            if (in_popup) {
                Level lv = t.levels[deepest(t)];
                MenuItem* item = item_of(lv.menu, popup_window_highlight(lv.window));
                if (item && item->popup) {
                    open_submenu(t, deepest(t), true);
                    return true;
                }
            }
            if (t.req.bar) step_bar(t, 1);
            return true;
        }
        case VK_RETURN: {
            if (!in_popup) {
                MenuItem* item = item_of(t.bar_menu, t.bar_item);
                if (item && item->popup) switch_bar(t, t.bar_item, true, false);
                else if (item && !is_inactive(*item)) choose(t, t.bar_menu, *item);
                return true;
            }
            Level lv = t.levels[deepest(t)];
            MenuItem* item = item_of(lv.menu, popup_window_highlight(lv.window));
            // Enter on nothing or on an inactive item is swallowed and leaves the menu open.
            if (!selectable(item) || is_inactive(*item)) return true;
            if (item->popup) open_submenu(t, deepest(t), true);
            else choose(t, lv.menu, *item);
            return true;
        }
        case VK_ESCAPE:
            // Escape backs out one step at a time. From a popup under the bar it returns to the
            // highlighted bar with bar_open cleared, and the next Escape ends tracking. A lone
            // TrackPopupMenu popup is cancelled at once.
            if (t.levels.size() > 1 || (t.req.bar && in_popup)) {
                close_levels_after(t, t.levels.size() - 1);
                if (t.levels.empty()) t.bar_open = false;
            } else {
                cancel(t);
            }
            return true;
        case VK_MENU:
        case VK_F10:
            cancel(t);
            return true;
    }
    return false;
}

// Picks an item by its mnemonic in the deepest open popup, or in the bar when none is open. The
// first match wins; without one the owner decides through WM_MENUCHAR.
void char_message(Tracker& t, char ch) {
    char wanted = AnsiUpperChar(ch);
    HMENU menu = t.levels.empty() ? t.bar_menu : t.levels.back().menu;
    Menu* m = find_menu(menu);
    if (!m) return;
    int found = -1;
    for (size_t i = 0; i < m->items.size(); ++i)
        if (selectable(&m->items[i]) && item_mnemonic(m->items[i]) == wanted) {
            found = static_cast<int>(i);
            break;
        }
    if (found < 0) {
        UINT flags = (t.levels.empty() ? 0 : MF_POPUP) | (is_system(menu) ? MF_SYSMENU : 0);
        LRESULT r = SendMessage(t.req.owner, WM_MENUCHAR, static_cast<BYTE>(ch), MAKELONG(static_cast<WORD>(flags), menu));
        // The high word of the reply is the action: 1 closes the menu, 2 selects the item whose
        // position is in the low word, and anything else beeps. A reply of MAKELONG(3, 2) selects
        // position 3.
        if (HIWORD(r) == 1) {
            cancel(t);
            return;
        }
        if (HIWORD(r) != 2) {
            MessageBeep(0);
            return;
        }
        found = LOWORD(r);
    }
    if (t.levels.empty()) {
        switch_bar(t, found, true, false);
        MenuItem* item = item_of(t.bar_menu, found);
        if (item && !item->popup && !is_inactive(*item)) choose(t, t.bar_menu, *item);
        return;
    }
    // Highlighting first means the owner gets WM_MENUSELECT for the item before it is opened or
    // chosen.
    highlight(t, deepest(t), found, false);
    MenuItem* item = item_of(menu, found);
    if (!item || is_inactive(*item)) return;
    if (item->popup) open_submenu(t, deepest(t), true);
    else choose(t, menu, *item);
}

// Ends the session on screen before telling the owner: popups, bar highlight and capture go first,
// then the closing WM_MENUSELECT, then the posted command. A choice takes precedence over
// after_command.
void finish(Tracker& t) {
    close_levels_after(t, 0);
    if (t.req.bar) set_menu_bar_highlight(t.req.owner, -1);
    // Releases the capture only if it is still the menu's, so that a capture taken by other code
    // survives.
    if (GetCapture() == t.capture) ReleaseCapture();
    if (!IsWindow(t.req.owner)) return;
    SendMessage(t.req.owner, WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
    if (t.chosen) {
        // TrackPopupMenu reports every choice as WM_COMMAND, even one from
        // a system menu; the system menu itself and its items on the menu
        // bar report WM_SYSCOMMAND.
        bool system = t.req.commands_as_syscommand || (t.req.bar && t.command_is_system);
        POINT p;
        GetCursorPos(&p);
        if (system) PostMessage(t.req.owner, WM_SYSCOMMAND, static_cast<WPARAM>(t.command), MAKELONG(p.x, p.y));
        else PostMessage(t.req.owner, WM_COMMAND, static_cast<WPARAM>(t.command), 0);
    } else if (t.after_command) {
        PostMessage(t.req.owner, WM_SYSCOMMAND, t.after_command, 0);
    }
}

// Pumps messages until a handler sets done, the owner disappears or WM_QUIT arrives.
void run(Tracker& t) {
    MSG msg;
    while (!t.done) {
        if (!IsWindow(t.req.owner)) break;
        if (GetCapture() != t.capture) {
            if (!t.levels.empty() || t.req.bar) SetCapture(t.capture);
        }
        // Only asks whether the queue is empty, without removing a message or yielding, so that
        // the owner gets WM_ENTERIDLE before GetMessage blocks.
        if (!PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
            HWND popup = t.levels.empty() ? 0 : t.levels.back().window;
            SendMessage(t.req.owner, WM_ENTERIDLE, MSGF_MENU, static_cast<LPARAM>(popup));
            if (t.done) break;
        }
        if (!GetMessage(&msg, 0, 0, 0)) {
            // GetMessage has consumed WM_QUIT, so it is posted again for the caller's own message
            // loop. The menu closes without a choice.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // A message filter hook that returns nonzero has handled the message, and the menu must
        // not act on it too.
        if (CallMsgFilter(&msg, MSGF_MENU)) continue;
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            mouse_message(t, msg);
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            if (!key_message(t, msg.wParam)) TranslateMessage(&msg);
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            char_message(t, static_cast<char>(msg.wParam));
        } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) {
            // Painting, timers and other messages still reach their windows while the menu is
            // open. Key releases are dropped.
            DispatchMessage(&msg);
        }
        if (t.req.popup && t.levels.empty()) break;
    }
}

}  // namespace

bool menu_is_tracking() { return g_tracker != nullptr; }

// Runs one menu from start to end and returns when it has closed. It does nothing if another menu
// is being tracked or the owner is not a window.
void track_menu(const TrackRequest& request) {
    if (g_tracker || !IsWindow(request.owner)) return;
    Tracker t;
    t.req = request;
    t.opened_at = clock_now();
    g_tracker = &t;
    // Clears the pointer on every way out, including the early return below and stack unwinding;
    // otherwise it would point at a dead Tracker and block later menus.
    struct Reset {
        ~Reset() { g_tracker = nullptr; }
    } reset;
    if (request.bar) {
        t.bar_menu = GetMenu(request.owner);
        if (!find_menu(t.bar_menu)) return;
        SendMessage(request.owner, WM_INITMENU, t.bar_menu, 0);
        t.capture = request.owner;
        SetCapture(t.capture);
        // With a given bar item its popup opens at once; without one the first item is only
        // highlighted, with nothing open.
        if (request.bar_item >= 0) switch_bar(t, request.bar_item, true, request.by_mouse);
        else switch_bar(t, 0, false, false);
    } else {
        SendMessage(request.owner, WM_INITMENU, request.popup, 0);
        // An empty rectangle at the requested point, since open_level takes the area to open from
        // rather than a position.
        RECT at{request.at.x, request.at.y, request.at.x, request.at.y};
        open_level(t, request.popup, 0, at, Anchor::Point, !request.by_mouse);
        // If no popup opened, the loop is skipped but finish still sends the closing WM_MENUSELECT
        // that pairs with WM_INITMENU.
        if (t.levels.empty()) t.done = true;
        else t.capture = t.levels.front().window;
        if (t.capture) SetCapture(t.capture);
    }
    if (!t.done) run(t);
    finish(t);
}

}  // namespace vtl::platform

using namespace vtl::platform;

// TRUE means that tracking was started, not that an item was chosen: cancelling gives TRUE as
// well. The choice itself arrives as a posted message.
BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
    if (!find_menu(menu) || !IsWindow(owner) || menu_is_tracking()) return FALSE;
    TrackRequest r;
    r.owner = owner;
    r.popup = menu;
    r.at = POINT{x, y};
    r.tpm_flags = flags;
    r.by_mouse = true;
    track_menu(r);
    return TRUE;
}

namespace vtl::host {

using namespace vtl::platform;

// Lists the open popups from the outermost to the deepest, and nothing when no menu is being
// tracked.
std::vector<OpenPopup> open_menu_popups() {
    std::vector<OpenPopup> out;
    if (!g_tracker) return out;
    for (auto& lv : g_tracker->levels) out.push_back(OpenPopup{lv.window, lv.menu});
    return out;
}

}  // namespace vtl::host
