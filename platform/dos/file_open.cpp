// Opening, creating and truncating host files through DOS, with DOS's
// checks: read-only files, directories, the task's handle limit and the
// sharing rules. New names are made on the host with O_EXCL, so a host
// file DOS does not list is never replaced.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/attributes.h"
#include "dos/disk_space.h"
#include "dos/drive_opener.h"
#include "dos/durability.h"
#include "dos/file_ops.h"
#include "dos/handles.h"
#include "dos/nul_device.h"
#include "platform/dos.h"

namespace vtl::platform::dos {
namespace {

// Turns an open request into a handle of the calling task. open_path checks the mode, gives the
// NUL device the first chance at the name, locates it, and then goes to open_existing or
// create_new by whether it exists. Both end in adopt, which records the descriptor with its device
// and inode, registers the open file and adds the handle.
bool has_free_handle() {
    TaskDos& t = task_dos();
    for (unsigned h = kFirstFileHandle; h < t.handle_limit; ++h)
        if (h >= t.handles.size() || !t.handles[h]) return true;
    return false;
}

int host_flags(unsigned access) {
    int flags = O_CLOEXEC | O_NOCTTY;
    if (access == 0) return flags | O_RDONLY;
    return flags | (access == 1 ? O_WRONLY : O_RDWR);
}

// The host file becomes an open file of the task.
unsigned adopt(int fd, const std::string& host, const Drive& drive, unsigned access, unsigned share,
               bool read_only_file, bool written, int& handle) {
    struct stat st;
    fstat(fd, &st);
    auto f = std::make_shared<OpenHostFile>();
    f->fd = fd;
    f->host = host;
    f->dev = st.st_dev;
    f->ino = st.st_ino;
    f->drive = &drive;
    f->access = access;
    f->share = share;
    f->read_only_file = read_only_file;
    f->written = written;
    f->owner = current_task();
    // Must come before the move below, which leaves f empty.
    register_open(f.get());
    return add_handle(std::move(f), handle);
}

unsigned open_existing(const Located& at, const OpenRequest& rq, unsigned access, unsigned share, int& handle,
                       unsigned* taken) {
    if (at.is_dir) return ERROR_ACCESS_DENIED;
    if (!(rq.action & (kOpenExisting | kTruncateExisting))) return ERROR_FILE_EXISTS;
    bool truncate = rq.action & kTruncateExisting;
    HostFd opened;
    struct stat st;
    // Truncating needs a writable descriptor, so it opens for read and write whatever access was
    // asked. O_TRUNC is not passed: the contents must survive if a check below refuses the
    // request.
    if (unsigned err = drive_opener(*at.drive).open(at.host, host_flags(truncate ? 2 : access), opened, &st))
        return err;
    // From here the descriptor is a plain int, so each error path has to close it.
    int fd = opened.release();
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return ERROR_ACCESS_DENIED;
    }
    bool read_only = drive_read_only(*at.drive) || !host_writable(st);
    unsigned err = 0;
    if (read_only && (access != 0 || truncate)) err = ERROR_ACCESS_DENIED;
    if (!err && (access != 0 || truncate) && module_in_use(st.st_dev, st.st_ino)) err = ERROR_SHARING_VIOLATION;
    if (!err) err = sharing_allows(st.st_dev, st.st_ino, truncate ? 2 : access, share, read_only);
    // The undo journal reads the old length and sectors from the file, so it runs before the cut.
    if (!err && truncate) before_resize(fd, at.host, 0);
    if (!err && truncate && ftruncate(fd, 0) != 0) err = ERROR_ACCESS_DENIED;
    if (err) {
        close(fd);
        return err;
    }
    // st was taken before the cut: a file of 5000 bytes is reported as going from 5000 to 0.
    if (truncate) file_size_changed(*at.drive, static_cast<std::uint64_t>(st.st_size), 0);
    if (truncate) set_dos_attributes(*at.drive, at.host, static_cast<BYTE>((rq.attrib & 0x27) | _A_ARCH));
    if (taken) *taken = truncate ? 3 : 1;
    return adopt(fd, at.host, *at.drive, access, share, read_only, truncate, handle);
}

unsigned create_new(const Located& at, Names names, const OpenRequest& rq, unsigned access, unsigned share,
                    int& handle, unsigned* taken) {
    if (!(rq.action & kCreateMissing)) return ERROR_FILE_NOT_FOUND;
    if (drive_read_only(*at.drive)) return ERROR_ACCESS_DENIED;
    std::string host;
    if (unsigned err = host_path_for_new(at, names, host)) return err;
    HostFd made;
    unsigned err = drive_opener(*at.drive).create(host, host_flags(access), 0666, DriveOpener::Existing::Refuse, made);
    // The name was not found by locate, yet the host has it: a file DOS does not list. It is left
    // alone and the caller gets access denied.
    if (err) return err == ERROR_FILE_EXISTS ? ERROR_ACCESS_DENIED : err;
    int fd = made.release();
    // Skips the parent and its slash: "/srv/c/NEW.TXT" under "/srv/c" gives "NEW.TXT".
    entry_added(*at.drive, at.parent_host, host.substr(at.parent_host.size() + 1));
    // Lets the next commit of a file in this directory flush the new name too.
    directory_changed(at.parent_host);
    BYTE attrib = static_cast<BYTE>((rq.attrib & 0x27) | _A_ARCH);
    if (attrib != _A_ARCH) set_dos_attributes(*at.drive, host, attrib);
    if (taken) *taken = 2;
    return adopt(fd, host, *at.drive, access, share, false, true, handle);
}

}  // namespace

unsigned open_path(std::string_view path, Names names, const OpenRequest& rq, int& handle, unsigned* taken) {
    unsigned access = rq.mode & 0x07, share = rq.mode & 0x70;
    // Mode 0x42 splits into access 2 and share 0x40; 0x13 has access 3 and is refused.
    if (access > 2 || share > SH_DENYNO) return ERROR_INVALID_ACCESS;
    // A true return means the device took the name, and err may then be 0 for success.
    if (unsigned err = 0; open_if_nul_device(path, names, access, handle, taken, err)) return err;
    Located at;
    if (unsigned err = locate(path, names, at)) return err;
    if (at.leaf.empty()) return ERROR_ACCESS_DENIED;  // a root
    // Checked before anything is created or truncated, so a full handle table leaves the host file
    // as it was.
    if (!has_free_handle()) return ERROR_TOO_MANY_OPEN_FILES;
    if (at.exists) return open_existing(at, rq, access, share, handle, taken);
    return create_new(at, names, rq, access, share, handle, taken);
}

}  // namespace vtl::platform::dos
