/*
 * Lets the kernel call up into the window manager through a table of functions whose defaults
 * report no messages and no timers, so the scheduler can run before one registers.
 */
#include "kernel/upper_parts.h"

#include "kernel/task.h"

namespace vtl::platform {
namespace {

bool no_message(const Task*, HWND, UINT, UINT) { return false; }
// While this default stands, block_current has no timer to sleep for and aborts as deadlocked once
// no task can be chosen.
bool no_timer(DWORD&, DWORD) { return false; }
void nothing() {}
bool agreed() { return true; }
void nothing_for(HMODULE) {}

// Built on first use, so a registration made during static initialisation still finds the defaults
// in place.
WindowManagerParts& parts() {
    static WindowManagerParts p{no_message, no_timer, nothing, agreed, nothing_for, nothing_for};
    return p;
}

ExecObserver g_exec_observer = nullptr;

}  // namespace

void register_window_manager(const WindowManagerParts& given) {
    WindowManagerParts& p = parts();
    // A null member keeps the earlier entry, so no entry becomes null and callers need not check.
    if (given.queue_has_message) p.queue_has_message = given.queue_has_message;
    if (given.next_timer_due) p.next_timer_due = given.next_timer_due;
    if (given.process_incoming_sends) p.process_incoming_sends = given.process_incoming_sends;
    if (given.end_session) p.end_session = given.end_session;
    if (given.unregister_module_classes) p.unregister_module_classes = given.unregister_module_classes;
    if (given.forget_module_procedures) p.forget_module_procedures = given.forget_module_procedures;
}

const WindowManagerParts& window_manager() { return parts(); }

// Replaces the previous observer; null turns note_exec into a no-op.
void register_exec_observer(ExecObserver observer) { g_exec_observer = observer; }

void note_exec(const std::string& command_line, UINT show, UINT result) {
    if (g_exec_observer) g_exec_observer(command_line, show, result);
}

}  // namespace vtl::platform
