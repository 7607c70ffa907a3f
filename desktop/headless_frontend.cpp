#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "frontend.h"

namespace vtl::desktop {
namespace {

std::atomic<bool> g_stop{false};
std::atomic<int> g_signals{0};

// The first Ctrl+C asks the machine to end its session in order (programs
// may still ask about unsaved work); a second one leaves at once.
void on_signal(int) {
    if (g_signals.fetch_add(1) >= 1) std::_Exit(130);
    g_stop = true;
}

class Headless : public FrontEnd {
public:
    Headless() {
        std::signal(SIGINT, on_signal);
        std::signal(SIGTERM, on_signal);
    }
    bool take_input() override { return !g_stop.exchange(false); }
    void show() override {}
    void wait(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

std::unique_ptr<FrontEnd> headless_frontend() { return std::make_unique<Headless>(); }

}  // namespace vtl::desktop
