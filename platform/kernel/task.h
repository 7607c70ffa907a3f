// Tasks of the emulated machine and the cooperative scheduler.
//
// Each task runs on a host thread of its own, but only the task holding the
// baton runs; a task gives the baton away only at a yield point (waiting for
// a message, Yield, a send to another task's window, the modal loops). Code
// above the platform therefore needs no locks, as on Windows 3.1.
#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win.h"

namespace vtl::platform {

struct Task;

// A message sent from one task to a window of another. Shared because the
// sender may be ended while the receiver still processes it.
struct SendRecord {
    Task* sender = nullptr;
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool replied = false;  // the sender may go on
};

// Thrown at a yield point of a task that the machine is ending; it unwinds
// the task's stack back to its entry.
struct TaskTermination {};

enum class TaskState {
    Running,      // holds the baton
    Ready,        // runnable: started, or gave way in Yield
    WaitMessage,  // GetMessage, WaitMessage or a modal loop with nothing to do
    WaitReply,    // a send to another task is in flight
    WaitIdle,     // the host task waits for the machine to become idle
    WaitTasks,    // the host task waits for ended tasks to finish
    Finished,
};

// Slots for per-task state of other parts of the platform (the DOS layer
// keeps the current drive, directories and file handles there).
enum class TaskSlot { Dos = 0, Shell = 1, Spare1 = 2, Spare2 = 3 };

struct Task {
    HTASK handle = 0;
    std::string module_path;  // the DOS path of the program
    HINSTANCE instance = 0;
    HMODULE module = 0;
    bool is_host = false;
    std::string command_line;

    std::thread thread;
    std::condition_variable cv;
    TaskState state = TaskState::Ready;
    bool terminating = false;  // the machine is ending this task
    bool unwound = false;      // the task left its entry; yields no longer throw
    int exit_code = 0;

    // What a waiting task waits for.
    HWND filter_hwnd = 0;
    UINT filter_first = 0;
    UINT filter_last = 0;
    std::shared_ptr<SendRecord> awaiting;  // in WaitReply

    // Queues.
    std::deque<MSG> posted;
    size_t queue_limit = 120;
    bool quit_posted = false;
    int quit_code = 0;
    std::deque<std::shared_ptr<SendRecord>> incoming;  // sends from other tasks
    std::vector<std::shared_ptr<SendRecord>> in_send;  // sends being processed now, innermost last
    MSG last_message{};                                // for GetMessagePos and GetMessageTime
    bool wake_flag = false;                            // WaitMessage returns when set by a new arrival
    bool polling = false;                              // yielded from PeekMessage with nothing to retrieve

    UINT error_mode = 0;
    std::string environment;  // the DOS environment block: NAME=value\0...\0
    std::array<std::shared_ptr<void>, 4> slots;

    template <class T>
    T* slot(TaskSlot s) {
        return static_cast<T*>(slots[static_cast<size_t>(s)].get());
    }
};

Task* current_task();
Task* find_task(HTASK handle);
const std::vector<std::unique_ptr<Task>>& all_tasks();

// Creates a task that runs entry on its own thread. The task starts Ready
// and runs when the scheduler chooses it.
Task* create_task(const std::string& module_path, std::function<int()> entry);

// Gives the baton away until the calling task may run again, as decided by
// its state (set by the caller). Throws TaskTermination when the task is
// being ended.
void block_current();
// Whether a task could run now.
bool task_runnable(const Task* t);
// Called when something arrives for a task (a message, a send, a reply).
void wake(Task* t);

// The machine's clock in milliseconds since boot.
DWORD clock_now();
bool clock_is_virtual();
// The machine's date and time: seconds since 1970 (UTC), from the
// configured start time and the machine's clock.
long long machine_time();
void clock_set_virtual(DWORD ms);

// Ends every task but the host, as the machine does at shutdown.
void terminate_all_tasks();

}  // namespace vtl::platform
