#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "frontend.h"

namespace vtl::desktop {
namespace {

std::atomic<bool> g_stop{false};

void on_signal(int) { g_stop = true; }

class Headless : public FrontEnd {
public:
    Headless() {
        std::signal(SIGINT, on_signal);
        std::signal(SIGTERM, on_signal);
    }
    bool take_input() override { return !g_stop; }
    void show() override {}
    void wait(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

std::unique_ptr<FrontEnd> headless_frontend() { return std::make_unique<Headless>(); }

}  // namespace vtl::desktop
