// Scenario tests of the control library VTLCTRL: a machine with the
// library installed and the toolbar host TBHOST.EXE running, whose windows
// hold the toolbars and mini windows a test makes, and what a person does
// to them with the mouse and the keyboard.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "harness/machine_fixture.h"
#include "harness/screen_probe.h"
#include "harness/user_actions.h"
#include "modules/tbhost/tbhost.h"

namespace vtl::test {

// The toolbar of an enhanced file dialog, as the core builds it.
extern const TOOLBARBUTTON kDialogToolbar[];

class ControlsTest : public MachineTest {
protected:
    // Boots (adjust may change the machine) and starts the host.
    void boot_host(const std::function<void(host::MachineConfig&)>& adjust = nullptr);
    // Starts the host again after it ended.
    void start_host();

    // Runs job in the host's task while the test waits.
    void run(std::function<void()> job);
    // Runs job when the host next reads its queue (for jobs that wait in a
    // modal loop); the machine runs until it is idle.
    void post(std::function<void()> job);
    TbHostState& state() const { return *state_; }
    HWND main() const { return state_->main; }
    HINSTANCE instance() const { return state_->instance; }

    // A toolbar made in the host's task, from the host's strip.
    HWND make_toolbar(HWND parent, const TOOLBARBUTTON* table, DWORD style = WS_CHILD | WS_VISIBLE, int x = 0,
                      int y = 0, int cx = 400, int cy = 30, WORD id = 4064);
    // A mini window made in the host's task with the host's client procedure.
    HWND make_mini(DWORD style, WORD flags, int x, int y, int cx, int cy, HWND owner = 0, const char* name = "Tool Bar");

    // The toolbar notifications since the host started (or the last
    // clear): (button id, code) in order.
    std::vector<std::pair<WORD, int>> notifications() const;
    // The events of one message.
    std::vector<TbHostEvent> events(UINT msg) const;
    void clear_events() { state_->event_count = 0; }

    // A button's rectangle on the screen.
    RECT button_on_screen(HWND toolbar, WORD id) const;
    POINT button_centre(HWND toolbar, WORD id) const;

    // An export of VTLCTRL.
    template <typename F>
    static F ctl(const char* name) {
        return reinterpret_cast<F>(GetProcAddress(GetModuleHandle("VTLCTRL"), name));
    }

private:
    TbHostState* state_ = nullptr;
    std::deque<std::function<void()>> posted_;
};

}  // namespace vtl::test
