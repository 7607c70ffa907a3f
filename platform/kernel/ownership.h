// Which instance owns what the machine hands out (windows, GDI objects,
// memory), and the counting of it by owner for the host (host_counts.h).
#pragma once

#include <map>

#include "platform/host_counts.h"
#include "platform/win.h"

namespace vtl::platform {

// The current task's instance; 0 for the host task.
HINSTANCE task_owner();
// The module whose code called the outermost marked entry point running
// now (CallerMark): a module loaded from the machine's drives (a library:
// its handle; the current task's program: the task's instance; another
// program: its module handle). task_owner() when the caller is no such
// module (the host's code, the platform itself) or no entry point is marked.
HINSTANCE calling_owner();

// Marks a public entry point that makes something to be owned (a GDI
// object, a DC, a shared global block): what it makes belongs to the module
// whose code called it. Only the outermost mark of a thread counts, so that
// an entry point calling another keeps its own caller.
class CallerMark {
public:
    explicit CallerMark(const void* return_address);
    ~CallerMark();
    CallerMark(const CallerMark&) = delete;
    CallerMark& operator=(const CallerMark&) = delete;

private:
    bool outermost_;
};

#define VTL_OWNED_BY_CALLER() const ::vtl::platform::CallerMark vtl_caller_mark_(__builtin_return_address(0))

using CountsByOwner = std::map<HINSTANCE, host::ObjectCounts>;

// A part of the machine that hands out things adds what it holds now to
// the counts. Registered once, by a static object of that part.
struct ObjectCounter {
    explicit ObjectCounter(void (*count)(CountsByOwner& counts));
};

}  // namespace vtl::platform
