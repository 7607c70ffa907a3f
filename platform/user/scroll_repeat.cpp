// Repeating a press while the mouse button stays down: scroll arrows, the
// page areas of scroll bars and a list box dragged past its edge act again
// after a first, longer delay and then at a quicker pace, on a timer of
// the window in its own task.
#include <map>

#include "kernel/component.h"
#include "user/queue_sources.h"
#include "user/scroll_bars.h"

namespace vtl::platform {
namespace {

constexpr UINT kRepeatTimer = 0xCB;

struct Repeat {
    void (*step)(HWND) = nullptr;
    bool first = true;
};

std::map<HWND, Repeat>& repeats() {
    static std::map<HWND, Repeat> m;
    return m;
}

ComponentRegistration g_component(kOrderUser + 8, "scroll repeat", [] { repeats().clear(); }, [] { repeats().clear(); });

void tick(HWND hwnd, UINT) {
    auto it = repeats().find(hwnd);
    if (it == repeats().end() || !IsWindow(hwnd)) {
        repeats().erase(hwnd);
        kill_system_timer(hwnd, kRepeatTimer);
        return;
    }
    if (it->second.first) {
        it->second.first = false;
        set_system_timer(hwnd, kRepeatTimer, kScrollRepeatNext, tick);
    }
    it->second.step(hwnd);
}

}  // namespace

void start_scroll_repeat(HWND hwnd, void (*step)(HWND)) {
    repeats()[hwnd] = Repeat{step, true};
    set_system_timer(hwnd, kRepeatTimer, kScrollRepeatFirst, tick);
}

void stop_scroll_repeat(HWND hwnd) {
    repeats().erase(hwnd);
    kill_system_timer(hwnd, kRepeatTimer);
}

}  // namespace vtl::platform
