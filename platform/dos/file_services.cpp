// The handle services of INT 21h: open, create, close, read, write, seek,
// commit, file size and file date and time.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "dos/attributes.h"
#include "dos/disk_space.h"
#include "dos/dos_time.h"
#include "dos/durability.h"
#include "dos/file_ops.h"
#include "dos/handles.h"
#include "platform/dos.h"

using namespace vtl::platform::dos;

namespace {

// Sends an error through fail exactly once; functions that return another service's result pass it
// on as it is.
unsigned result(unsigned err) { return err ? fail(err) : 0; }

// The open file of a handle for an operation that needs read or write.
unsigned file_for(int handle, OpenHostFile*& f) {
    f = handle_file(handle);
    return f ? 0 : ERROR_INVALID_HANDLE;
}

// The caller's handle is written only on success.
unsigned open_with(const char* path, const OpenRequest& rq, int* handle) {
    if (!path || !handle) return fail(ERROR_INVALID_PARAMETER);
    int h = -1;
    unsigned err = open_path(path, Names::Short, rq, h);
    if (!err) *handle = h;
    return result(err);
}

}  // namespace

// The mask drops bit 7 of the mode before open_path splits the rest into access and share.
unsigned _dos_open(const char* path, unsigned mode, int* handle) {
    return open_with(path, OpenRequest{mode & 0x7F, 0, kOpenExisting}, handle);
}

// With both actions set, an existing file is emptied and a missing one is made.
unsigned _dos_creat(const char* path, unsigned attrib, int* handle) {
    return open_with(path, OpenRequest{DOS_O_RDWR, attrib, kTruncateExisting | kCreateMissing}, handle);
}

// Without an open or truncate action, a file that already exists gives ERROR_FILE_EXISTS.
unsigned _dos_creatnew(const char* path, unsigned attrib, int* handle) {
    return open_with(path, OpenRequest{DOS_O_RDWR, attrib, kCreateMissing}, handle);
}

unsigned _dos_close(int handle) { return result(close_handle(handle)); }

