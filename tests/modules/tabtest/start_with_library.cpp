// TABTEST.EXE: VTLLIBS.DLL starts its dialogs itself when it is loaded.
#include "tabtest_start.h"

void start_dialogs(HINSTANCE) {}
