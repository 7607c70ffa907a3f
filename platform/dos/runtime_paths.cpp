// The runtime's name and directory functions: status, absolute paths,
// current directories and drives, delete, rename, access and size.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dos/attributes.h"
#include "dos/drive_opener.h"
#include "dos/dos_time.h"
#include "dos/handles.h"
#include "dos/name_ops.h"
#include "dos/oem_text.h"
#include "dos/wildcard.h"
#include "platform/dosrt.h"

using namespace vtl::platform::dos;

namespace {

// Turns a DOS error into the C result: fail records the code and its errno for the task before -1
// goes back. Success leaves the earlier errno as it was.
int status(unsigned err) {
    if (!err) return 0;
    fail(err);
    return -1;
}

int erange() {
    dos_set_errno(DOS_ERANGE);
    return -1;
}

// Copies text into the caller's buffer, or a new one when buffer is null.
char* give(const std::string& text, char* buffer, size_t size) {
    if (!buffer) {
        // A new buffer is made at least long enough, so the size test below cannot fail for it:
        // _getcwd(nullptr, 0) at "C:\" asks for max(0, 4) bytes. It comes from malloc, and the
        // caller has to free it.
        size = std::max(size, text.size() + 1);
        buffer = static_cast<char*>(std::malloc(size));
        if (!buffer) {
            dos_set_errno(DOS_ENOMEM);
            return nullptr;
        }
    }
    if (size <= text.size()) {
        erange();
        return nullptr;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

bool executable_name(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = oem_upper(name.substr(dot + 1));
    return ext == "EXE" || ext == "COM" || ext == "BAT";
}

void fill_status(DOSSTAT& s, char drive, const struct stat& st, BYTE attrib, bool executable) {
    std::memset(&s, 0, sizeof s);
    bool is_dir = S_ISDIR(st.st_mode);
    WORD mode = is_dir ? DOS_S_IFDIR | DOS_S_IEXEC : DOS_S_IFREG;
    mode |= DOS_S_IREAD;
    if (!(attrib & _A_RDONLY)) mode |= DOS_S_IWRITE;
    if (executable) mode |= DOS_S_IEXEC;
    // Group and others get the owner's bits, as DOS has no such classes: 0600 becomes 0666, and a
    // read-only program's 0500 becomes 0555.
    mode |= static_cast<WORD>(((mode & 0700) >> 3) | ((mode & 0700) >> 6));
    s.mode = mode;
    s.dev = s.rdev = static_cast<WORD>(drive - 'A');
    s.nlink = 1;
    // Sizes beyond a signed 32-bit value are held at the largest one, so a 3 GB file does not turn
    // negative.
    s.size = is_dir ? 0 : st.st_size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<LONG>(st.st_size);
    // The modification time goes through DOS's date and time and back, so the program sees what a
    // directory entry could hold; all three times get that value.
    DosDateTime dt = to_dos_datetime(st.st_mtim.tv_sec);
    LONG t = static_cast<LONG>(from_dos_datetime(dt.date, dt.time));
    s.atime = s.mtime = s.ctime = t;
}

}  // namespace

int dos_stat(const char* path, DOSSTAT* st) {
    if (!path || !st) return status(ERROR_INVALID_PARAMETER);
    if (has_wildcards(path)) return status(ERROR_FILE_NOT_FOUND);
    Located at;
    if (unsigned err = locate(path, Names::Short, at)) return status(err);
    if (!at.exists) return status(ERROR_FILE_NOT_FOUND);
    struct stat host;
    if (drive_opener(*at.drive).stat(at.host, host) != 0) return status(ERROR_FILE_NOT_FOUND);
    // An empty leaf means the path has no last name to look up attributes for, as with a drive's
    // root.
    BYTE attrib = at.leaf.empty() ? _A_SUBDIR : dos_attributes(*at.drive, at.host, host);
    // The directory test has to come first: short_parts may be empty for a root, and back() on an
    // empty list is undefined.
    fill_status(*st, at.drive->letter, host, attrib, !at.is_dir && executable_name(at.short_parts.back()));
    return 0;
}

int dos_fstat(int handle, DOSSTAT* st) {
    OpenHostFile* f = handle_file(handle);
    if (!f || !st) return status(ERROR_INVALID_HANDLE);
    struct stat host;
    if (fstat(f->fd, &host) != 0) return status(ERROR_INVALID_HANDLE);
    fill_status(*st, f->drive->letter, host, dos_attributes(*f->drive, f->host, host), executable_name(f->host));
    return 0;
}

char* dos_fullpath(char* buffer, const char* path, size_t size) {
    if (!buffer) size = MAX_PATH;
    DosPath parsed;
    if (!path || !*path) path = ".";
    if (unsigned err = parse_path(path, parsed)) {
        fail(err);
        return nullptr;
    }
    return give(oem_upper(dos_path_string(parsed.drive, parsed.parts)), buffer, size);
}

int _mkdir(const char* path) { return status(path ? make_directory(path, Names::Short) : ERROR_INVALID_PARAMETER); }
int _rmdir(const char* path) { return status(path ? remove_directory(path, Names::Short) : ERROR_INVALID_PARAMETER); }
int _chdir(const char* path) { return status(path ? change_directory(path, Names::Short) : ERROR_INVALID_PARAMETER); }

char* _getdcwd(int drive, char* buffer, int size) {
    std::string cwd;
    // Drive 0 is the current one and 1 is A. The sign is tested before the cast, which would make
    // a huge drive number of -1.
    if (drive < 0 || current_directory(static_cast<unsigned>(drive), Names::Short, cwd) != 0) {
        dos_set_errno(DOS_EACCES);
        return nullptr;
    }
    char letter = drive == 0 ? task_dos().drive : static_cast<char>('A' + drive - 1);
    std::string full = std::string(1, letter) + ":\\" + cwd;
    // A negative size counts as 0: a caller's buffer is then refused with ERANGE, while a null one
    // is still allocated to fit.
    return give(full, buffer, size < 0 ? 0 : static_cast<size_t>(size));
}

char* _getcwd(char* buffer, int size) { return _getdcwd(0, buffer, size); }

int _chdrive(int drive) {
    if (drive < 1 || drive > 26 || !find_drive(static_cast<char>('A' + drive - 1))) {
        dos_set_errno(DOS_EACCES);
        return -1;
    }
    task_dos().drive = static_cast<char>('A' + drive - 1);
    return 0;
}

int _getdrive() { return task_dos().drive - 'A' + 1; }

int dos_remove(const char* path) {
    return status(path ? delete_file(path, Names::Short, _A_HIDDEN | _A_SYSTEM, 0) : ERROR_INVALID_PARAMETER);
}

int dos_unlink(const char* path) { return dos_remove(path); }

int dos_rename(const char* from, const char* to) {
    return status(from && to ? rename_entry(from, to, Names::Short) : ERROR_INVALID_PARAMETER);
}

int dos_access(const char* path, int mode) {
    unsigned attrib = 0;
    // Mode 0 asks whether the file exists, 2 whether it can be written, 4 read and 6 both; an odd
    // mode is refused. Reading has no test of its own, so 4 comes out like 0.
    if (!path || mode < 0 || mode > 6 || (mode & 1)) return status(ERROR_INVALID_PARAMETER);
    if (unsigned err = get_attributes(path, Names::Short, attrib)) return status(err);
    if ((mode & 2) && (attrib & _A_RDONLY)) return status(ERROR_ACCESS_DENIED);
    return 0;
}

int dos_chsize(int handle, long size) {
    if (size < 0) return status(ERROR_INVALID_PARAMETER);
    unsigned long at = 0, ignored = 0;
    // The position is read first and put back at the end, so the resize leaves it where the caller
    // had it, even when that is now past the end of the file.
    if (_dos_seek(handle, 0, 1, &at) || _dos_setsize(handle, static_cast<unsigned long>(size))) return -1;
    return _dos_seek(handle, static_cast<long>(at), 0, &ignored) ? -1 : 0;
}
