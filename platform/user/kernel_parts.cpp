// USER's functions that the kernel calls: its scheduler asks the message
// queues whether a task has something to do, the machine runs sent
// messages and ends the session, and the module table drops the classes
// and window procedures of a module it unloads.
#include "kernel/upper_parts.h"
#include "platform/host.h"
#include "user/queue.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

bool next_timer_due(DWORD& due, DWORD later_than) { return queue_next_timer_due(due, later_than); }

const bool g_registered = [] {
    WindowManagerParts parts;
    parts.queue_has_message = queue_has_message;
    parts.next_timer_due = next_timer_due;
    parts.process_incoming_sends = process_incoming_sends;
    parts.end_session = host::end_session;
    parts.unregister_module_classes = unregister_module_classes;
    parts.forget_module_procedures = forget_module_procedures;
    register_window_manager(parts);
    return true;
}();

}  // namespace
}  // namespace vtl::platform

namespace vtl::host {

// Messages sent from outside are sent by the host task.
LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return SendMessage(hwnd, msg, wParam, lParam); }
bool post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return PostMessage(hwnd, msg, wParam, lParam) != 0; }

}  // namespace vtl::host
