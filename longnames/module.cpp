// The module's start-up and exit procedures and its instance.
#include "longnames/module.h"

namespace {
HINSTANCE instance_of_module = 0;
}  // namespace

WINEXPORT int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR) {
    if (heapSize) UnlockSegment(dataSegment);
    instance_of_module = instance;
    vtl::lfn::system_traits() = {};
    return 1;
}

WINEXPORT int WEP(int) { return 1; }

namespace vtl::lfn {
HINSTANCE module_instance() { return instance_of_module; }
}  // namespace vtl::lfn
