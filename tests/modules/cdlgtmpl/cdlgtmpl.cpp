// A library that carries file dialog templates, as a program's own module
// would (see cdlgtmpl.rc).
#include "platform/win.h"

WINEXPORT int LibMain(HINSTANCE, WORD, WORD, LPSTR) { return 1; }
