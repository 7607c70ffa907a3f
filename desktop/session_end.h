// Ending the Windows session from the desktop program, whatever asked for
// it (the window's close box, Ctrl+C, SIGTERM, a script's quit or its
// end, a script's failure, the shell gone). The session is ended from
// inside the machine, as a program's ExitWindows does, so that programs
// may still ask about unsaved work. With nobody to answer (headless), a
// session that has not ended within the quit timeout, or that a program
// refused to end, is ended by force: the window still asking is named and
// the program exits with kForcedEndCode.
#pragma once

#include <chrono>

#include "platform/host.h"

namespace vtl::desktop {

inline constexpr int kForcedEndCode = 3;

class SessionEnd {
public:
    SessionEnd(bool anyone_to_answer, int timeout_ms) : answered_(anyone_to_answer), timeout_ms_(timeout_ms) {}

    // Asks for the end of the session (once: a request while one runs
    // changes nothing). exit_code, when not negative, is the code to exit
    // with instead of the session's own.
    void request(int exit_code = -1);
    // Ends the session now without asking.
    void force(const char* why);
    // Whether the session is over, and the code to exit with. Carries the
    // ending on: a refusal, or the timeout passed, ends it by force.
    bool over(int& exit_code);
    // Milliseconds until the ending must be looked at again, at most limit.
    int ms_to_wait(int limit) const;

private:
    bool answered_;
    int timeout_ms_;
    bool asking_ = false;  // an ExitWindows of the desktop's runs
    HTASK asker_ = 0;
    bool forced_ = false;
    int exit_code_ = -1;
    std::chrono::steady_clock::time_point deadline_{};
};

}  // namespace vtl::desktop