unsigned _dos_read(int handle, void* buffer, unsigned count, unsigned* read_count) {
    OpenHostFile* f;
    if (unsigned err = file_for(handle, f)) return fail(err);
    if (!f->can_read()) return fail(ERROR_ACCESS_DENIED);
    if (!buffer && count) return fail(ERROR_INVALID_PARAMETER);
    size_t done = 0;
    while (done < count) {
        ssize_t n = f->device ? read(f->fd, static_cast<char*>(buffer) + done, count - done)
                              : pread(f->fd, static_cast<char*>(buffer) + done, count - done,
                                      f->position + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(ERROR_ACCESS_DENIED);
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (!f->device) f->position += static_cast<off_t>(done);
    if (read_count) *read_count = static_cast<unsigned>(done);
    return 0;
}

unsigned _dos_write(int handle, const void* buffer, unsigned count, unsigned* written) {
    OpenHostFile* f;
    if (unsigned err = file_for(handle, f)) return fail(err);
    if (!f->can_write()) return fail(ERROR_ACCESS_DENIED);
    if (f->device) {
        if (written) *written = count;
        return 0;
    }
    struct stat st;
    off_t at = f->position;
    if (fstat(f->fd, &st) != 0) return fail(ERROR_ACCESS_DENIED);
    auto size = static_cast<std::uint64_t>(st.st_size), position = static_cast<std::uint64_t>(at);
    if (count == 0) {
        // Writing nothing sets the file's end at the current position (as
        // far as the disk has room when that makes the file longer).
        std::uint64_t end = position > size ? size + bytes_that_fit(*f->drive, size, size, position - size) : position;
        before_resize(f->fd, f->host, static_cast<off_t>(end));
        if (ftruncate(f->fd, static_cast<off_t>(end)) != 0) return fail(ERROR_ACCESS_DENIED);
        file_size_changed(*f->drive, size, end);
        f->written = true;
        f->archive_due = true;
        if (written) *written = 0;
        return 0;
    }
    if (!buffer) return fail(ERROR_INVALID_PARAMETER);
    // A full disk takes what fits and reports fewer bytes written.
    size_t fits = bytes_that_fit(*f->drive, size, position, count);
    before_write(*f, at, fits);
    size_t done = 0;
    while (done < fits) {
        ssize_t n = pwrite(f->fd, static_cast<const char*>(buffer) + done, fits - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == ENOSPC || errno == EDQUOT)) break;  // the host's disk is full
        if (n < 0) return fail(ERROR_ACCESS_DENIED);
        done += static_cast<size_t>(n);
    }
    file_size_changed(*f->drive, size, std::max(size, position + done));
    f->position = at + static_cast<off_t>(done);
    f->written = true;
    f->archive_due = true;
    if (written) *written = static_cast<unsigned>(done);
    return 0;
}

unsigned _dos_seek(int handle, long offset, int origin, unsigned long* position) {
    OpenHostFile* f;
    if (unsigned err = file_for(handle, f)) return fail(err);
    if (origin < 0 || origin > 2) return fail(ERROR_INVALID_FUNCTION);
    if (f->device) {
        off_t at = lseek(f->fd, offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
        if (at < 0) return fail(ERROR_INVALID_FUNCTION);
        if (position) *position = static_cast<unsigned long>(at);
        return 0;
    }
    // The file pointer is the handle's own: only the end needs the host.
    off_t from = 0;
    if (origin == 1) {
        from = f->position;
    } else if (origin == 2) {
        struct stat st;
        if (fstat(f->fd, &st) != 0) return fail(ERROR_INVALID_FUNCTION);
        from = st.st_size;
    }
    off_t at = from + static_cast<off_t>(offset);
    if (at < 0) return fail(ERROR_INVALID_FUNCTION);
    f->position = at;
    if (position) *position = static_cast<unsigned long>(at);
    return 0;
}

unsigned _dos_commit(int handle) {
    OpenHostFile* f;
    if (unsigned err = file_for(handle, f)) return fail(err);
    if (f->device) return 0;
    if (unsigned err = commit_open_file(*f)) return fail(err);
    // A commit brings the directory entry up to date as a close does: a
    // file written since is archived again (once the file is known to be
    // archived, until its attributes are set, nothing needs doing).
    if (f->archive_due && !f->archived && f->drive) {
        struct stat st;
        if (fstat(f->fd, &st) == 0) {
            mark_archived(*f->drive, f->host, st);
            f->archived = true;
        }
    }
    f->archive_due = false;
    return 0;
}

// Seeks to the new size, then uses the zero-byte write to set the end there, so the position is
// left at the new end. If the seek fails, the size is unchanged.
unsigned _dos_setsize(int handle, unsigned long size) {
    unsigned long at = 0;
    if (unsigned err = _dos_seek(handle, static_cast<long>(size), 0, &at)) return err;
    unsigned n = 0;
    return _dos_write(handle, nullptr, 0, &n);
}

unsigned _dos_getftime(int handle, unsigned* date, unsigned* time) {
    OpenHostFile* f;
    if (unsigned err = file_for(handle, f)) return fail(err);
    struct stat st;
    if (fstat(f->fd, &st) != 0) return fail(ERROR_INVALID_HANDLE);
    DosDateTime d = to_dos_datetime(st.st_mtim.tv_sec);
    if (date) *date = d.date;
    if (time) *time = d.time;
    return 0;
}

unsigned _dos_setftime(int handle, unsigned date, unsigned time) {
    OpenHostFile* f;
    if (unsigned err = file_for(handle, f)) return fail(err);
    if (date > 0xFFFF || time > 0xFFFF || !valid_dos_datetime(static_cast<WORD>(date), static_cast<WORD>(time)))
        return fail(ERROR_INVALID_DATA);
    if (f->device) return 0;
    if (drive_read_only(*f->drive)) return fail(ERROR_ACCESS_DENIED);
    struct timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = from_dos_datetime(static_cast<WORD>(date), static_cast<WORD>(time));
    times[1].tv_nsec = 0;
    if (futimens(f->fd, times) != 0) return fail(ERROR_ACCESS_DENIED);
    // DOS keeps a time that was set when the file is closed, even after
    // later writes.
    f->pinned_mtime = times[1].tv_sec;
    return 0;
}
