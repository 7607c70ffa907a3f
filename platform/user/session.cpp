// The end of the Windows session: every task's top-level windows are asked
// whether the session may end, then told the outcome.
#include "kernel/component.h"
#include "kernel/machine.h"
#include "user/window.h"

namespace {

bool g_session_ended = false;
int g_exit_code = 0;

void end_every_task(int code);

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

void end_session_by_force(int code) {
    Window* d = desktop_window();
    std::vector<HWND> tops = d ? d->children : std::vector<HWND>{};
    // A task waiting in a modal loop (a question asked at
    // WM_QUERYENDSESSION) takes the message in that loop.
    for (HWND h : tops)
        if (IsWindow(h)) SendMessage(h, WM_ENDSESSION, TRUE, 0);
    end_every_task(code);
}

}  // namespace vtl::host

namespace {

// Every program ends now; the caller unwinds at once, the others at
// their next turn. The host shuts the machine down when it sees it.
void end_every_task(int code) {
    using namespace vtl::platform;
    g_session_ended = true;
    g_exit_code = code;
    for (auto& t : all_tasks())
        if (!t->is_host && t->state != TaskState::Finished) t->terminating = true;
}

}  // namespace

BOOL WINAPI ExitWindows(DWORD, UINT returnCode) {
    using namespace vtl::platform;
    if (!vtl::host::end_session()) return FALSE;
    end_every_task(static_cast<int>(returnCode));
    Task* self = current_task();
    if (self && !self->is_host && !self->unwound) throw TaskTermination{};
    return TRUE;
}
