// KERNEL's file functions over the DOS services. Names come in ANSI and go
// to DOS in OEM.
#include "platform/win/kernel_files.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dos/dos_time.h"
#include "dos/file_ops.h"
#include "dos/handles.h"
#include "dos/name_ops.h"
#include "dos/oem_text.h"
#include "kernel/machine.h"
#include "platform/dos.h"

using namespace vtl::platform;
using namespace vtl::platform::dos;

namespace {

// Carries the file calls of Windows programs out on DOS handles and paths. Names passed in by the
// caller become OEM text on entry, and the helpers work on that text. Opens go through open_path,
// which yields the handle that reads, writes, seeks and closes then use. OpenFile joins the
// helpers: it settles on a name, stores the full path in the caller's structure, opens the file
// and then checks or stores its time stamp. GetTempFileName finds a free name by trying to create
// it.
HFILE open_or_error(const std::string& oem_path, const OpenRequest& rq) {
    int h = -1;
    if (unsigned err = open_path(oem_path, Names::Short, rq, h)) {
        fail(err);
        return HFILE_ERROR;
    }
    return h;
}

std::string environment_value(const char* name) {
    Task* t = current_task();
    if (!t) return {};
    const std::string& env = t->environment;
    // The "=" belongs to the key, so PATH does not match an entry such as PATHS=X. The comparison
    // respects case.
    std::string key = std::string(name) + "=";
    // The environment is a run of zero-terminated entries ended by an empty one. In "A=1",
    // "PATH=C:\DOS" the second entry starts at 4 and ends at 15, so 15 - 4 - 5 gives the 6
    // characters of the value.
    for (size_t i = 0; i < env.size() && env[i];) {
        size_t end = env.find('\0', i);
        if (end == std::string::npos) end = env.size();
        if (env.compare(i, key.size(), key) == 0) return env.substr(i + key.size(), end - i - key.size());
        i = end + 1;
    }
    return {};
}

bool exists(const std::string& oem_path) {
    Located at;
    return locate(oem_path, Names::Short, at) == 0 && at.exists && !at.is_dir;
}

// The directories OpenFile looks in for a name without a path.
std::vector<std::string> search_directories() {
    // The order of this list is the search order: the first directory that holds the file wins.
    std::vector<std::string> dirs{"."};
    dirs.push_back(machine_config().windows_directory);
    dirs.push_back(machine_config().system_directory);
    if (Task* t = current_task()) {
        size_t slash = t->module_path.find_last_of('\\');
        if (slash != std::string::npos) dirs.push_back(t->module_path.substr(0, slash + 1));
    }
    std::string path = environment_value("PATH");
    for (size_t i = 0; i <= path.size();) {
        size_t end = path.find(';', i);
        if (end == std::string::npos) end = path.size();
        // Empty parts, as in "C:\A;;C:\B", are skipped.
        if (end > i) dirs.push_back(path.substr(i, end - i));
        i = end + 1;
    }
    return dirs;
}

// The full path of a name, as OpenFile reports it (short names, upper case).
std::string full_name(const std::string& oem) {
    DosPath parsed;
    // A name that cannot be parsed is still reported, merely in upper case, since this function
    // has no way to return an error.
    if (parse_path(oem, parsed) != 0) return oem_upper(oem);
    Located at;
    if (locate(parsed, Names::Short, at) == 0 && at.exists) return dos_path_string(parsed.drive, at.short_parts);
    return oem_upper(dos_path_string(parsed.drive, parsed.parts));
}

std::string find_on_search_path(const std::string& oem) {
    // A name with a drive or directory is taken as it stands and never searched for.
    if (oem.find_first_of("\\/:") != std::string::npos) return oem;
    for (auto& dir : search_directories()) {
        std::string candidate = dir;
        // A directory given as "D:" gets no backslash: D:NAME is looked up in the current
        // directory of D, D:\NAME would be in its root.
        if (!candidate.empty() && candidate.back() != '\\' && candidate.back() != ':') candidate += '\\';
        candidate += oem;
        if (exists(candidate)) return candidate;
    }
    // When nothing is found the bare name goes back, and the later open reports the error for it.
    return oem;
}

void file_date_time(HFILE h, BYTE out[4]) {
    unsigned date = 0, time = 0;
    _dos_getftime(h, &date, &time);
    // Date first, then time, low byte before high: a date of 0x5A21 is stored as 21 5A. OpenFile
    // compares these four bytes as a block, so the layout must stay the same between calls.
    out[0] = static_cast<BYTE>(date & 0xFF);
    out[1] = static_cast<BYTE>(date >> 8);
    out[2] = static_cast<BYTE>(time & 0xFF);
    out[3] = static_cast<BYTE>(time >> 8);
}

}  // namespace

