// A program of the machine that runs what a test hands it, in its own
// task, from its message loop: for tests of library code that behaves by
// the task that calls it. And the exports of a loaded module.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "harness/machine_fixture.h"
#include "harness/test_windows.h"

namespace vtl::test {

class TaskAgent {
public:
    explicit TaskAgent(const std::string& module_path) {
        task_ = host::start_task(module_path, [this](HINSTANCE instance, HINSTANCE) {
            instance_ = instance;
            window_ = create_test_window(
                "agent", [this](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
                    if (msg == kRunSent) (*reinterpret_cast<std::function<void()>*>(lParam))();
                    else if (msg == kRunPosted && !posted_.empty()) {
                        std::function<void()> job = std::move(posted_.front());
                        posted_.pop_front();
                        job();
                    } else {
                        return {};
                    }
                    return 0;
                });
            return run_message_loop();
        });
        host::run_until_idle();
    }
    TaskAgent(const TaskAgent&) = delete;
    TaskAgent& operator=(const TaskAgent&) = delete;

    // Runs job in the task while the test waits.
    void run(std::function<void()> job) { host::send(window_, kRunSent, 0, reinterpret_cast<LPARAM>(&job)); }
    // Queues job for when the task next reads its queue, as a posted
    // message is; the machine runs until it is idle.
    void post(std::function<void()> job) {
        posted_.push_back(std::move(job));
        host::post(window_, kRunPosted, 0, 0);
        host::run_until_idle();
    }

    HTASK task() const { return task_; }
    HINSTANCE instance() const { return instance_; }
    // The agent's own top-level window.
    HWND window() const { return window_; }

private:
    static constexpr UINT kRunSent = WM_USER + 100;
    static constexpr UINT kRunPosted = WM_USER + 101;
    HTASK task_ = 0;
    HINSTANCE instance_ = 0;
    HWND window_ = 0;
    std::deque<std::function<void()>> posted_;
};

// An export of a loaded module by name, as the type F.
template <typename F>
F module_export(const char* module, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(GetModuleHandle(module), name));
}

}  // namespace vtl::test
