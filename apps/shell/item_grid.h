// A group's items as Program Manager shows them: their icons in a grid,
// left to right and then row by row, each title under its icon wrapped to
// the grid's width, the selected title in the highlight colours while the
// group is the active one. The grid is a list box that keeps the names and
// the selection (so that LB_ messages, notifications and WM_VKEYTOITEM work
// as for any list); the grid draws it, and places and moves the selection
// by the mouse and the arrow keys.
#pragma once

#include "platform/win.h"

namespace progman {

// Makes a list box (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, without its own
// scroll bar) the item grid of its group window.
void make_item_grid(HWND list);
// Lines the icons up again in as many columns as the grid's width holds
// (Arrange Icons); a grid lines them up when it is sized only while Auto
// Arrange is on.
void arrange_item_grid(HWND list);
// The list box's owner-draw requests: the grid draws itself, so a request
// only asks it to show the change.
void item_grid_changed(HWND list);

}  // namespace progman
