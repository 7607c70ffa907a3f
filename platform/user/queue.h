// The message queues of tasks, as the scheduler and the window manager see them.
#pragma once

#include "kernel/task.h"

namespace vtl::platform {

// Whether GetMessage with this filter would find something for the task
// (posted, quit, input, paint or a due timer). Sent messages are not counted.
bool queue_has_message(const Task* t, HWND hwnd, UINT first, UINT last);
inline constexpr DWORD kAnyTime = 0xFFFFFFFFu;
// The earliest time a timer of any task falls due; with later_than, the
// earliest of those that fall due after that time.
bool queue_next_timer_due(DWORD& due, DWORD later_than = kAnyTime);
// Runs every sent message waiting for the current task.
void process_incoming_sends();

}  // namespace vtl::platform
