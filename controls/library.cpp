// The module's start and end, and the use count of VTLCTRL_CREATE.
#include "controls/vtlctrl.h"
#include "support/memory.h"

namespace {
int use_count = 0;
UINT track_message = 0;
}

WINEXPORT int LibMain(HINSTANCE, WORD dataSegment, WORD heapSize, LPSTR) {
    if (heapSize) UnlockSegment(dataSegment);
    use_count = 0;
    track_message = 0;
    vtl::support::pool_reset();
    return 1;
}

WINEXPORT int WEP(int) { return 1; }

BOOL WINAPI VTLCTRL_CREATE(HINSTANCE) {
    // No class of this library exists yet; the count already pairs the
    // calls so that the first create and the last destroy are known.
    ++use_count;
    return 1;
}

void WINAPI VTLCTRL_DESTROY() {
    if (use_count > 0) --use_count;
}

UINT WINAPI TRACK_GETTRACKMESSAGE() {
    if (!track_message) track_message = RegisterWindowMessage("VTLTrackWindowMsg");
    return track_message;
}
