// The quit command: Vantrel ends only when nothing of it is in use.
#include "core/vtllib.h"
#include "launcher.h"
#include "vtl.h"

namespace vtl::launcher {

void quit_command(HWND window) {
    // While the core starts (a start-up warning may wait for the user), the
    // command is kept for when the start-up is complete.
    if (!launcher().running) {
        launcher().quit_pending = true;
        return;
    }
    if (VTL_ISOPENDIALOG()) {
        show_message(0, IDS_CANNOT_CLOSE_DIALOG, MB_TASKMODAL | MB_ICONSTOP);
        return;
    }
    // A tool of the launcher's runs in a loop of its own below this call:
    // shutting the core down now would pull its data away under it.
    if (launcher().tools_open > 0) {
        show_message(0, IDS_CANNOT_CLOSE_TOOL, MB_TASKMODAL | MB_ICONSTOP);
        return;
    }
    // The question first (long names still waiting may make the user stay),
    // so that an answer given to an earlier end of the session that did not
    // happen does not count now.
    if (!VTL_QUERYEXIT() || !VTL_UNINIT()) return;
    DestroyWindow(window);
    launcher().running = false;
    PostQuitMessage(0);
}

}  // namespace vtl::launcher
