// The start of the tabbed dialogs in a module that carries them: the
// registered messages of an earlier machine forgotten, and the module whose
// resources hold the frame dialog (15000).
#pragma once

#include "platform/win.h"

namespace vtl::support::tabdlg {

void start_tab_dialogs(HINSTANCE resources);

}  // namespace vtl::support::tabdlg
