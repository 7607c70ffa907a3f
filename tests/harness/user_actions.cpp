/*
 * Acts as a person at the mouse and keyboard: it turns windows, list rows, menu labels and key
 * names into screen points and key codes, and feeds those to the host as input. The public input
 * actions run the machine until it is idle before they return, and the steps that follow rely on
 * it: a submenu must be open before the next click can land in it. Menu helpers look up an item's
 * position in the menu's records and then click its rectangle on the screen. Other functions read
 * back what menus, message boxes and controls hold.
 */
#include "harness/user_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/host.h"
#include "platform/host_probe.h"

namespace vtl::test {
namespace {


void idle() { host::run_until_idle(); }

void button(int b, bool down, POINT p) { host::input_mouse_button(b, down, p.x, p.y); }

POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A label as a person reads it: no mnemonic markers, no accelerator text.
std::string plain(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t') break;
        // The character after a marker is taken as it is, so a doubled marker gives one "&": "Save
        // && E&xit\tAlt+F4" becomes "save & exit". A marker at the very end is dropped.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        else if (text[i] == '&') continue;
        out.push_back(text[i]);
    }
    return lower(out);
}

struct KeyName {
    const char* name;
    WORD vk;
};

const KeyName kKeyNames[] = {
    {"ctrl", VK_CONTROL}, {"control", VK_CONTROL}, {"shift", VK_SHIFT}, {"alt", VK_MENU},
    {"tab", VK_TAB}, {"enter", VK_RETURN}, {"return", VK_RETURN}, {"esc", VK_ESCAPE},
    {"escape", VK_ESCAPE}, {"space", VK_SPACE}, {"backspace", VK_BACK}, {"delete", VK_DELETE},
    {"del", VK_DELETE}, {"insert", VK_INSERT}, {"ins", VK_INSERT}, {"home", VK_HOME},
    {"end", VK_END}, {"pgup", VK_PRIOR}, {"pageup", VK_PRIOR}, {"pgdn", VK_NEXT},
    {"pagedown", VK_NEXT}, {"up", VK_UP}, {"down", VK_DOWN}, {"left", VK_LEFT},
    {"right", VK_RIGHT},
};

WORD key_of(const std::string& name) {
    std::string n = lower(name);
    for (auto& k : kKeyNames)
        if (n == k.name) return k.vk;
    // Function keys are counted from VK_F1: "f10" gives VK_F1 + 10 - 1. A lone "f" is too short
    // for this branch and is taken as the letter below.
    if (n.size() >= 2 && n[0] == 'f' && std::isdigit(static_cast<unsigned char>(n[1])))
        return static_cast<WORD>(VK_F1 + std::stoi(n.substr(1)) - 1);
    if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0])))
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(n[0])));
    // This marks the test as failed without stopping it, so the caller goes on with key code 0.
    ADD_FAILURE() << "no key is called " << name;
    return 0;
}

