// The module's start and end, and the use-counted registration of the
// library's window classes.
#include "controls/library_state.h"
#include "controls/vtlctrl.h"
#include "support/memory.h"

namespace vtl::controls {
namespace {

HINSTANCE g_instance = 0;
int g_use_count = 0;

}  // namespace

HINSTANCE library_instance() { return g_instance; }
void set_library_instance(HINSTANCE instance) { g_instance = instance; }

}  // namespace vtl::controls

using namespace vtl::controls;

WINEXPORT int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR) {
    if (heapSize) UnlockSegment(dataSegment);
    // A machine loads the library afresh; nothing of an earlier one stays.
    g_use_count = 0;
    set_library_instance(instance);
    vtl::support::pool_reset();
    reset_toolbar_state();
    reset_miniwin_state();
    reset_tracking_state();
    reset_bitmap_display_state();
    VTLCTRL_CREATE(0);
    return 1;
}

WINEXPORT int WEP(int) {
    VTLCTRL_DESTROY();
    return 1;
}

// The classes in their order: bitmap display, bitmap button, mini window,
// toolbar, drag icon, dialog tour (the small controls and the tour register
// here as they come).
BOOL WINAPI VTLCTRL_CREATE(BOOL local) {
    if (g_use_count++ > 0) return 1;
    BMPDISP_REGISTER(library_instance(), local);
    MINIWIN_REGISTER(library_instance(), local);
    TOOLBAR_REGISTER(library_instance(), local);
    return 1;
}

BOOL WINAPI VTLCTRL_DESTROY() {
    if (g_use_count <= 0 || --g_use_count > 0) return 1;
    BMPDISP_UNREGISTER();
    MINIWIN_UNREGISTER();
    TOOLBAR_UNREGISTER();
    unregister_tip_class();
    return 1;
}
