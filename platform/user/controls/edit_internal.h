// What the parts of the edit control share: the change of the text with
// its notifications, what the user's keys and mouse do, and the EM_
// messages.
#pragma once

#include <string>

#include "user/controls/edit_view.h"

namespace vtl::platform::controls {

// ---- edit.cpp
// After the text changed: EN_UPDATE before it is shown, EN_CHANGE after.
void text_changed(HWND h, Edit& e);
// After the caret or the selection moved.
void selection_moved(HWND h, Edit& e);
// Replaces the selection as the user does: bound by the limit and by what
// fits the control; EN_MAXTEXT or a beep when refused.
bool user_replace(HWND h, Edit& e, const std::string& s, bool typing);
void user_erase(HWND h, Edit& e, bool backward);

// ---- edit_input.cpp
void copy_selection(HWND h, const Edit& e);
void paste(HWND h, Edit& e);
void cut(HWND h, Edit& e);
void key_down_message(HWND h, Edit& e, WPARAM vk);
void char_message(HWND h, Edit& e, WPARAM wParam);
void mouse_message(HWND h, Edit& e, UINT msg, LPARAM lParam);

// ---- edit_handle.cpp
// EM_GETHANDLE: the edit's local block, made on first use, holding the text.
HLOCAL edit_get_handle(Edit& e);
// EM_SETHANDLE: the block's text becomes the edit's, and the block its own.
void edit_set_handle(HWND h, Edit& e, HLOCAL mem);
// Keeps the block handed out in step with the text.
void edit_text_to_handle(Edit& e);
void edit_free_handle(Edit& e);

// ---- edit_messages.cpp
// The EM_ messages (DefWindowProc for the others).
LRESULT edit_message(HWND h, Edit& e, UINT msg, WPARAM wParam, LPARAM lParam);
// WM_HSCROLL and WM_VSCROLL from the control's own scroll bars.
LRESULT scroll_message(HWND h, Edit& e, UINT msg, WPARAM code, LPARAM lParam);

}  // namespace vtl::platform::controls
