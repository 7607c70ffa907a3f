// The end of the Windows session: every task's top-level windows are asked
// whether the session may end, then told the outcome.
#include "kernel/component.h"
#include "kernel/machine.h"
#include "user/window.h"

namespace {

bool g_session_ended = false;
int g_exit_code = 0;

const vtl::platform::ComponentRegistration g_component(
    vtl::platform::kOrderUser + 5, "session", [] {
        g_session_ended = false;
        g_exit_code = 0;
    },
    nullptr);

}  // namespace

namespace vtl::host {

using namespace vtl::platform;

bool session_ended(int* code) {
    if (code) *code = g_exit_code;
    return g_session_ended;
}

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

BOOL WINAPI ExitWindows(DWORD, UINT returnCode) {
    using namespace vtl::platform;
    if (!vtl::host::end_session()) return FALSE;
    g_session_ended = true;
    g_exit_code = static_cast<int>(returnCode);
    // Every program ends now; the caller unwinds from here, the others at
    // their next turn. The host shuts the machine down when it sees it.
    for (auto& t : all_tasks())
        if (!t->is_host && t->state != TaskState::Finished) t->terminating = true;
    Task* self = current_task();
    if (self && !self->is_host && !self->unwound) throw TaskTermination{};
    return TRUE;
}
