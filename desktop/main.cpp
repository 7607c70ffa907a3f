// The desktop program: boots a machine and shows its screen in a window of
// the host's desktop, or runs it headless (--headless, or when no display
// can be opened: the first line says so). --script FILE drives it with a
// script (script.h). Closing the window, the script's "quit", Ctrl+C or
// --exit-when-idle end the Windows session in order.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "default_machine.h"
#include "frontend.h"
#include "platform/host.h"
#include "script.h"
#include "session.h"

namespace {

void usage() {
    std::printf("usage: vtldesktop [--machine FILE] [--headless] [--script FILE] [--exit-when-idle]\n");
}

struct Options {
    std::string machine;
    std::string script;
    bool headless = false;
    bool exit_when_idle = false;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--machine") && i + 1 < argc) o.machine = argv[++i];
        else if (!std::strcmp(argv[i], "--script") && i + 1 < argc) o.script = argv[++i];
        else if (!std::strcmp(argv[i], "--headless")) o.headless = true;
        else if (!std::strcmp(argv[i], "--exit-when-idle")) o.exit_when_idle = true;
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vtl;
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    std::string error;
    std::vector<std::string> prepared;
    if (o.machine.empty() && !desktop::prepare_default_machine(o.machine, error, &prepared)) {
        std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
        return 1;
    }
    host::MachineConfig config;
    if (!host::load_machine_config(o.machine, config, error)) {
        std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
        return 1;
    }
    desktop::Script script;
    if (!o.script.empty() && !script.load(o.script, error)) {
        std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
        return 1;
    }
    std::string screenshots = (desktop::data_directory() / "screenshots").string();
    std::unique_ptr<desktop::FrontEnd> front;
    if (o.headless) {
        std::printf("Vantrel desktop: running headless.\n");
    } else {
        std::string why;
        front = desktop::open_window_frontend(config.screen_width, config.screen_height, screenshots, why);
        if (front) std::printf("Vantrel desktop: showing the screen in a window (Print Screen saves into %s).\n", screenshots.c_str());
        else std::printf("Vantrel desktop: no display could be opened (%s); running headless.\n", why.c_str());
    }
    if (!front) front = desktop::headless_frontend();
    std::fflush(stdout);
    if (!host::boot(config, &error)) {
        std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
        return 1;
    }
    for (const auto& line : prepared) std::printf("%s\n", line.c_str());
    std::printf("Machine %s booted.\n", o.machine.c_str());
    std::string shell_message;
    HTASK shell = desktop::start_shell(shell_message);
    std::printf("%s\n", shell_message.c_str());
    std::fflush(stdout);
    int exit_code = 0;
    bool scripted = !o.script.empty();
    for (;;) {
        desktop::run_machine();
        if (desktop::session_over(shell, exit_code)) break;
        // Closing the window, Ctrl+C or the script's quit end the session
        // from inside the machine, so that programs can still ask about
        // unsaved work; the loop goes on until the session is over.
        bool quit = !front->take_input();
        if (scripted) {
            auto status = script.step(error);
            if (status == desktop::Script::Status::Failed) {
                std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
                exit_code = 1;
                break;
            }
            if (status == desktop::Script::Status::Quit) {
                quit = true;
                scripted = false;
            }
            if (status == desktop::Script::Status::Finished) scripted = false;
        }
        if (quit) desktop::request_session_end();
        desktop::run_machine();
        front->show();
        if (o.exit_when_idle && !scripted) break;
        front->wait(desktop::ms_until_next_timer(scripted ? 5 : 16));
    }
    front.reset();
    host::shutdown();
    std::printf("Session ended.\n");
    return exit_code;
}
