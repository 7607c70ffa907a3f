// What the mouse and the keyboard do to a list box.
#pragma once

#include "user/controls/listbox_view.h"

namespace vtl::platform::controls {

void listbox_mouse(HWND h, ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam);
void listbox_key(HWND h, ListBox& lb, WPARAM vk);
void listbox_char(HWND h, ListBox& lb, char ch);
// Ends a mouse selection (button up, lost capture).
void listbox_stop_tracking(HWND h, ListBox& lb);

}  // namespace vtl::platform::controls
