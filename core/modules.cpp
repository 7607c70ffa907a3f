// Starting and stopping the modules the core depends on. Each of them is
// use-counted, so the core's start and stop pair with every other user's.
#include "core/modules.h"

#include "controls/vtlctrl.h"
#include "core/detection.h"
#include "core/globals.h"
#include "core/viewer_table.h"
#include "core/vtllib.h"
#include "longnames/lfn.h"
#include "transdial/qdc.h"

namespace vtl::core {

namespace {

constexpr WORD kBuildNumber = 366;
constexpr WORD kLfnLockedEvent = 17;

}  // namespace

void start_modules(HWND owner, LPCSTR dataDirectory) {
    g.modulesActive = TRUE;
    EVENT_CREATE(static_cast<WORD>(owner));
    LFN_INIT(kBuildNumber, 0);
    VTLCTRL_CREATE(0);
    load_viewers(dataDirectory);
    QDC_CREATE(owner, dataDirectory);
    install_hook();
    g.lfnLockedEvent = EVENT_REGISTER(kLfnLockedEvent, ISVTLEVENTPROC, EVENT_DEFERRED | EVENT_WINDOWED, 0);
}

void stop_modules() {
    if (!g.modulesActive) return;
    g.modulesActive = FALSE;
    VTLCTRL_DESTROY();
    LFN_UNINIT();
    release_viewers();
    QDC_DESTROY();
    remove_hook();
    EVENT_RELEASE(g.lfnLockedEvent);
    g.lfnLockedEvent = nullptr;
    EVENT_DESTROY();
}

}  // namespace vtl::core
