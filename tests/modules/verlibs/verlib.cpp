// A library that only carries a version resource.
#include "platform/win.h"

WINEXPORT int LibMain(HINSTANCE, WORD, WORD, LPSTR) { return 1; }
