// The end of the Windows session: every task's top-level windows are asked
// whether the session may end, then told the outcome.
#include "kernel/machine.h"
#include "user/window.h"

namespace vtl::host {

using namespace vtl::platform;

bool end_session() {
    Window* d = desktop_window();
    if (!d) return true;
    std::vector<HWND> asked;
    bool agreed = true;
    std::vector<HWND> tops = d->children;
    for (HWND h : tops) {
        if (!IsWindow(h)) continue;
        asked.push_back(h);
        if (!SendMessage(h, WM_QUERYENDSESSION, 0, 0)) {
            agreed = false;
            break;
        }
    }
    for (HWND h : asked)
        if (IsWindow(h)) SendMessage(h, WM_ENDSESSION, agreed ? TRUE : FALSE, 0);
    return agreed;
}

}  // namespace vtl::host
