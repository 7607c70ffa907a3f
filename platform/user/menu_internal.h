// Menus as USER keeps them, and what the parts of the menu code share:
// the model, the layout and drawing of popups and menu bars, the system
// menu and the tracking loop.
#pragma once

#include "platform/host_probe.h"

#include <optional>
#include <string>
#include <vector>

#include "user/window.h"

namespace vtl::platform {

struct MenuItem {
    UINT flags = 0;  // MF_ flags as given, without the position and insertion flags
    UINT id = 0;     // command id; 0 for popups
    HMENU popup = 0;
    std::string text;
    LPARAM data = 0;  // MF_OWNERDRAW: the caller's value; MF_BITMAP: the bitmap
    bool measured = false;
    UINT width = 0;   // owner-drawn items: as WM_MEASUREITEM gave them
    UINT height = 0;
    RECT rect{};  // where the item was last laid out (popup client, or window coordinates for bars)
};

struct Menu {
    HMENU handle = 0;
    bool is_popup = false;
    bool is_system = false;
    std::vector<MenuItem> items;
};

Menu* find_menu(HMENU menu);
// The item named by position (MF_BYPOSITION) or by command id (searched
// in submenus too); null when there is none.
MenuItem* find_menu_item(HMENU menu, UINT item, UINT flags, Menu** in = nullptr, int* position = nullptr);
bool is_separator(const MenuItem& item);
bool is_inactive(const MenuItem& item);
// The text shown for an item, without mnemonic markers, and its mnemonic.
std::string item_label(const MenuItem& item);
char item_mnemonic(const MenuItem& item);
// The flags WM_MENUSELECT and GetMenuState report for an item.
UINT item_state_flags(const MenuItem& item);
// A new menu holding the standard items of a window's system menu.
HMENU make_system_menu(const Window* w);

// ---- Layout and drawing
inline constexpr int kCheckSpace = 16;
inline constexpr int kSeparatorHeight = 8;
// Asks the owner for the size of owner-drawn items not measured yet.
void measure_menu_items(HMENU menu, HWND owner);
// Lays a popup's items out (client coordinates) and gives its client size.
SIZE layout_popup(HMENU menu, HWND owner);
// Lays the menu bar of a window out, in window coordinates.
void layout_menu_bar(HWND hwnd);
// How tall the window's menu bar is when it is width pixels wide: a row
// for as many items as fit, and more rows for the rest.
int menu_bar_height(HWND hwnd, int width);
RECT menu_bar_rect(HWND hwnd);  // window coordinates
void draw_menu_item(HDC dc, HWND owner, HMENU menu, int position, bool selected, UINT action);
void draw_menu_bar(HWND hwnd, HDC window_dc, int highlighted);
// The bar item shown highlighted while the menu bar is tracked (-1: none).
void set_menu_bar_highlight(HWND hwnd, int position);

// ---- Popup windows (class "#32768")
HWND create_popup_window(HMENU menu, HWND owner, POINT at, SIZE client);
HMENU popup_window_menu(HWND popup);
int popup_window_highlight(HWND popup);
void set_popup_window_highlight(HWND popup, int position);
void register_menu_classes();

// ---- Tracking
// The loop behind TrackPopupMenu, the menu bar and the system menu.
struct TrackRequest {
    HWND owner = 0;
    HMENU popup = 0;            // popup mode: the menu to show at `at`
    POINT at{};
    UINT tpm_flags = 0;
    bool bar = false;           // menu bar mode
    int bar_item = -1;          // the bar item to open first (-1: none highlighted yet)
    bool system = false;        // the popup is the window's system menu
    bool by_mouse = true;
    bool commands_as_syscommand = false;  // choices go out as WM_SYSCOMMAND
    // A second press here soon after the menu opened ends it with this
    // system command (a double click on an icon restores it, on the
    // system menu box closes the window).
    RECT double_click_rect{};
    UINT double_click_command = 0;
};
void track_menu(const TrackRequest& request);
bool menu_is_tracking();

// DefWindowProc's handling of the menu keys and clicks, system commands
// for menus, scroll bars and the cursor. Nothing when the message is not
// one of these.
std::optional<LRESULT> default_menu_and_input(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

using host::create_accelerator_table;

// ---- For the test harness
using host::menu_bar_item_screen_rect;
using host::open_menu_popups;
using host::OpenPopup;
using host::popup_item_screen_rect;
using host::system_menu_box_on_screen;

}  // namespace vtl::platform
