// The cooperative scheduler: one baton, handed from task to task only at
// yield points.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "kernel/machine.h"
#include "kernel/task.h"
#include "kernel/upper_parts.h"

namespace vtl::platform {
namespace {

std::mutex g_baton_mutex;
std::atomic<Task*> g_running{nullptr};
std::vector<std::unique_ptr<Task>> g_tasks;
WORD g_next_task_handle = 0x0100;

HTASK allocate_task_handle() {
    for (;;) {
        g_next_task_handle = static_cast<WORD>(g_next_task_handle + 8);
        if (g_next_task_handle < 0x0100) g_next_task_handle = 0x0100;
        if (!find_task(g_next_task_handle)) return g_next_task_handle;
    }
}

// A task that polls with PeekMessage and has nothing to retrieve runs only
// when nothing else would: it does not keep the machine from being idle.
bool idle_poller(const Task* t) {
    return t->state == TaskState::Ready && t->polling && !t->terminating && t->incoming.empty() &&
           !window_manager().queue_has_message(t, 0, 0, 0);
}

bool others_runnable(const Task* except) {
    for (auto& t : g_tasks)
        if (t.get() != except && !t->is_host && !idle_poller(t.get()) && task_runnable(t.get())) return true;
    return false;
}

// Chooses the next task to run after self: the tasks after self in round
// robin order, then self; the host waiting for idleness runs only when no
// other task can.
Task* choose_next(Task* self) {
    size_t n = g_tasks.size();
    size_t start = 0;
    for (size_t i = 0; i < n; ++i)
        if (g_tasks[i].get() == self) start = i + 1;
    for (size_t k = 0; k < n; ++k) {
        Task* t = g_tasks[(start + k) % n].get();
        // The host waiting for idleness runs early only to answer sends to
        // its own windows.
        if ((t->state == TaskState::WaitIdle && t->incoming.empty()) || idle_poller(t)) continue;
        if (task_runnable(t)) return t;
    }
    for (auto& t : g_tasks)
        if (t->state == TaskState::WaitIdle) return t.get();
    for (size_t k = 0; k < n; ++k) {
        Task* t = g_tasks[(start + k) % n].get();
        if (idle_poller(t)) return t;
    }
    return nullptr;
}

// Hands the baton to next and, unless self has finished, waits until the
// baton comes back to self.
// A send to another task usually comes back within microseconds, so the
// task that gave the baton away watches for it a little before it sleeps.
void hand_over(Task* self, Task* next) {
    bool finished = !self || self->state == TaskState::Finished;
    {
        std::lock_guard lock(g_baton_mutex);
        g_running.store(next, std::memory_order_release);
    }
    next->cv.notify_one();
    if (finished) return;
    for (int i = 0; i < 4000; ++i) {
        if (g_running.load(std::memory_order_acquire) == self) return;
        __builtin_ia32_pause();
    }
    std::unique_lock lock(g_baton_mutex);
    self->cv.wait(lock, [&] { return g_running.load(std::memory_order_acquire) == self; });
}

void wait_for_baton(Task* self) {
    std::unique_lock lock(g_baton_mutex);
    self->cv.wait(lock, [&] { return g_running.load(std::memory_order_acquire) == self; });
}

}  // namespace

Task* current_task() { return g_running.load(std::memory_order_relaxed); }

Task* find_task(HTASK handle) {
    for (auto& t : g_tasks)
        if (t->handle == handle && t->state != TaskState::Finished) return t.get();
    return nullptr;
}

const std::vector<std::unique_ptr<Task>>& all_tasks() { return g_tasks; }

bool task_runnable(const Task* t) {
    if (t->terminating && !t->unwound && t->state != TaskState::Finished && t->state != TaskState::Running) return true;
    switch (t->state) {
        case TaskState::Running:
        case TaskState::Ready:
            return true;
        case TaskState::WaitMessage:
            return !t->incoming.empty() || t->wake_flag || window_manager().queue_has_message(t, t->filter_hwnd, t->filter_first, t->filter_last);
        case TaskState::WaitReply:
            return !t->incoming.empty() || !t->awaiting || t->awaiting->replied;
        case TaskState::WaitIdle:
            return !t->incoming.empty() || !others_runnable(t);
        case TaskState::WaitTasks: {
            for (auto& o : g_tasks)
                if (!o->is_host && o->state != TaskState::Finished) return false;
            return true;
        }
        case TaskState::Finished:
            return false;
    }
    return false;
}

void wake(Task* t) {
    if (t && t->state == TaskState::WaitMessage) t->wake_flag = true;
}

void block_current() {
    Task* self = current_task();
    for (;;) {
        Task* next = choose_next(self);
        if (!next) {
            DWORD due = 0;
            if (!clock_is_virtual() && window_manager().next_timer_due(due, 0xFFFFFFFFu)) {
                DWORD now = clock_now();
                if (due > now) std::this_thread::sleep_for(std::chrono::milliseconds(due - now));
                continue;
            }
            std::fprintf(stderr, "machine: every task waits and nothing can wake one (deadlock)\n");
            std::abort();
        }
        if (next != self) hand_over(self, next);
        break;
    }
    self->state = TaskState::Running;
    if (self->terminating && !self->unwound && !self->is_host) throw TaskTermination{};
}

Task* create_task(const std::string& module_path, std::function<int()> entry) {
    auto owned = std::make_unique<Task>();
    Task* t = owned.get();
    t->handle = allocate_task_handle();
    t->module_path = module_path;
    t->state = TaskState::Ready;
    t->environment = machine_environment_block();
    g_tasks.push_back(std::move(owned));
    task_created(current_task(), t);
    t->thread = std::thread([t, entry = std::move(entry)] {
        wait_for_baton(t);
        t->state = TaskState::Running;
        try {
            if (!t->terminating) t->exit_code = entry();
        } catch (TaskTermination&) {
        }
        t->unwound = true;
        end_task_resources(t);
        // Sends still waiting for this task get 0.
        for (auto& r : t->incoming) r->replied = true;
        t->incoming.clear();
        t->state = TaskState::Finished;
        Task* next = choose_next(t);
        if (!next) {
            std::fprintf(stderr, "machine: the last task ended with no host waiting\n");
            std::abort();
        }
        hand_over(t, next);
    });
    return t;
}

Task* create_host_task() {
    auto owned = std::make_unique<Task>();
    Task* t = owned.get();
    t->handle = allocate_task_handle();
    t->is_host = true;
    t->module_path = "C:\\WINDOWS\\HOST.EXE";
    t->state = TaskState::Running;
    t->environment = machine_environment_block();
    g_tasks.push_back(std::move(owned));
    std::lock_guard lock(g_baton_mutex);
    g_running = t;
    return t;
}

void terminate_all_tasks() {
    Task* self = current_task();
    for (auto& t : g_tasks)
        if (!t->is_host && t->state != TaskState::Finished) t->terminating = true;
    self->state = TaskState::WaitTasks;
    block_current();
    for (auto& t : g_tasks)
        if (t->thread.joinable()) t->thread.join();
}

void destroy_all_tasks() {
    for (auto& t : g_tasks)
        if (t->thread.joinable()) t->thread.join();
    g_tasks.clear();
    std::lock_guard lock(g_baton_mutex);
    g_running = nullptr;
}

}  // namespace vtl::platform

using namespace vtl::platform;

HTASK WINAPI GetCurrentTask() {
    Task* t = current_task();
    return t ? t->handle : 0;
}

BOOL WINAPI IsTask(HTASK task) { return find_task(task) != nullptr; }

void WINAPI FatalAppExit(UINT, LPCSTR text) {
    std::fprintf(stderr, "FatalAppExit: %s\n", text ? text : "");
    Task* t = current_task();
    if (t && !t->is_host) {
        t->terminating = true;
        throw TaskTermination{};
    }
}
