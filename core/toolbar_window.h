// The window that holds a dialog's toolbar: a mini window ("Tool Bar",
// procedure FNMENUPROC) with the toolbar control in it, made and measured
// here alone; the rest of the core places it without knowing what it
// holds.
#pragma once

#include "core/vtllib.h"

namespace vtl::core {

// The toolbar control's id inside its window.
constexpr WORD kToolbarControlId = 4064;

// Makes the toolbar window, owned by the dialog, floating beside it or a
// child docked in it, with its toolbar; both are kept in the context.
void create_toolbar_window(LPDLGCONTEXT c, BOOL floating);
void destroy_toolbar_window(LPDLGCONTEXT c);
// The window's size for a toolbar laid out in width (the mini window's
// frame and caption included when floating); 0 by 0 without a toolbar.
SIZE toolbar_window_size(LPDLGCONTEXT c, int width, BOOL floating);
// Hides the buttons a service dialog does without; shows the defaults
// button only when wanted.
void show_toolbar_buttons(LPDLGCONTEXT c, BOOL service, BOOL defaultsButton);

}  // namespace vtl::core
