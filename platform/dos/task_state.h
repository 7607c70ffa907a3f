// What DOS keeps for each task, its process block: the current drive, a
// current directory per drive, the file handles and their limit, and the
// last errors. A task runs under its own block unless it made another
// current (_dos_setpsp): a block a library made for itself, whose handles
// live apart from every task's.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "kernel/task.h"
#include "platform/dos.h"

namespace vtl::platform::dos {

struct OpenHostFile;

// Handles 0 to 4 are DOS's standard devices; a task's files begin at 5.
constexpr int kFirstFileHandle = 5;
constexpr unsigned kDefaultHandleLimit = 20;
constexpr unsigned kMaxHandleLimit = 255;

struct TaskDos {
    char drive = 'C';
    // The current directory of each drive as its short names, root = empty.
    std::array<std::vector<std::string>, 26> cwd;
    std::vector<std::shared_ptr<OpenHostFile>> handles;  // indexed by handle
    unsigned handle_limit = kDefaultHandleLimit;
    int errno_value = 0;
    unsigned last_error = 0;
    WORD lfn_last_error = 0;
    unsigned psp = 0;              // its number for _dos_getpsp, given on first need
    TaskDos* in_force = nullptr;   // a task's own block: the block made current instead, if any
    DOSRELEASEPROC release = nullptr;  // a made block: asked to let go of a file others need
    void* release_user = nullptr;
};

// The state DOS calls of the calling task use, made on first use: the
// block made current for it, or its own (current drive and directory of
// its program's path; the root of C: for the host task).
TaskDos& task_dos();
// Another task's state, or null when it has none yet.
TaskDos* task_dos_of(Task* t);
// Every task's state, for checks that concern all tasks.
std::vector<TaskDos*> all_task_dos();

// Makes a block current for the calling task, as _dos_setpsp, without
// touching its errors; false for an unknown number.
bool make_current(unsigned psp);

// Sets the runtime's errno of the calling task (in the block current for
// it too, as fail() records errors).
void set_task_errno(int value);

// Records a DOS error for the calling task (and its errno meaning);
// returns it so that a call can end with "return fail(code)".
unsigned fail(unsigned error);

// Sets a task's current drive and directory (a DOS path that exists),
// as a program's start-up directory. False when it does not.
bool set_task_directory(Task* t, const std::string& dos_dir);

}  // namespace vtl::platform::dos
