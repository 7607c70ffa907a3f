// The desktop program: boots a machine and keeps it running until the user
// ends it (Ctrl+C ends the Windows session in order).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "default_machine.h"
#include "platform/host.h"

namespace {

std::atomic<bool> g_stop{false};

void on_signal(int) { g_stop = true; }

void usage() {
    std::printf("usage: vtldesktop [--machine FILE] [--exit-when-idle]\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string machine;
    bool exit_when_idle = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--machine") && i + 1 < argc) machine = argv[++i];
        else if (!std::strcmp(argv[i], "--exit-when-idle")) exit_when_idle = true;
        else if (!std::strcmp(argv[i], "--headless")) continue;
        else {
            usage();
            return 2;
        }
    }
    std::printf("Vantrel desktop: running headless (the screen is not built yet).\n");
    std::string error;
    if (machine.empty() && !vtl::desktop::prepare_default_machine(machine, error)) {
        std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
        return 1;
    }
    vtl::host::MachineConfig config;
    if (!vtl::host::load_machine_config(machine, config, error) || !vtl::host::boot(config, &error)) {
        std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
        return 1;
    }
    std::printf("Machine %s booted; press Ctrl+C to end the session.\n", machine.c_str());
    std::fflush(stdout);
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    while (!g_stop) {
        vtl::host::run_until_idle();
        if (exit_when_idle) break;
        DWORD due = 0;
        auto wait = std::chrono::milliseconds(50);
        if (vtl::host::next_timer_due(due)) {
            DWORD now = vtl::host::now();
            wait = std::chrono::milliseconds(due > now ? std::min<DWORD>(due - now, 50) : 0);
        }
        std::this_thread::sleep_for(wait);
    }
    vtl::host::shutdown();
    std::printf("Session ended.\n");
    return 0;
}
