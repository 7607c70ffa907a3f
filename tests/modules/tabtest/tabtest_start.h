// What the test program does at its start for the dialogs it uses: nothing
// when they are VTLLIBS.DLL's (TABTEST.EXE), the start of its own copies
// when it carries them (TABSOLO.EXE).
#pragma once

#include "platform/win.h"

void start_dialogs(HINSTANCE instance);
