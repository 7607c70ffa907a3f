// The start-up and exit procedures of VTLLIBS.DLL.
#include "support/detail/library.h"

WINEXPORT int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR /*commandLine*/) {
    if (heapSize) UnlockSegment(dataSegment);
    vtl::support::library_start(instance);
    return 1;
}

WINEXPORT int WEP(int /*exitCode*/) {
    vtl::support::library_stop();
    return 1;
}
