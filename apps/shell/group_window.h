// The window of a program group: a child of the Program Manager window
// whose item grid shows each item's icon with its name under it. A double
// click or Enter starts the item, Del deletes it. The group in use has its
// caption in the active colours while Program Manager is active.
#pragma once

#include "groups.h"
#include "platform/win.h"

namespace progman {

bool register_group_class(HINSTANCE instance);

// Creates the window of a group at its placement (or the next cascade
// place), shown as the placement says.
HWND create_group_window(const ProgramGroup& group);
// The window of the group with that section, or 0.
HWND group_window(int section);
// The section of a group window (0 for another window).
int group_section(HWND hwnd);
// Shows the group's items again after they changed; the selection stays on
// the item at keep (or the nearest one).
void refresh_group_window(const ProgramGroup& group, int keep = -1);
// The selected item of the group's window, or -1.
int selected_item(int section);
// Shows the window as ShowWindow's command says; the commands that
// activate a window also give its item list the focus.
void show_group_window(int section, int command);
// Where the window is now, for PROGMAN.INI.
Placement group_placement(int section);

// Makes a group window the one the menus act on, its caption active.
void mark_active_group(HWND hwnd);
// Program Manager's WM_NCACTIVATE: the active group's caption follows it.
void show_frame_activity(bool active);
// Arrange Icons: the icons of the active group (or of every group, when
// Auto Arrange is turned on) lined up again to the window's width.
void arrange_group_icons();
void arrange_all_group_icons();

// The groups' windows, arranged overlapping or side by side.
void cascade_group_windows();
void tile_group_windows();

}  // namespace progman
