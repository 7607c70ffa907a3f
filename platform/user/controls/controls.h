// The standard controls as the rest of USER sees them.
#pragma once

#include "platform/win.h"

namespace vtl::platform::controls {

// Registration of the system classes, at boot.
void register_button_class();
void register_static_class();
void register_edit_class();
void register_listbox_classes();
void register_combobox_class();
void register_scrollbar_class();

// What a mouse click does to a button: auto check boxes and auto radio
// buttons change, and the parent hears BN_CLICKED. The dialog manager uses
// it for mnemonics and for arrow keys in groups of radio buttons.
void click_button(HWND button);

// LB_DIR and CB_DIR: adds the files matching a DOS pattern, with the
// DDL_ attributes, to a list box (or a combo box's list).
LRESULT list_directory(HWND list, UINT attributes, LPCSTR pattern);

}  // namespace vtl::platform::controls
