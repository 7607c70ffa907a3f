// What the kernel needs of the parts above it (USER, the shell). They
// register their functions here when the library loads, so that the kernel
// calls none of them by name: the kernel sits below them and knows only
// this table. A function not registered does nothing.
#pragma once

#include <string>

#include "platform/win/types.h"

namespace vtl::platform {

struct Task;

// The window manager's message queues and windows.
struct WindowManagerParts {
    // Whether GetMessage with this filter would find something for the task
    // (posted, quit, input, paint or a due timer); sent messages not counted.
    bool (*queue_has_message)(const Task* t, HWND hwnd, UINT first, UINT last) = nullptr;
    // The earliest time a timer falls due after later_than.
    bool (*next_timer_due)(DWORD& due, DWORD later_than) = nullptr;
    // Runs every sent message waiting for the current task.
    void (*process_incoming_sends)() = nullptr;
    // Asks every task whether the session may end and tells them the
    // outcome (at shutdown).
    bool (*end_session)() = nullptr;
    // A module is unloaded: its window classes go (a class whose windows
    // still exist is kept for them) ...
    void (*unregister_module_classes)(HMODULE module) = nullptr;
    // ... and windows whose procedure lies in its code get DefWindowProc.
    void (*forget_module_procedures)(HMODULE module) = nullptr;
};
void register_window_manager(const WindowManagerParts& parts);
const WindowManagerParts& window_manager();

// The shell's log of WinExec calls.
using ExecObserver = void (*)(const std::string& command_line, UINT show, UINT result);
void register_exec_observer(ExecObserver observer);
// The kernel's side: tells the observer what WinExec did.
void note_exec(const std::string& command_line, UINT show, UINT result);

}  // namespace vtl::platform
