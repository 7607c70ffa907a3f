/*
 * Feeds keyboard and mouse input to the host, then runs the machine until idle, so the effects are
 * there when the call returns.
 */
#include "session.h"

#include <ctime>
#include <filesystem>

namespace vtl::desktop {

namespace fs = std::filesystem;

void run_machine() { host::run_until_idle(); }

int ms_until_next_timer(int limit) {
    DWORD due = 0;
    if (!host::next_timer_due(due)) return limit;
    DWORD now = host::now();
    if (due <= now) return 0;
    // With due 1500 and now 1200, a limit of 1000 gives 300 and a limit of 100 gives 100.
    return static_cast<int>(std::min<DWORD>(due - now, static_cast<DWORD>(limit)));
}

void press(const Keystroke& k) {
    for (WORD m : k.modifiers) host::input_key(m, true);
    host::input_key(k.vk, true);
    host::input_key(k.vk, false);
    for (WORD vk : k.then) {
        host::input_key(vk, true);
        host::input_key(vk, false);
    }
    // Modifiers are released last and in reverse, so the keys in then are pressed while they are
    // still held.
    for (auto it = k.modifiers.rbegin(); it != k.modifiers.rend(); ++it) host::input_key(*it, false);
    run_machine();
}

void click(int x, int y) {
    host::input_mouse_move(x, y);
    host::input_mouse_button(0, true, x, y);
    host::input_mouse_button(0, false, x, y);
    run_machine();
}

std::string screenshot_into(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    fs::path file = fs::path(folder) / (std::string("screen-") + stamp + ".png");
    // A second picture within the same second gets -2, the next -3, so none overwrites another.
    for (int n = 2; fs::exists(file); ++n) file = fs::path(folder) / (std::string("screen-") + stamp + "-" + std::to_string(n) + ".png");
    return host::save_screenshot(file.string()) ? file.string() : "";
}

}  // namespace vtl::desktop
