// Open files and the sharing rules between them. Every open handle of
// every task is known here by the host file's identity, so a share mode
// holds across tasks, and a file that is open anywhere can be neither
// deleted nor renamed.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "dos/drives.h"
#include "kernel/task.h"

namespace vtl::platform::dos {

struct TaskDos;

struct OpenHostFile {
    int fd = -1;
    off_t position = 0;           // the handle's file pointer: reads and writes go there, a seek only moves it
    std::string host;
    dev_t dev = 0;
    ino_t ino = 0;
    const Drive* drive = nullptr;
    unsigned access = 0;  // 0 read, 1 write, 2 both
    unsigned share = 0;   // SH_COMPAT .. SH_DENYNO
    bool read_only_file = false;
    bool written = false;
    bool archive_due = false;     // written since the last commit
    bool archived = false;        // a commit marked it archived, and its attributes were not set since
    long long pinned_mtime = -1;  // a modification time set through DOS, kept at close
    bool device = false;          // the NUL device (nul_device.h), not a file
    Task* owner = nullptr;
    TaskDos* holder = nullptr;    // the process block whose handle it is

    OpenHostFile() = default;
    OpenHostFile(const OpenHostFile&) = delete;
    OpenHostFile& operator=(const OpenHostFile&) = delete;
    // Closes the host file; a file written through DOS is archived again.
    ~OpenHostFile();
    bool can_read() const { return access == 0 || access == 2; }
    bool can_write() const { return access == 1 || access == 2; }
};

// Whether a new open of the file with this access and share mode may live
// beside the opens there are: 0, ERROR_ACCESS_DENIED or
// ERROR_SHARING_VIOLATION, as DOS's sharing rules answer. These three
// questions first ask the blocks that hold such files on release terms
// (_dos_createpsp) to let go of them, and answer for what is left open.
unsigned sharing_allows(dev_t dev, ino_t ino, unsigned access, unsigned share, bool read_only_file);
bool open_anywhere(dev_t dev, ino_t ino);
// Whether any open file lies at or below a host directory.
bool open_below(const std::string& host_dir);

// The files of loaded modules are in use for the machine, as a running
// program's file is on Windows: while one is held, it cannot be opened for
// writing, truncated, renamed or deleted (ERROR_SHARING_VIOLATION).
void hold_module_file(dev_t dev, ino_t ino);
void release_module_file(dev_t dev, ino_t ino);
bool module_in_use(dev_t dev, ino_t ino);

// The attributes of a file were set: its open files no longer know
// whether it is archived.
void attributes_set(dev_t dev, ino_t ino);

// Takes the open file into the table of open files (after the checks).
void register_open(OpenHostFile* f);

}  // namespace vtl::platform::dos