// The key and Shift state that type a character on a US keyboard.
bool key_for_char(char c, WORD& vk, bool& shift) {
    shift = false;
    if (c >= 'a' && c <= 'z') {
        vk = static_cast<WORD>(c - 'a' + 'A');
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        vk = static_cast<WORD>(c);
        shift = true;
        return true;
    }
    if (c >= '0' && c <= '9') {
        vk = static_cast<WORD>(c);
        return true;
    }
    // The position in the string is the digit that shares the key: "@" is at index 2, so it is
    // typed as Shift and 2.
    static const char shifted_digits[] = ")!@#$%^&*(";
    for (int i = 0; i < 10; ++i)
        if (c == shifted_digits[i]) {
            vk = static_cast<WORD>('0' + i);
            shift = true;
            return true;
        }
    struct Punct {
        WORD vk;
        char plain, shifted;
    };
    static const Punct punct[] = {{VK_OEM_1, ';', ':'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
                                  {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
                                  {VK_OEM_3, '`', '~'}, {VK_OEM_4, '[', '{'}, {VK_OEM_5, '\\', '|'},
                                  {VK_OEM_6, ']', '}'}, {VK_OEM_7, '\'', '"'}};
    for (auto& p : punct) {
        if (c == p.plain) {
            vk = p.vk;
            return true;
        }
        if (c == p.shifted) {
            vk = p.vk;
            shift = true;
            return true;
        }
    }
    switch (c) {
        case ' ': vk = VK_SPACE; return true;
        case '\n': vk = VK_RETURN; return true;
        case '\t': vk = VK_TAB; return true;
        case '\b': vk = VK_BACK; return true;
    }
    return false;
}

// Queues the press and release without running the machine; callers do that once their whole input
// is in.
void tap(WORD vk) {
    host::input_key(vk, true);
    host::input_key(vk, false);
}

// The position of the item a label or id names in a menu, or -1.
int item_position(HMENU menu, const std::string& label, UINT id, bool by_id) {
    auto items = host::menu_item_records(menu);
    for (size_t i = 0; i < items.size(); ++i) {
        const host::MenuItemRecord& item = items[i];
        // Separators cannot be chosen, but they still count as positions, so i stays the index
        // that the click needs.
        if (item.separator) continue;
        // An id is matched against commands only, never against an entry that opens a popup.
        // Labels are compared after plain on both sides, so "Open..." finds "&Open...\tCtrl+O".
        if (by_id ? (!item.popup && item.id == id) : plain(item.text) == plain(label)) return static_cast<int>(i);
    }
    return -1;
}

// The path of positions to an item with the id, through submenus.
bool path_to_id(HMENU menu, UINT id, std::vector<int>& path) {
    auto items = host::menu_item_records(menu);
    for (size_t i = 0; i < items.size(); ++i) {
        const host::MenuItemRecord& item = items[i];
        // The position is added before the search goes down and taken off again when that branch
        // fails. A hit therefore leaves just the route, such as {0, 3, 1} for the second entry of
        // a submenu at position 3 of the first menu, and a miss leaves path as it was.
        path.push_back(static_cast<int>(i));
        if (!item.popup && !item.separator && item.id == id) return true;
        if (item.popup && path_to_id(item.popup, id, path)) return true;
        path.pop_back();
    }
    return false;
}

bool click_popup_position(int position) {
    auto open = host::open_menu_popups();
    if (open.empty()) return false;
    RECT r;
    // The last popup in the list is taken as the innermost one, the one that the previous click
    // opened.
    if (!host::popup_item_screen_rect(open.back().window, position, r)) return false;
    click_at(centre(r));
    return true;
}

// Clicks through the open popups along a path of positions.
bool follow_popup_path(const std::vector<int>& path) {
    // Each click ends with the machine idle, so the submenu it opens is there when the next
    // position is looked up.
    for (int p : path)
        if (!click_popup_position(p)) return false;
    return true;
}

bool open_menu_bar_item(HWND owner, int position) {
    RECT r;
    if (!host::menu_bar_item_screen_rect(owner, position, r)) return false;
    click_at(centre(r));
    return true;
}

void close_menus_left_open() {
    // Escape closes one menu level at a time, so a second one is sent if a popup is still showing.
    if (menu_is_open()) press_key(VK_ESCAPE);
    if (menu_is_open()) press_key(VK_ESCAPE);
}

bool open_system_menu(HWND hwnd) {
    // A minimized window has no system menu box, so the empty rectangle leads to a click on the
    // middle of its icon, which opens the same menu.
    RECT r = IsIconic(hwnd) ? RECT{} : host::system_menu_box_on_screen(hwnd);
    if (IsRectEmpty(&r)) GetWindowRect(hwnd, &r);
    click_at(centre(r));
    return menu_is_open();
}

MessageBoxInfo info_of(const host::MessageBoxRecord& r) {
    return MessageBoxInfo{r.window, r.owner, r.caption, r.text, r.style};
}

LRESULT send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(h, msg, w, l); }

std::string item_text(HWND h, UINT len_msg, UINT text_msg, int i) {
    // A negative length is the control's error answer for an index that does not exist, and gives
    // an empty string. The buffer has room beyond n for the terminating zero, and the resize below
    // cuts it back to the text.
    LRESULT n = send(h, len_msg, static_cast<WPARAM>(i));
    if (n < 0) return {};
    std::string s(static_cast<size_t>(n) + 8, '\0');
    send(h, text_msg, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(n));
    return s;
}

}  // namespace

// ---- Mouse

void move_mouse(POINT p) {
    host::input_mouse_move(p.x, p.y);
    idle();
}

void click_at(POINT p, int b) {
    // Without this, two calls close together at the same point could be taken for a double click.
    host::forget_last_click();
    host::input_mouse_move(p.x, p.y);
    button(b, true, p);
    button(b, false, p);
    idle();
}

