// The desktop program: boots a machine and shows its screen in a window of
// the host's desktop, or runs it headless (--headless, or when there is no
// display to show on: the first line says so). --script FILE drives it
// with a script (script.h). Closing the window, Ctrl+C, SIGTERM, the
// script's quit or its last line, or --exit-when-idle end the Windows
// session in order (session_end.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "confinement.h"
#include "default_machine.h"
#include "frontend.h"
#include "platform/host.h"
#include "script.h"
#include "session.h"
#include "session_end.h"

namespace {

void usage() {
    std::printf(
        "usage: vtldesktop [--machine FILE] [--headless] [--scale N] [--script FILE] [--exit-when-idle]\n"
        "                  [--quit-timeout MS]\n");
}

struct Options {
    std::string machine;
    std::string script;
    bool headless = false;
    bool exit_when_idle = false;
    int scale = 0;               // 0: the largest that fits the display
    int quit_timeout_ms = 10000;  // headless: how long programs may hold the session's end up
};

bool number(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        bool has_value = i + 1 < argc;
        if (!std::strcmp(argv[i], "--machine") && has_value) o.machine = argv[++i];
        else if (!std::strcmp(argv[i], "--script") && has_value) o.script = argv[++i];
        else if (!std::strcmp(argv[i], "--headless")) o.headless = true;
        else if (!std::strcmp(argv[i], "--exit-when-idle")) o.exit_when_idle = true;
        else if (!std::strcmp(argv[i], "--scale") && has_value) {
            if (!number(argv[++i], 1, 16, o.scale)) return false;
        } else if (!std::strcmp(argv[i], "--quit-timeout") && has_value) {
            if (!number(argv[++i], 0, 3600000, o.quit_timeout_ms)) return false;
        } else return false;
    }
    return true;
}

// From here on the process writes only beneath the given folders (the
// machine's drives and state folder, or the data directory that holds
// them), the data directory, its screenshot folder and the folders the
// script's screenshots go to; those are made now, since confinement needs
// them to exist.
void confine(std::vector<std::filesystem::path> writable, const std::string& screenshots,
             const vtl::desktop::Script& script) {
    namespace fs = std::filesystem;
    writable.push_back(vtl::desktop::data_directory());
    writable.push_back(screenshots);
    for (const auto& folder : script.screenshot_folders()) writable.emplace_back(folder);
    std::error_code ec;
    fs::create_directories(screenshots, ec);
    for (const auto& folder : script.screenshot_folders()) fs::create_directories(folder, ec);
    std::string why;
    if (vtl::desktop::confine_writes(writable, why) != vtl::desktop::Confinement::Confined)
        std::printf("Vantrel desktop: %s; the programs of the drives can write wherever the desktop can.\n", why.c_str());
}

// The folders of a machine given by its configuration file.
std::vector<std::filesystem::path> machine_folders(const vtl::host::MachineConfig& config) {
    std::vector<std::filesystem::path> folders;
    for (const auto& drive : config.drives) folders.emplace_back(drive.host_path);
    if (!config.state_directory.empty()) folders.emplace_back(config.state_directory);
    return folders;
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
    desktop::Script script;
    if (!o.script.empty() && !script.load(o.script, error)) {
        std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
        return 1;
    }
    std::string screenshots = (desktop::data_directory() / "screenshots").string();
    // The default machine lives in the data directory; confined before it
    // is laid out, its installation cannot write through a link that leads
    // elsewhere. A machine of its own is confined to its folders once its
    // configuration is read.
    bool own_machine = !o.machine.empty();
    if (!own_machine) confine({}, screenshots, script);
    std::vector<std::string> prepared;
    if (!own_machine && !desktop::prepare_default_machine(o.machine, error, &prepared)) {
        std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
        return 1;
    }
    host::MachineConfig config;
    if (!host::load_machine_config(o.machine, config, error)) {
        std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
        return 1;
    }
    if (!script.check(config.screen_width, config.screen_height, error)) {
        std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
        return 1;
    }
    if (own_machine) confine(machine_folders(config), screenshots, script);
    desktop::catch_signals();
    std::unique_ptr<desktop::FrontEnd> front;
    if (o.headless) {
        std::printf("Vantrel desktop: running headless (--headless).\n");
    } else {
        std::string why;
        front = desktop::open_window_frontend(config.screen_width, config.screen_height, o.scale, screenshots, why);
        if (front) std::printf("Vantrel desktop: showing the screen in a window (Print Screen saves into %s).\n", screenshots.c_str());
        else std::printf("Vantrel desktop: running headless: no window can be shown (%s).\n", why.c_str());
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

    desktop::SessionEnd ending(front->shows_window(), o.quit_timeout_ms);
    int exit_code = 0;
    bool scripted = !o.script.empty();
    for (;;) {
        desktop::run_machine();
        if (ending.over(exit_code)) break;
        switch (front->take_input()) {
            case desktop::EndRequest::EndSession: ending.request(); break;
            case desktop::EndRequest::EndNow: ending.force("told a second time to end"); break;
            case desktop::EndRequest::None: break;
        }
        if (scripted) {
            auto status = script.step(error);
            if (status == desktop::Script::Status::Failed) {
                std::fprintf(stderr, "vtldesktop: %s\n", error.c_str());
                ending.request(1);
            }
            if (status == desktop::Script::Status::Failed || status == desktop::Script::Status::Quit ||
                status == desktop::Script::Status::Finished) {
                if (status != desktop::Script::Status::Failed) ending.request();
                scripted = false;
            }
        }
        // Without its shell the session is over, with the shell's code.
        if (shell && !host::task_alive(shell)) ending.request(host::task_exit_code(shell));
        if (o.exit_when_idle && !scripted) ending.request();
        desktop::run_machine();
        front->show();
        front->wait(ending.ms_to_wait(desktop::ms_until_next_timer(scripted ? 5 : 16)));
    }
    front.reset();
    host::shutdown();
    std::printf("Session ended.\n");
    return exit_code;
}
