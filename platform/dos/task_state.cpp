#include "dos/task_state.h"

#include <cctype>
#include <map>

#include "dos/open_file.h"
#include "dos/path.h"
#include "kernel/component.h"
#include "kernel/machine.h"
#include "platform/dosrt.h"

namespace vtl::platform::dos {
namespace {

// Outside any task (before boot) calls still need somewhere to keep errors.
TaskDos g_outside;
// The blocks made by _dos_createpsp, by number, and the next number.
std::map<unsigned, std::shared_ptr<TaskDos>> g_blocks;
unsigned g_next_psp = 1;

unsigned next_psp() {
    if (g_next_psp == 0) g_next_psp = 1;
    return g_next_psp++;
}

// The block found last: a library switches to the same one around every
// file operation.
unsigned g_last_psp = 0;
TaskDos* g_last_block = nullptr;

void forget_blocks() {
    g_blocks.clear();
    g_next_psp = 1;
    g_last_psp = 0;
    g_last_block = nullptr;
}

TaskDos* find_block(unsigned psp) {
    if (psp && psp == g_last_psp) return g_last_block;
    auto it = g_blocks.find(psp);
    if (it == g_blocks.end()) return nullptr;
    g_last_psp = psp;
    g_last_block = it->second.get();
    return g_last_block;
}

// The calling task's own block, whatever block is current for it.
TaskDos& own_task_dos() {
    Task* t = current_task();
    if (!t) return g_outside;
    if (TaskDos* s = t->slot<TaskDos>(TaskSlot::Dos)) return *s;
    auto s = std::make_shared<TaskDos>();
    t->slots[static_cast<size_t>(TaskSlot::Dos)] = s;
    return *s;
}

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
    kOrderDos, "dos tasks",
    [] {
        g_outside = TaskDos{};
        forget_blocks();
        on_task_end(end_task);
        on_task_create(inherit_directories);
    },
    [] {
        g_outside = TaskDos{};
        forget_blocks();
    });

}  // namespace

TaskDos* task_dos_of(Task* t) {
    if (!t) return &g_outside;
    return t->slot<TaskDos>(TaskSlot::Dos);
}

TaskDos& task_dos() {
    TaskDos& own = own_task_dos();
    return own.in_force ? *own.in_force : own;
}

std::vector<TaskDos*> all_task_dos() {
    std::vector<TaskDos*> out;
    for (auto& t : all_tasks())
        if (t->state != TaskState::Finished)
            if (TaskDos* s = t->slot<TaskDos>(TaskSlot::Dos)) out.push_back(s);
    return out;
}

unsigned fail(unsigned error) {
    TaskDos& own = own_task_dos();
    for (TaskDos* s : {&own, own.in_force}) {
        if (!s) continue;
        s->last_error = error;
        s->errno_value = dos_errno_of(error);
    }
    return error;
}

void set_task_errno(int value) {
    TaskDos& own = own_task_dos();
    own.errno_value = value;
    if (own.in_force) own.in_force->errno_value = value;
}

bool make_current(unsigned psp) {
    TaskDos& own = own_task_dos();
    if (own.psp == 0) own.psp = next_psp();
    if (psp == own.psp) {
        own.in_force = nullptr;
        return true;
    }
    TaskDos* block = find_block(psp);
    if (!block) return false;
    own.in_force = block;
    return true;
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

using namespace vtl::platform;
using namespace vtl::platform::dos;

unsigned _dos_createpsp(DOSRELEASEPROC release, void* user) {
    auto block = std::make_shared<TaskDos>();
    block->psp = next_psp();
    block->release = release;
    block->release_user = user;
    unsigned psp = block->psp;
    g_blocks[psp] = std::move(block);
    return psp;
}

void _dos_freepsp(unsigned psp) {
    auto it = g_blocks.find(psp);
    if (it == g_blocks.end()) return;
    std::shared_ptr<TaskDos> block = it->second;
    g_blocks.erase(it);
    if (g_last_psp == psp) {
        g_last_psp = 0;
        g_last_block = nullptr;
    }
    if (g_outside.in_force == block.get()) g_outside.in_force = nullptr;
    for (auto& t : all_tasks())
        if (TaskDos* s = t->slot<TaskDos>(TaskSlot::Dos); s && s->in_force == block.get()) s->in_force = nullptr;
    // Closing a handle may call back into DOS: the block is out of reach first.
    std::vector<std::shared_ptr<OpenHostFile>> handles = std::move(block->handles);
    handles.clear();
}

unsigned _dos_getpsp() {
    TaskDos& s = task_dos();
    if (s.psp == 0) s.psp = next_psp();
    return s.psp;
}

unsigned _dos_setpsp(unsigned psp) { return make_current(psp) ? 0 : fail(ERROR_INVALID_HANDLE); }