HFILE WINAPI _lopen(LPCSTR path, int mode) {
    if (!path) return HFILE_ERROR;
    // The mask keeps the access bits (0 and 1) and the sharing bits (4 to 6) and drops the rest.
    return open_or_error(ansi_to_oem_text(path), OpenRequest{static_cast<unsigned>(mode) & 0x73, 0, kOpenExisting});
}

HFILE WINAPI _lcreat(LPCSTR path, int attribute) {
    if (!path) return HFILE_ERROR;
    static const unsigned kAttributes[] = {_A_NORMAL, _A_RDONLY, _A_HIDDEN, _A_SYSTEM};
    // Values 0 to 3 are an index, not a bit mask: 3 means system, not read-only plus hidden.
    // Larger or negative values are taken as attribute bits, cut down to read-only, hidden, system
    // and archive.
    unsigned attrib = attribute >= 0 && attribute <= 3 ? kAttributes[attribute] : static_cast<unsigned>(attribute) & 0x27;
    return open_or_error(ansi_to_oem_text(path),
                         OpenRequest{DOS_O_RDWR, attrib, kTruncateExisting | kCreateMissing});
}

HFILE WINAPI _lclose(HFILE file) { return _dos_close(file) ? HFILE_ERROR : 0; }

UINT WINAPI _lread(HFILE file, void* buffer, UINT count) {
    unsigned n = 0;
    return _dos_read(file, buffer, count, &n) ? static_cast<UINT>(HFILE_ERROR) : n;
}

UINT WINAPI _lwrite(HFILE file, const void* buffer, UINT count) {
    unsigned n = 0;
    return _dos_write(file, buffer, count, &n) ? static_cast<UINT>(HFILE_ERROR) : n;
}

long WINAPI _hread(HFILE file, void* buffer, long count) {
    // A negative count would turn into a huge unsigned one in the cast below.
    if (count < 0) return HFILE_ERROR;
    unsigned n = 0;
    return _dos_read(file, buffer, static_cast<unsigned>(count), &n) ? HFILE_ERROR : static_cast<long>(n);
}

long WINAPI _hwrite(HFILE file, const void* buffer, long count) {
    if (count < 0) return HFILE_ERROR;
    unsigned n = 0;
    return _dos_write(file, buffer, static_cast<unsigned>(count), &n) ? HFILE_ERROR : static_cast<long>(n);
}

LONG WINAPI _llseek(HFILE file, LONG offset, int origin) {
    unsigned long at = 0;
    return _dos_seek(file, offset, origin, &at) ? HFILE_ERROR : static_cast<LONG>(at);
}

