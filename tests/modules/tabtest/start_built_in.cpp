// TABSOLO.EXE: the dialogs compiled into the program, as in the installer,
// start with the program, their frame dialog taken from its resources.
#include "support/tabdlg/tabdlg_start.h"
#include "tabtest_start.h"

void start_dialogs(HINSTANCE instance) { vtl::support::tabdlg::start_built_in_dialogs(instance); }
