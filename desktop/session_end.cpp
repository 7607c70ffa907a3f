#include "session_end.h"

#include <algorithm>
#include <cstdio>

#include "window_texts.h"

namespace vtl::desktop {
namespace {

// The window that holds the session up: the active one (a question asked
// in a modal loop is active), else the top-most visible one.
HWND asking_window() {
    if (HWND active = GetActiveWindow(); active && IsWindowVisible(active)) return active;
    for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT))
        if (IsWindowVisible(h)) return h;
    return 0;
}

}  // namespace

void SessionEnd::request(int exit_code) {
    if (exit_code >= 0 && exit_code_ < 0) exit_code_ = exit_code;
    if (asking_ || forced_ || host::session_ended()) return;
    asking_ = true;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms_);
    asker_ = host::start_task("C:\\WINDOWS\\SYSTEM\\USER.EXE", [](HINSTANCE, HINSTANCE) { return ExitWindows(0, 0) ? 0 : 1; });
}

void SessionEnd::force(const char* why) {
    if (forced_ || host::session_ended()) return;
    std::fprintf(stderr, "vtldesktop: %s; ending the session by force.\n", why);
    forced_ = true;
    host::end_session_by_force(kForcedEndCode);
    host::run_until_idle();
}

bool SessionEnd::over(int& exit_code) {
    int session_code = 0;
    if (host::session_ended(&session_code)) {
        exit_code = exit_code_ >= 0 ? exit_code_ : forced_ ? kForcedEndCode : session_code;
        return true;
    }
    if (!asking_) return false;
    if (!host::task_alive(asker_)) {
        // A program refused. A person may go on with the session; with no
        // one to answer, it ends all the same.
        asking_ = false;
        if (!answered_) force("a program of the machine refused to end the Windows session");
        return host::session_ended() && over(exit_code);
    }
    if (!answered_ && std::chrono::steady_clock::now() >= deadline_) {
        HWND w = asking_window();
        std::string why = "the Windows session has not ended after " + std::to_string(timeout_ms_) + " ms";
        if (w) why += ": " + describe_window(w) + " is still asking";
        force(why.c_str());
        return over(exit_code);
    }
    return false;
}

int SessionEnd::ms_to_wait(int limit) const {
    if (!asking_ || answered_) return limit;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, limit));
}

}  // namespace vtl::desktop
