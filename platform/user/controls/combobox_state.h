// The combo box's state and the helpers its parts share: the field (an
// edit, or the selection drawn), the list it drops, and the keys.
#pragma once

#include <string>

#include "user/controls/control_util.h"

namespace vtl::platform::controls {

inline constexpr WORD kComboListId = 1000;
inline constexpr WORD kComboEditId = 1001;

struct Combo : ControlBase {
    DWORD style = 0;
    HWND edit = 0;
    HWND list = 0;
    WNDPROC edit_proc = nullptr;  // the edit's own procedure, under the combo's
    int field_height = 0;
    int drop_height = 0;
    bool dropped = false;
    bool hover = false;  // the dropped list follows the mouse
    bool focused = false;
    bool extended_ui = false;
    bool setting_edit = false;  // the field's text changes because of the list
};

StateTable<Combo>& combos();

inline UINT combo_kind(DWORD style) { return style & 3; }
inline bool has_edit(DWORD style) { return combo_kind(style) == CBS_SIMPLE || combo_kind(style) == CBS_DROPDOWN; }
inline bool drops(DWORD style) { return combo_kind(style) != CBS_SIMPLE; }

// ---- The field and the list's items (combobox_field.cpp)
LRESULT to_list(const Combo& c, UINT msg, WPARAM wParam, LPARAM lParam);
std::string item_text(const Combo& c, int index);
int current(const Combo& c);
RECT button_rect(HWND h, const Combo& c);
void draw_field(HWND h, const Combo& c, HDC dc);
void redraw_field(HWND h, const Combo& c);
// Shows the list's current item in the field.
void show_selection(HWND h, Combo& c);
void place_children(HWND h, Combo& c);
int field_height_for(HWND h, Combo& c);
// The combo box's procedure under its edit.
LRESULT CALLBACK combo_edit_proc(HWND e, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- The dropped list and the keys (combobox_dropdown.cpp)
void drop_list(HWND h, Combo& c, bool by_mouse);
void close_list(HWND h, Combo& c, bool accept);
void toggle_list(HWND h, Combo& c, bool by_mouse);
// Arrows, F4 and Alt+arrows in the field, and Enter and Esc while the list
// is down. True when the key was taken.
bool field_key(HWND h, Combo& c, WPARAM vk, bool alt);
// While the list is down, Enter and Esc close it instead of reaching the
// dialog.
LRESULT keys_while_dropped(const Combo& c, LPARAM lParam);

}  // namespace vtl::platform::controls
