// The Program Manager window: the menus, the group windows inside it, and
// the end of the Windows session.
#pragma once

#include "groups.h"
#include "platform/win.h"

namespace progman {

bool register_frame_class(HINSTANCE instance);
// Creates the window hidden; show_frame shows it where it was last time
// (unless show asks for a minimised or maximised window).
HWND create_frame();
void show_frame(int show);
// The Window menu lists the groups after its own commands.
void update_window_menu();
Placement frame_placement();
// Starts an item as a double click does; with Minimize on Use the shell
// becomes an icon once the program started.
bool start_item(const ProgramItem& item);

// Posted to the frame: start the StartUp group's items; end the session
// (wParam: whether to keep the windows' places).
constexpr UINT kRunStartUp = WM_USER + 1;
constexpr UINT kExitSession = WM_USER + 2;

}  // namespace progman