void double_click_at(POINT p) {
    host::forget_last_click();
    host::input_mouse_move(p.x, p.y);
    // Both clicks are queued before the machine runs, so nothing comes between them, and the
    // earlier click is forgotten just once, before the pair.
    for (int i = 0; i < 2; ++i) {
        button(0, true, p);
        button(0, false, p);
    }
    idle();
}

POINT centre_of(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // For a window that is neither a child nor minimized the middle of the client area is used,
    // which keeps the click off the caption and menu bar. Both corners are converted to screen
    // coordinates first, because GetClientRect starts at 0, 0.
    if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && !IsIconic(hwnd)) {
        GetClientRect(hwnd, &r);
        POINT tl{r.left, r.top}, br{r.right, r.bottom};
        ClientToScreen(hwnd, &tl);
        ClientToScreen(hwnd, &br);
        r = RECT{tl.x, tl.y, br.x, br.y};
    }
    return centre(r);
}

void click(HWND hwnd) { click_at(centre_of(hwnd)); }
void right_click(HWND hwnd) { click_at(centre_of(hwnd), 1); }
void double_click(HWND hwnd) { double_click_at(centre_of(hwnd)); }

void click_client(HWND hwnd, int x, int y, int b) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    click_at(p, b);
}

void drag(POINT from, POINT to, int steps) {
    host::forget_last_click();
    host::input_mouse_move(from.x, from.y);
    button(0, true, from);
    // Multiplying before dividing makes the last move land exactly on the target: from x = 10 to
    // 50 in 4 steps the mouse passes 20, 30, 40 and 50. With steps at 0 there are no moves between
    // press and release.
    for (int i = 1; i <= steps; ++i)
        host::input_mouse_move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    button(0, false, to);
    idle();
}

// Moves the mouse to p unless it is there already, as a hand that presses
// or lets go where the mouse rests moves nothing.
void move_if_elsewhere(POINT p) {
    POINT now{};
    GetCursorPos(&now);
    if (now.x != p.x || now.y != p.y) host::input_mouse_move(p.x, p.y);
}

// The button stays down after the return, so a test can look at the pressed state or move the
// mouse before it calls mouse_up.
void mouse_down(POINT p, int b) {
    host::forget_last_click();
    move_if_elsewhere(p);
    button(b, true, p);
    idle();
}

void mouse_up(POINT p, int b) {
    move_if_elsewhere(p);
    button(b, false, p);
    idle();
}

// The keys stay down for the life of the object, so clicks made in its scope see them held. The
// destructor lets them go in reverse order, as press_keys does.
KeysHeld::KeysHeld(std::initializer_list<WORD> keys) : keys_(keys) {
    for (WORD k : keys_) host::input_key(k, true);
    idle();
}

KeysHeld::~KeysHeld() {
    for (auto it = keys_.rbegin(); it != keys_.rend(); ++it) host::input_key(*it, false);
    idle();
}

// ---- Keyboard

void press_key(WORD vk) {
    tap(vk);
    idle();
}

void press_keys(const std::string& combination) {
    // The names are all turned into keys before the first is pressed. "ctrl+shift+f4" presses
    // Ctrl, Shift, F4 and releases F4, Shift, Ctrl, so the modifiers are down for the whole of the
    // last key.
    std::vector<WORD> keys;
    size_t start = 0;
    for (;;) {
        size_t plus = combination.find('+', start + 1);
        std::string part = combination.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        keys.push_back(key_of(part));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    for (WORD k : keys) host::input_key(k, true);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) host::input_key(*it, false);
    idle();
}

void type_text(const std::string& text) {
    for (char c : text) {
        WORD vk = 0;
        bool shift = false;
        // A character without a key fails the test but is skipped, and the rest of the text is
        // still typed.
        if (!key_for_char(c, vk, shift)) {
            ADD_FAILURE() << "cannot type the character " << static_cast<int>(static_cast<unsigned char>(c));
            continue;
        }
        // Shift is pressed and released around each character that needs it, so "Ab" types Shift+A
        // and then a bare B.
        if (shift) host::input_key(VK_SHIFT, true);
        tap(vk);
        if (shift) host::input_key(VK_SHIFT, false);
    }
    idle();
}

// ---- Lists and combo boxes

