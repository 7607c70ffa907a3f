#include "dos/task_state.h"

#include <cctype>

#include "dos/path.h"
#include "kernel/component.h"
#include "kernel/machine.h"
#include "platform/dosrt.h"

namespace vtl::platform::dos {
namespace {

// Outside any task (before boot) calls still need somewhere to keep errors.
TaskDos g_outside;

// Points s at an existing directory; false (s unchanged) when it is none.
bool enter_directory(TaskDos& s, const std::string& dos_dir) {
    DosPath parsed;
    Located dir;
    if (parse_path_for(s, dos_dir, parsed) != 0 || locate(parsed, Names::Short, dir) != 0 || !dir.exists || !dir.is_dir)
        return false;
    s.drive = parsed.drive;
    s.cwd[parsed.drive - 'A'] = dir.short_parts;
    return true;
}

// A new task starts in its creator's current drive and directories, as a
// DOS program inherits its parent's; a shell sets a program's working
// directory by changing its own around the start.
void inherit_directories(Task* creator, Task* created) {
    if (!created) return;
    TaskDos* from = creator ? task_dos_of(creator) : nullptr;
    auto s = std::make_shared<TaskDos>();
    if (from) {
        s->drive = from->drive;
        s->cwd = from->cwd;
    }
    created->slots[static_cast<size_t>(TaskSlot::Dos)] = s;
}

void end_task(Task* t) {
    if (auto* s = task_dos_of(t)) s->handles.clear();
    t->slots[static_cast<size_t>(TaskSlot::Dos)].reset();
}

const ComponentRegistration g_registration(
    kOrderDos, "dos tasks", [] {
        g_outside = TaskDos{};
        on_task_end(end_task);
        on_task_create(inherit_directories);
    },
    [] { g_outside = TaskDos{}; });

}  // namespace

TaskDos* task_dos_of(Task* t) {
    if (!t) return &g_outside;
    return t->slot<TaskDos>(TaskSlot::Dos);
}

TaskDos& task_dos() {
    Task* t = current_task();
    if (!t) return g_outside;
    if (TaskDos* s = t->slot<TaskDos>(TaskSlot::Dos)) return *s;
    auto s = std::make_shared<TaskDos>();
    t->slots[static_cast<size_t>(TaskSlot::Dos)] = s;
    return *s;
}

std::vector<TaskDos*> all_task_dos() {
    std::vector<TaskDos*> out;
    for (auto& t : all_tasks())
        if (t->state != TaskState::Finished)
            if (TaskDos* s = t->slot<TaskDos>(TaskSlot::Dos)) out.push_back(s);
    return out;
}

unsigned fail(unsigned error) {
    TaskDos& s = task_dos();
    s.last_error = error;
    s.errno_value = dos_errno_of(error);
    return error;
}

bool set_task_directory(Task* t, const std::string& dos_dir) {
    if (!t) return false;
    TaskDos* s = task_dos_of(t);
    if (!s) {
        auto made = std::make_shared<TaskDos>();
        t->slots[static_cast<size_t>(TaskSlot::Dos)] = made;
        s = made.get();
    }
    return enter_directory(*s, dos_dir);
}

}  // namespace vtl::platform::dos
