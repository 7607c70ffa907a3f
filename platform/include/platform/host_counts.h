// Counts of what the machine holds, by owning module, so that a test can
// show that an operation repeated many times leaves nothing behind (a
// window, a GDI object, a memory block), and that a leak changes the count
// of the module that leaked.
//
// Who owns what:
// - A window belongs to the instance given to CreateWindow (a dialog's, to
//   the instance its template came from).
// - A GDI object or a device context belongs to the module whose code asked
//   for it: the innermost frame of the calling stack that lies in a module
//   loaded from the machine's drives. When no such module is on the stack
//   (the host's own code, a program given to start_task), it belongs to the
//   current task's instance.
// - A global block allocated with GMEM_SHARE (GMEM_DDESHARE) belongs to the
//   module whose code asked for it, as above; any other global block to the
//   current task's instance, as Windows 3.1 has it.
// - The blocks of a local heap inside a global block (LocalInit) belong to
//   the owner of that global block; the blocks of the machine's default
//   local heap to the task that allocated them.
// The host task's own things belong to instance 0 (shown as ""). Stock
// objects, the system colours' brushes, the desktop window and the default
// local heap's segment belong to the machine and are never counted.
//
// Counting walks the machine's tables; call it from the host task while the
// machine is idle (between harness actions), as every host call.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include <map>
#include <ostream>
#include <string>

#include "platform/win.h"

namespace vtl::host {

struct ObjectCounts {
    int windows = 0;
    int dcs = 0;  // device contexts not yet released or deleted
    int pens = 0;
    int brushes = 0;
    int fonts = 0;
    int bitmaps = 0;
    int regions = 0;
    int palettes = 0;
    int icons = 0;          // icons and cursors (LoadIcon and LoadCursor load each one once and keep it)
    int global_blocks = 0;  // global memory blocks (GlobalAlloc), discarded ones included
    int local_blocks = 0;   // blocks of local heaps (LocalAlloc), handles of moveable ones

    bool operator==(const ObjectCounts&) const = default;
    ObjectCounts& operator+=(const ObjectCounts& other);
    int gdi_objects() const { return pens + brushes + fonts + bitmaps + regions + palettes + icons; }
};

// "windows 2, brushes 1": the counts that are not zero, or "nothing".
std::string describe(const ObjectCounts& counts);
std::ostream& operator<<(std::ostream& out, const ObjectCounts& counts);

// Everything counted, by the DOS path of the owning module
// ("C:\\VANTREL\\VTLLIB.DLL"); the instances of one program together. The
// host's own things are under "". An instance that no longer exists shows
// under the module it belonged to when the machine last saw it own
// something.
std::map<std::string, ObjectCounts> object_counts();
// What one module owns: by its file name ("VTLLIB.DLL") or its DOS path,
// ignoring case; all instances of a program together.
ObjectCounts object_counts_of(const std::string& module_file);
// What one instance of a program, or one library (its handle), owns; 0 for
// the host's own things.
ObjectCounts object_counts_of(HINSTANCE instance);
// Everything counted, whoever owns it.
ObjectCounts total_object_counts();

}  // namespace vtl::host

#pragma GCC visibility pop
