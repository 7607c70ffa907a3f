/*
 * Turns SIGINT and SIGTERM into requests to poll: the first signal asks to end the session, a
 * later SIGTERM to end it now.
 */
#include <atomic>
#include <csignal>
#include <cstdlib>

#include "frontend.h"

namespace vtl::desktop {
namespace {

std::atomic<int> g_request{static_cast<int>(EndRequest::None)};
std::atomic<bool> g_told{false};

void on_signal(int signal) {
    if (!g_told.exchange(true)) {
        g_request = static_cast<int>(EndRequest::EndSession);
        return;
    }
    // 130 is 128 plus SIGINT's number, 2.
    if (signal == SIGINT) std::_Exit(130);
    g_request = static_cast<int>(EndRequest::EndNow);
}

}  // namespace

void catch_signals() {
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
}

// The exchange empties the slot, so a request is taken once.
EndRequest take_signal_request() {
    return static_cast<EndRequest>(g_request.exchange(static_cast<int>(EndRequest::None)));
}

}  // namespace vtl::desktop
