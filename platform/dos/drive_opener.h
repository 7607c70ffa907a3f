// The one way the machine reaches host files of its drives. Every open,
// create, replace, rename, delete, listing and metadata call on a drive's
// files goes through the opener of that drive, which resolves the path
// beneath the drive's directory and follows a symbolic link only while it
// stays inside the drive (openat2 with RESOLVE_BENEATH where the kernel
// offers it, else a walk from the drive's root, one component at a time,
// with O_PATH | O_NOFOLLOW). Metadata calls are made on the descriptor it
// opened, never again by name.
//
// What it opens is a regular file or a directory; a FIFO, device or
// socket is never opened, so no open can block. A link that leads off the
// drive, dangles or loops, whenever it appeared: to open it gives error 2
// (file not found); to create or replace through it gives error 5 (access
// denied); the link itself is never changed.
#pragma once

#include "platform/host_probe.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "dos/host_fd.h"

namespace vtl::platform::dos {

struct Drive;

class DriveOpener {
public:
    // root: the drive's host directory (a real path). With keep_root (a
    // fixed drive, whose directory stays) the root is opened once for the
    // machine's life; otherwise at every call, since a removable disk's
    // directory may go and come back.
    explicit DriveOpener(std::string root, bool keep_root = false) : root_(std::move(root)), keep_root_(keep_root) {}
    const std::string& root() const { return root_; }

    // Paths are host paths at or below the root, or paths relative to it.
    // Each call returns 0 or a DOS error code.

    // Opens an existing regular file or directory (flags as open(2): the
    // access mode, O_DIRECTORY, O_TRUNC, O_APPEND). st, when given, gets
    // its status.
    unsigned open(std::string_view path, int flags, HostFd& out, struct stat* st = nullptr) const;

    enum class Existing { Refuse, Replace };
    // Creates a new regular file (error 80 when the name exists), or with
    // Replace opens an existing regular file in its place (flags may hold
    // O_TRUNC). replaced tells which happened.
    unsigned create(std::string_view path, int flags, mode_t mode, Existing existing, HostFd& out,
                    bool* replaced = nullptr) const;

    // The status of an existing regular file or directory, links inside
    // the drive followed.
    unsigned stat(std::string_view path, struct stat& st) const;
    // The status of a directory in one call from a fixed drive's kept
    // root, the last component not followed: for confirming that what was
    // learnt of a directory reached through plain directories still holds
    // (the same device, inode and modification time mean the same
    // directory). False when the drive keeps no root or the path does not
    // name a directory that way; the caller then asks stat().
    bool quick_directory_status(std::string_view path, struct stat& st) const;
    // A descriptor (O_PATH) of an entry and its status; with follow false
    // a link is the link itself. Metadata calls reach it through
    // descriptor_path().
    unsigned entry(std::string_view path, bool follow, HostFd& out, struct stat& st) const;

    // The entry itself is removed or renamed (a link, not its target).
    unsigned unlink(std::string_view path) const;
    // Never replaces what is at the target.
    unsigned rename(std::string_view from, std::string_view to) const;
    unsigned make_directory(std::string_view path, mode_t mode = 0777) const;
    unsigned remove_directory(std::string_view path) const;

private:
    std::string root_;
    bool keep_root_ = false;
};

// The opener of a drive of the machine (its directory must exist).
DriveOpener drive_opener(const Drive& drive);
// The opener of the machine's drive whose directory holds a host path;
// false when no drive does.
bool drive_opener_for(std::string_view host, DriveOpener& out);

// "/proc/self/fd/N": calls that take a name reach an open descriptor
// through it, so they act on the file that was opened.
std::string descriptor_path(int fd);

// Whether the kernel offered openat2 with RESOLVE_BENEATH (probed once).
bool opener_uses_openat2();
using host::opener_force_walk;

}  // namespace vtl::platform::dos
