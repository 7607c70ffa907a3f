// The window that holds a dialog's toolbar, made and measured here alone:
// the rest of the core places it without knowing what it holds.
#pragma once

#include "core/vtllib.h"

namespace vtl::core {

// Makes the toolbar window ("Tool Bar", procedure FNMENUPROC, owned by
// the dialog) with its toolbar; the window is kept in the context.
void create_toolbar_window(LPDLGCONTEXT c, DWORD style, WORD id, BOOL fastTrack);
void destroy_toolbar_window(LPDLGCONTEXT c);
// The window's size for a toolbar laid out in width (window frame
// included when floating).
SIZE toolbar_window_size(LPDLGCONTEXT c, int width, BOOL floating);
// Hides the buttons a service dialog does without; shows the defaults
// button only when wanted.
void show_toolbar_buttons(LPDLGCONTEXT c, BOOL service, BOOL defaultsButton);
// The height of the toolbar's row of buttons.
int toolbar_row_height();

}  // namespace vtl::core