HFILE WINAPI OpenFile(LPCSTR name, LPOFSTRUCT info, UINT style) {
    if (!info || (!name && !(style & OF_REOPEN))) return HFILE_ERROR;
    info->cBytes = sizeof(OFSTRUCT);
    // A reopen takes the path an earlier call stored, which is OEM already; converting it again
    // could change its characters.
    std::string oem = style & OF_REOPEN ? std::string(info->szPathName) : ansi_to_oem_text(name);
    bool searches = !(style & (OF_CREATE | OF_PARSE | OF_DELETE | OF_REOPEN));
    if (searches) oem = find_on_search_path(oem);
    std::string full = full_name(oem);
    // Filled in before any open, so the caller learns the full path even when the call fails
    // later.
    std::snprintf(info->szPathName, sizeof info->szPathName, "%s", full.c_str());
    const Drive* drive = find_drive(full.empty() ? 'C' : full[0]);
    info->fFixedDisk = drive && drive->type == vtl::host::DriveType::Fixed;
    info->nErrCode = 0;
    auto failed = [&](unsigned err) {
        info->nErrCode = static_cast<WORD>(err);
        fail(err);
        return HFILE_ERROR;
    };
    if (style & OF_PARSE) return 0;
    if (style & OF_DELETE) {
        unsigned err = delete_file(oem, Names::Short, _A_HIDDEN | _A_SYSTEM, 0);
        return err ? failed(err) : 1;
    }
    unsigned mode = style & 0x73;
    OpenRequest rq{mode, 0, kOpenExisting};
    if (style & OF_CREATE) {
        // Creating with read access would leave a file nobody can fill through this handle, so
        // read becomes read and write; write-only stays as it is.
        if ((mode & 0x03) == OF_READ) mode |= OF_READWRITE;
        rq = OpenRequest{mode, 0, kTruncateExisting | kCreateMissing};
    }
    int h = -1;
    if (unsigned err = open_path(oem, Names::Short, rq, h)) return failed(err);
    BYTE stamp[4];
    file_date_time(h, stamp);
    // The stamp from the earlier call must be compared before the copy below overwrites it. On a
    // mismatch the handle is closed first, as the caller never gets to see it.
    if ((style & OF_VERIFY) && std::memcmp(stamp, info->reserved, 4) != 0) {
        _dos_close(h);
        return failed(ERROR_FILE_NOT_FOUND);
    }
    std::memcpy(info->reserved, stamp, 4);
    // With OF_EXIST the number returned only says that the open worked; the handle behind it is
    // already closed.
    if (style & OF_EXIST) _dos_close(h);
    return h;
}

UINT WINAPI SetHandleCount(UINT count) { return set_handle_limit(count); }

BYTE WINAPI GetTempDrive(char) {
    const Drive* d = first_fixed_drive();
    return static_cast<BYTE>(d ? d->letter : 'C');
}

int WINAPI GetTempFileName(BYTE drive, LPCSTR prefix, UINT unique, LPSTR temp_file) {
    if (!temp_file) return 0;
    std::string dir;
    // Strips the TF_FORCEDRIVE bit from the drive letter: 0xC3 becomes 0x43, "C".
    char letter = static_cast<char>(drive & 0x7F);
    if (!(drive & TF_FORCEDRIVE)) {
        std::string temp = ansi_to_oem_text(environment_value("TEMP"));
        Located at;
        // TEMP counts only if it names an existing directory; otherwise the root of the drive from
        // GetTempDrive is used.
        if (!temp.empty() && locate(temp, Names::Short, at) == 0 && at.exists && at.is_dir) dir = temp;
        letter = 0;
    }
    if (dir.empty()) dir = std::string(1, letter ? letter : static_cast<char>(GetTempDrive(0))) + ":\\";
    if (dir.back() != '\\') dir += '\\';
    // Three characters at most, so that "~", the prefix and four hex digits fit the eight of a
    // short name.
    std::string pre = ansi_to_oem_text(prefix ? prefix : "").substr(0, 3);
    auto name_for = [&](unsigned n) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "~%s%04X.TMP", pre.c_str(), n & 0xFFFF);
        return full_name(dir + buf);
    };
    // With a number from the caller the name is only built; no file is created and none is looked
    // for.
    if (unique) {
        std::snprintf(temp_file, 144, "%s", name_for(unique).c_str());
        return static_cast<int>(unique & 0xFFFF);
    }
    unsigned start = (clock_now() & 0xFFFF) | 1;
    for (unsigned k = 0; k < 0x10000; ++k) {
        unsigned n = (start + k) & 0xFFFF;
        // Zero is skipped because it is the result that means failure.
        if (!n) continue;
        std::string candidate = name_for(n);
        int h = -1;
        // Without an action for existing files the open succeeds only by creating the file, so
        // success reserves the name. The empty file is left for the caller.
        if (open_path(candidate, Names::Short, OpenRequest{DOS_O_RDWR, 0, kCreateMissing}, h) == 0) {
            _dos_close(h);
            std::snprintf(temp_file, 144, "%s", candidate.c_str());
            return static_cast<int>(n);
        }
        if (!exists(candidate)) break;  // the directory takes no files
    }
    temp_file[0] = 0;
    return 0;
}
