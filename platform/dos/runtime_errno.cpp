// errno of the runtime: the C meaning of DOS's error codes.
#include "dos/task_state.h"
#include "platform/dosrt.h"

using namespace vtl::platform::dos;

int dos_errno_of(unsigned e) {
    if (e == 0) return 0;
    if (e >= ERROR_WRITE_PROTECT && e <= 36) return DOS_EACCES;  // the device errors, sharing and locks
    switch (e) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_NO_MORE_FILES: return DOS_ENOENT;
        case ERROR_TOO_MANY_OPEN_FILES: return DOS_EMFILE;
        case ERROR_ACCESS_DENIED:
        case ERROR_CURRENT_DIRECTORY:
        case ERROR_CANNOT_MAKE: return DOS_EACCES;
        case ERROR_INVALID_HANDLE: return DOS_EBADF;
        case 7:  // memory blocks destroyed
        case ERROR_NOT_ENOUGH_MEMORY:
        case 9: return DOS_ENOMEM;  // invalid memory block
        case 10: return DOS_E2BIG;  // bad environment
        case 11: return DOS_ENOEXEC;  // bad format
        case ERROR_NOT_SAME_DEVICE: return DOS_EXDEV;
        case ERROR_HANDLE_DISK_FULL:
        case 112: return DOS_ENOSPC;  // disk full
        case ERROR_FILE_EXISTS: return DOS_EEXIST;
        default: return DOS_EINVAL;
    }
}

int dos_errno() { return task_dos().errno_value; }

void dos_set_errno(int value) { set_task_errno(value); }
