// Booting, running and shutting down the machine.
#include "kernel/machine.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <mutex>

#include "kernel/ansi_text.h"
#include "kernel/component.h"
#include "kernel/module_internal.h"
#include "kernel/upper_parts.h"

namespace vtl::platform {
namespace {

host::MachineConfig g_config;
bool g_booted = false;
// The task that stands for the host program itself; null before the first boot and after a
// shutdown.
Task* g_host = nullptr;
std::vector<void (*)(Task*)> g_task_end_hooks;

// The clock.
DWORD g_virtual_now = 0;
long long g_boot_time = 0;  // the machine's time at boot, seconds since 1970
// Taken from the steady clock, so that setting the host's time of day does not make clock_now()
// jump.
std::chrono::steady_clock::time_point g_real_start;

}  // namespace

const host::MachineConfig& machine_config() { return g_config; }
bool machine_booted() { return g_booted; }

std::string machine_environment_block() {
    std::string block;
    for (auto& [k, v] : g_config.environment) {
        block += text::upper(k) + "=" + v;
        block.push_back('\0');
    }
    block.push_back('\0');
    return block;
}

// A function registered twice is kept once, so it runs once per ended task. Shutdown empties this
// list, so hooks have to be registered again for the next boot.
void on_task_end(void (*fn)(Task*)) {
    for (auto f : g_task_end_hooks)
        if (f == fn) return;
    g_task_end_hooks.push_back(fn);
}

// Unlike the end hooks, this list survives a shutdown; the duplicate check in on_task_create keeps
// it from growing when a later boot registers the same functions.
std::vector<void (*)(Task*, Task*)>& task_create_hooks() {
    static std::vector<void (*)(Task*, Task*)> hooks;
    return hooks;
}

void on_task_create(void (*fn)(Task*, Task*)) {
    auto& hooks = task_create_hooks();
    for (auto f : hooks)
        if (f == fn) return;
    hooks.push_back(fn);
}

void task_created(Task* creator, Task* created) {
    for (auto f : task_create_hooks()) f(creator, created);
}

void end_task_resources(Task* t) {
    // In reverse order of registration: windows go before the files and
    // modules they may still use.
    for (auto it = g_task_end_hooks.rbegin(); it != g_task_end_hooks.rend(); ++it) (*it)(t);
}

DWORD clock_now() {
    // Virtual time stands still until something sets it; real time is the milliseconds since boot.
    // As a DWORD, the real count wraps to 0 after about 49.7 days.
    if (g_config.virtual_clock) return g_virtual_now;
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_real_start).count());
}
bool clock_is_virtual() { return g_config.virtual_clock; }

long long machine_time() {
    // With a real clock and no configured date the host's time is read afresh, so changes to it
    // show. Otherwise whole seconds since boot are added to the boot time: at 2500 ms it is 2
    // seconds later.
    if (!g_config.virtual_clock && g_config.start_time < 0) return static_cast<long long>(std::time(nullptr));
    return g_boot_time + clock_now() / 1000;
}
void clock_set_virtual(DWORD ms) { g_virtual_now = ms; }

}  // namespace vtl::platform

namespace vtl::host {

using namespace vtl::platform;

// Refuses a second machine and one without a drive C: before touching any state, so a failed boot
// changes nothing. error may be null.
bool boot(const MachineConfig& config, std::string* error) {
    if (g_booted) {
        if (error) *error = "a machine is already running in this process";
        return false;
    }
    bool has_c = false;
    for (auto& d : config.drives) has_c |= d.letter == 'C';
    if (!has_c) {
        if (error) *error = "the machine needs a drive C:";
        return false;
    }
    // The configuration and the clock come first because clock_now() and
    // machine_environment_block() read them, and the components boot last, when the host task
    // exists and machine_booted() is already true.
    g_config = config;
    g_virtual_now = 0;
    // A negative start_time means that no date was configured.
    g_boot_time = config.start_time >= 0 ? config.start_time : static_cast<long long>(std::time(nullptr));
    g_real_start = std::chrono::steady_clock::now();
    g_host = create_host_task();
    g_booted = true;
    boot_components();
    return true;
}

bool is_booted() { return g_booted; }
const MachineConfig& config() { return g_config; }

// The host's own windows (a test's, the desktop's) answer sends from the
// machine's tasks while the host waits.
void run_until_idle() {
    for (;;) {
        g_host->state = TaskState::WaitIdle;
        block_current();
        if (g_host->incoming.empty()) break;
        window_manager().process_incoming_sends();
    }
}

void advance_clock(DWORD ms) {
    if (!g_config.virtual_clock) {
        run_until_idle();
        return;
    }
    DWORD target = g_virtual_now + ms;
    run_until_idle();
    // Once the machine is idle, a timer due by now is one its task does not
    // retrieve (the host's own windows' timers wait until the host reads
    // its queue), so the clock moves on to the next timer due later.
    for (;;) {
        DWORD due = 0;
        if (window_manager().next_timer_due(due, g_virtual_now) && due <= target) {
            if (due > g_virtual_now) g_virtual_now = due;
            run_until_idle();
            continue;
        }
        g_virtual_now = target;
        run_until_idle();
        break;
    }
}

DWORD now() { return clock_now(); }
bool next_timer_due(DWORD& due) { return window_manager().next_timer_due(due, 0xFFFFFFFFu); }

void shutdown() {
    if (!g_booted) return;
    window_manager().end_session();
    terminate_all_tasks();
    // The host's own windows and resources go last.
    end_task_resources(g_host);
    unload_all_modules();
    shutdown_components();
    destroy_all_tasks();
    g_task_end_hooks.clear();
    g_host = nullptr;
    g_booted = false;
}

HTASK host_task() { return g_host ? g_host->handle : 0; }

bool task_alive(HTASK task) { return find_task(task) != nullptr; }

// An unknown handle also gives 0, so the result alone does not tell it from a task that ended with
// code 0.
int task_exit_code(HTASK task) {
    for (auto& t : all_tasks())
        if (t->handle == task) return t->exit_code;
    return 0;
}

std::vector<HTASK> tasks() {
    std::vector<HTASK> out;
    // The list can still hold finished tasks, which are left out here, as is the host's own.
    for (auto& t : all_tasks())
        if (!t->is_host && t->state != TaskState::Finished) out.push_back(t->handle);
    return out;
}

}  // namespace vtl::host