void click_list_item(HWND list, int index) {
    RECT r{};
    // Scrolling comes first because the item rectangle depends on the scroll position. The list is
    // asked to leave one item above the wanted one, and the first item uses 0 as its top.
    send(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, index - 1)));
    send(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p = centre(r);
    click_client(list, p.x, p.y);
}

void double_click_list_item(HWND list, int index) {
    RECT r{};
    // Nothing is scrolled here, so the item must already be in view.
    send(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p = centre(r);
    ClientToScreen(list, &p);
    double_click_at(p);
}

bool choose_combo_item(HWND combo, const std::string& text) {
    RECT r;
    GetWindowRect(combo, &r);
    // The button at the right end drops the list of every kind of combo box.
    click_at(POINT{r.right - GetSystemMetrics(SM_CXVSCROLL) / 2, (r.top + r.bottom) / 2});
    if (!send(combo, CB_GETDROPPEDSTATE)) return false;
    HWND list = 0;
    // The dropped list is a top-level window of its own and not a child of the combo box, so it is
    // sought among the visible windows of that class.
    for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char cls[32];
        GetClassName(h, cls, sizeof cls);
        if (lstrcmpi(cls, "ComboLBox") == 0 && IsWindowVisible(h)) list = h;
    }
    if (!list) return false;
    // A start index of -1 searches from the first item. The whole text must match, though case
    // does not matter.
    LRESULT i = send(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (i < 0) {
        // The list was opened by the click above, so it is closed again before the failure is
        // returned.
        press_key(VK_ESCAPE);
        return false;
    }
    RECT item{};
    send(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    POINT p = centre(item);
    click_client(list, p.x, p.y);
    return true;
}

// ---- Menus

bool menu_is_open() { return !host::open_menu_popups().empty(); }

std::vector<std::string> open_popup_texts() {
    std::vector<std::string> out;
    for (auto& item : open_popup_items()) out.push_back(item.text);
    return out;
}

std::vector<MenuItemInfo> menu_items(HMENU menu) {
    std::vector<MenuItemInfo> out;
    for (const host::MenuItemRecord& item : host::menu_item_records(menu)) {
        MenuItemInfo info;
        info.id = item.id;
        info.text = item.text;
        info.submenu = item.popup;
        info.separator = item.separator;
        info.checked = (item.flags & MF_CHECKED) != 0;
        info.grayed = (item.flags & MF_GRAYED) != 0;
        info.disabled = (item.flags & MF_DISABLED) != 0;
        info.column_break = (item.flags & MF_MENUBREAK) != 0;
        info.bar_break = (item.flags & MF_MENUBARBREAK) != 0;
        info.owner_draw = (item.flags & MF_OWNERDRAW) != 0;
        info.bitmap = (item.flags & MF_BITMAP) != 0;
        info.help = (item.flags & MF_HELP) != 0;
        info.data = item.data;
        info.flags = item.flags;
        out.push_back(info);
    }
    return out;
}

// Describes the innermost open popup; with no menu open the result is empty.
std::vector<MenuItemInfo> open_popup_items() {
    auto open = host::open_menu_popups();
    return open.empty() ? std::vector<MenuItemInfo>{} : menu_items(open.back().menu);
}

std::vector<MenuItemInfo> menu_bar_items(HWND owner) { return menu_items(GetMenu(owner)); }

// Walks a path such as "Recent>Notes" from a popup that is already open. On an unknown label it
// closes the menus, so that a failed choice does not leave the machine in menu mode.
bool choose_popup_item(const std::string& path) {
    size_t start = 0;
    for (;;) {
        size_t sep = path.find('>', start);
        std::string part = path.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
        // The open popups are read anew for every part, since the click on the previous part has
        // opened another one.
        auto open = host::open_menu_popups();
        if (open.empty()) return false;
        int pos = item_position(open.back().menu, part, 0, false);
        if (pos < 0 || !click_popup_position(pos)) {
            close_menus_left_open();
            return false;
        }
        if (sep == std::string::npos) return true;
        start = sep + 1;
    }
}

bool choose_popup_id(UINT id) {
    auto open = host::open_menu_popups();
    if (open.empty()) return false;
    std::vector<int> path;
    // The full route is worked out before the first click, so an unknown id makes no selection on
    // the way.
    if (!path_to_id(open.back().menu, id, path) || !follow_popup_path(path)) {
        close_menus_left_open();
        return false;
    }
    return true;
}

// The part before the first ">" is clicked on the menu bar and the rest is left to
// choose_popup_item. "File" alone just clicks that entry, which leaves its popup open if it has
// one.
bool choose_menu_item(HWND owner, const std::string& path) {
    size_t sep = path.find('>');
    int pos = item_position(GetMenu(owner), path.substr(0, sep), 0, false);
    if (pos < 0 || !open_menu_bar_item(owner, pos)) return false;
    if (sep == std::string::npos) return true;
    return choose_popup_item(path.substr(sep + 1));
}

bool choose_menu_id(HWND owner, UINT id) {
    std::vector<int> path;
    if (!path_to_id(GetMenu(owner), id, path) || !open_menu_bar_item(owner, path.front())) return false;
    // The first position was used on the bar. A command placed directly on the bar leaves the path
    // empty, and following an empty path succeeds.
    path.erase(path.begin());
    if (!follow_popup_path(path)) {
        close_menus_left_open();
        return false;
    }
    return true;
}

bool choose_system_menu_item(HWND hwnd, const std::string& text) {
    return open_system_menu(hwnd) && choose_popup_item(text);
}

bool choose_system_menu_id(HWND hwnd, UINT id) { return open_system_menu(hwnd) && choose_popup_id(id); }

// ---- Message boxes

std::optional<MessageBoxInfo> current_message_box() {
    auto open = host::open_message_boxes();
    if (open.empty()) return std::nullopt;
    // With nested boxes the last one opened is the one to answer.
    return info_of(open.back());
}

bool answer_message_box(const std::string& button_text) {
    auto box = current_message_box();
    if (!box) return false;
    for (HWND c = GetWindow(box->window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[16];
        GetClassName(c, cls, sizeof cls);
        // Button text is compared without markers or case, so "yes" finds "&Yes". The class check
        // keeps a static text with the same words from being clicked.
        if (lstrcmpi(cls, "button") == 0 && plain(window_text(c)) == plain(button_text)) {
            click(c);
            return true;
        }
    }
    return false;
}

// Finds the button by its control id, such as IDOK, which does not depend on the wording of its
// label.
bool answer_message_box(int id) {
    auto box = current_message_box();
    if (!box) return false;
    HWND b = GetDlgItem(box->window, id);
    if (!b) return false;
    click(b);
    return true;
}

std::vector<MessageBoxInfo> message_box_history() {
    std::vector<MessageBoxInfo> out;
    for (auto& r : host::message_box_log()) out.push_back(info_of(r));
    return out;
}

std::vector<UINT> beeps(bool include_message_boxes) {
    std::vector<UINT> out;
    // The host logs the sounds of message boxes too; they are left out unless asked for, so a test
    // can count the program's own beeps.
    for (auto& b : host::beep_log())
        if (include_message_boxes || !b.from_message_box) out.push_back(b.type);
    return out;
}

// ---- Reading controls

std::string window_text(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    // The extra byte is for the terminating zero that GetWindowText writes, and the resize takes
    // it off again.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(std::max(0, n)));
    return s;
}

std::vector<std::string> list_items(HWND list) {
    std::vector<std::string> out;
    LRESULT n = send(list, LB_GETCOUNT);
    for (int i = 0; i < n; ++i) out.push_back(item_text(list, LB_GETTEXTLEN, LB_GETTEXT, i));
    return out;
}

int list_selection(HWND list) { return static_cast<int>(send(list, LB_GETCURSEL)); }

std::vector<int> list_selected_items(HWND list) {
    // A list with single selection answers LB_ERR, which is negative, so it gives an empty result
    // just as a list with nothing selected does.
    LRESULT n = send(list, LB_GETSELCOUNT);
    if (n <= 0) return {};
    std::vector<int> items(static_cast<size_t>(n));
    send(list, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(items.data()));
    return items;
}

std::vector<std::string> combo_items(HWND combo) {
    std::vector<std::string> out;
    LRESULT n = send(combo, CB_GETCOUNT);
    for (int i = 0; i < n; ++i) out.push_back(item_text(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
    return out;
}

// The result is CB_ERR, -1, when no item is selected.
int combo_selection(HWND combo) { return static_cast<int>(send(combo, CB_GETCURSEL)); }

int check_state(HWND button) { return static_cast<int>(send(button, BM_GETCHECK)); }

}  // namespace vtl::test
