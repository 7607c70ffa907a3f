// The start of the tabbed dialogs in a module that carries them: the
// registered messages of an earlier machine forgotten, and the module whose
// resources hold the frame dialog (15000).
#pragma once

#include "platform/win.h"

namespace vtl::support::tabdlg {

void start_tab_dialogs(HINSTANCE resources);

// The start of a module that compiles the tabbed dialogs in without the
// support library (the installer): its own pool, table of 3-D dialogs and
// CTL3D binding start afresh, and the frame dialog comes from its own
// resources (which include resources/tabdlg.rc). A program calls it in its
// first instance only, since every instance shares the module's copies.
void start_built_in_dialogs(HINSTANCE resources);

}  // namespace vtl::support::tabdlg
