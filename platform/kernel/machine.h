// The machine as the platform's own parts see it.
#pragma once

#include <string>

#include "kernel/task.h"
#include "platform/host.h"

namespace vtl::platform {

const host::MachineConfig& machine_config();
bool machine_booted();

// The DOS environment block every new task starts with.
std::string machine_environment_block();

// Frees what a task owned when it ends: its windows, hooks, timers, queues,
// file handles and its use of modules.
void end_task_resources(Task* t);

// Registers a function that end_task_resources calls; parts of the platform
// that keep per-task resources add theirs at start-up.
void on_task_end(void (*fn)(Task*));

// Registers a function that create_task calls with the creating task and
// the new one, before the new one runs (a new task inherits its creator's
// current drive and directories, as a DOS program inherits its parent's).
void on_task_create(void (*fn)(Task* creator, Task* created));
void task_created(Task* creator, Task* created);

Task* create_host_task();
void destroy_all_tasks();

}  // namespace vtl::platform
