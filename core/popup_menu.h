// The popup menu of an attached dialog and the commands of its menus and
// toolbar, run by the toolbar window's procedure FNMENUPROC.
#pragma once

#include "core/vtllib.h"

namespace vtl::core {

// Flags of a menu request (WM_USER to the toolbar window, lParam the
// screen point).
enum : WPARAM {
    kMenuMain = 0x0001,
    kMenuDirectories = 0x0002,
    kMenuFiles = 0x0004,
    kMenuConfigurations = 0x0008,
    kMenuFoundFiles = 0x0010,
    kMenuLeftButton = 0x0100,
    kMenuFromToolbar = 0x1000,
};
// The bases of the history items' ids.
enum : UINT {
    kIdDialogFile = 0x1000,
    kIdDialogDirectory = 0x2000,
    kIdOtherFile = 0x5000,
    kIdOtherDirectory = 0x6000,
    kIdProfile = 0x8000,
};

// Builds the menus of the request, tracks them and undoes them; a request
// while a menu of the core is up is ignored.
void show_menu_request(LPDLGCONTEXT c, HWND window, WPARAM flags, LPARAM point);
// WM_COMMAND of the toolbar window: the toolbar's notifications and the
// commands of the menus and buttons.
void run_command(LPDLGCONTEXT c, HWND window, WORD id, LPARAM lParam);
// The owner-drawn items and the highlighted item.
void measure_menu_item(LPDLGCONTEXT c, HWND window, MEASUREITEMSTRUCT& item);
void draw_menu_item(LPDLGCONTEXT c, const DRAWITEMSTRUCT& item);
void menu_item_highlighted(LPDLGCONTEXT c, WPARAM wParam, LPARAM lParam);
// Puts a file into the dialog's field and presses OK.
void open_in_dialog(LPDLGCONTEXT c, LPCSTR file);

}  // namespace vtl::core
