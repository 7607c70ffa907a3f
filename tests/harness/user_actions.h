// What a person does at the machine, for scenario tests: mouse clicks and
// drags, typing and key combinations, choosing menu items, answering
// message boxes, and reading what controls show. Each action lets the
// machine run until it is idle again.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::test {

// ---- Mouse (screen points; buttons 0 left, 1 right)
void move_mouse(POINT screen);
void click_at(POINT screen, int button = 0);
void double_click_at(POINT screen);
// The centre of a window (of its client area for a window with a frame).
POINT centre_of(HWND hwnd);
void click(HWND hwnd);
void right_click(HWND hwnd);
void double_click(HWND hwnd);
// A point in the window's client coordinates.
void click_client(HWND hwnd, int x, int y, int button = 0);
void drag(POINT from, POINT to, int steps = 4);
// The parts of a click or a drag as separate actions, so that a test can
// look at the machine, press keys (Escape during a drag) or advance the
// clock between them. The mouse goes to the point first, unless it is there
// already. A press never
// makes a double click with the press before it (double_click_at does).
void mouse_down(POINT screen, int button = 0);
void mouse_up(POINT screen, int button = 0);

// Keys held down while something else is done (Shift+click, Ctrl+click).
class KeysHeld {
public:
    KeysHeld(std::initializer_list<WORD> keys);
    ~KeysHeld();
    KeysHeld(const KeysHeld&) = delete;
    KeysHeld& operator=(const KeysHeld&) = delete;

private:
    std::vector<WORD> keys_;
};

// ---- Keyboard
void press_key(WORD vk);
// "Enter", "Alt+R", "Shift+Tab", "Ctrl+Shift+End", "F4", "A": modifiers
// go down in order, the key is pressed, the modifiers go up.
void press_keys(const std::string& combination);
// Types text as key presses (letters, digits, US punctuation, blanks,
// "\n" as Enter and "\t" as Tab).
void type_text(const std::string& text);

// ---- Lists and combo boxes
void click_list_item(HWND list, int index);
void double_click_list_item(HWND list, int index);
// Drops a combo box's list with the mouse and clicks the item.
bool choose_combo_item(HWND combo, const std::string& text);

// ---- Menus
// A menu item from the menu bar by its path of texts ("File>Open..."),
// compared without mnemonic markers, accelerator texts and case.
bool choose_menu_item(HWND owner, const std::string& path);
// A menu bar item by command id (wherever it is in the bar's menus).
bool choose_menu_id(HWND owner, UINT id);
// The window's system menu (clicked open at its box, or at its icon).
bool choose_system_menu_item(HWND hwnd, const std::string& text);
bool choose_system_menu_id(HWND hwnd, UINT id);
// The popup shown now (TrackPopupMenu): by text or command id, opening
// submenus on the way.
bool choose_popup_item(const std::string& text);
bool choose_popup_id(UINT id);
bool menu_is_open();
// The texts of the items of the innermost popup shown now.
std::vector<std::string> open_popup_texts();

// An item of a menu as its owner set it up.
struct MenuItemInfo {
    UINT id = 0;         // command id; 0 for separators and submenus
    std::string text;    // as given, mnemonic markers and accelerator text included
    HMENU submenu = 0;   // MF_POPUP items
    bool separator = false;
    bool checked = false;
    bool grayed = false;    // MF_GRAYED: drawn gray and not chosen
    bool disabled = false;  // MF_DISABLED: not chosen (drawn normally unless grayed)
    bool column_break = false;  // MF_MENUBREAK: starts a new column (a new row in a bar)
    bool bar_break = false;     // MF_MENUBARBREAK: a new column with a line before it
    bool owner_draw = false;
    bool bitmap = false;
    bool help = false;  // MF_HELP: the bar item that goes to the right end
    LPARAM data = 0;    // owner-drawn items: the item data; bitmap items: the bitmap
    UINT flags = 0;     // the MF_ flags as the menu keeps them
};
std::vector<MenuItemInfo> menu_items(HMENU menu);
// The items of the innermost popup shown now (empty when none is open).
std::vector<MenuItemInfo> open_popup_items();
// The items of a window's menu bar.
std::vector<MenuItemInfo> menu_bar_items(HWND owner);

// ---- Message boxes
struct MessageBoxInfo {
    HWND window = 0;
    HWND owner = 0;
    std::string caption;
    std::string text;
    UINT style = 0;
};
// The message box shown last of those showing now.
std::optional<MessageBoxInfo> current_message_box();
// Clicks a button of the current message box by its text ("Yes", "&Yes")
// or its result id.
bool answer_message_box(const std::string& button_text);
bool answer_message_box(int id);
// Every message box shown since the machine booted (the log), and beeps.
std::vector<MessageBoxInfo> message_box_history();
std::vector<UINT> beeps(bool include_message_boxes = false);

// ---- Reading controls
std::string window_text(HWND hwnd);
std::vector<std::string> list_items(HWND list);
int list_selection(HWND list);
std::vector<int> list_selected_items(HWND list);
std::vector<std::string> combo_items(HWND combo);
int combo_selection(HWND combo);
int check_state(HWND button);

}  // namespace vtl::test
