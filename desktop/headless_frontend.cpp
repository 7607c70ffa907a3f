/*
 * A front-end with neither screen nor input: the only requests it passes on come from signals, and
 * wait always sleeps its full time.
 */
#include <chrono>
#include <thread>

#include "frontend.h"

namespace vtl::desktop {
namespace {

class Headless : public FrontEnd {
public:
    bool shows_window() const override { return false; }
    EndRequest take_input() override { return take_signal_request(); }
    void show() override {}
    void wait(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

std::unique_ptr<FrontEnd> headless_frontend() { return std::make_unique<Headless>(); }

}  // namespace vtl::desktop
