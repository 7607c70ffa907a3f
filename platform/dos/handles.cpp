/*
 * Keeps each task's open files in a table indexed by handle number, so that finding a file is a
 * range check and an index. An empty slot is a free handle, and every call works on the table of
 * the calling task.
 */
#include "dos/handles.h"

#include <algorithm>

#include "dos/task_state.h"
#include "platform/dos.h"

namespace vtl::platform::dos {

unsigned add_handle(std::shared_ptr<OpenHostFile> file, int& handle) {
    TaskDos& t = task_dos();
    if (t.handles.size() < t.handle_limit) t.handles.resize(t.handle_limit);
    for (unsigned h = kFirstFileHandle; h < t.handle_limit; ++h) {
        if (!t.handles[h]) {
            file->holder = &t;
            t.handles[h] = std::move(file);
            handle = static_cast<int>(h);
            return 0;
        }
    }
    return ERROR_TOO_MANY_OPEN_FILES;
}

OpenHostFile* handle_file(int handle) {
    TaskDos& t = task_dos();
    if (handle < kFirstFileHandle || static_cast<size_t>(handle) >= t.handles.size()) return nullptr;
    return t.handles[static_cast<size_t>(handle)].get();
}

unsigned close_handle(int handle) {
    if (!handle_file(handle)) return ERROR_INVALID_HANDLE;
    task_dos().handles[static_cast<size_t>(handle)].reset();
    return 0;
}

unsigned set_handle_limit(unsigned count) {
    TaskDos& t = task_dos();
    unsigned in_use = kDefaultHandleLimit;
    // Looks down from the top for the highest open handle, so that a lower limit never cuts off an
    // open file: with handle 30 open, a request for 25 gives at least 31.
    for (size_t h = t.handles.size(); h-- > kFirstFileHandle;)
        if (t.handles[h]) {
            in_use = std::max<unsigned>(in_use, static_cast<unsigned>(h + 1));
            break;
        }
    t.handle_limit = std::clamp(count, in_use, kMaxHandleLimit);
    if (t.handles.size() > t.handle_limit) t.handles.resize(t.handle_limit);
    return t.handle_limit;
}

}  // namespace vtl::platform::dos
