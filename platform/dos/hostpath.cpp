// The DOS name layer for the parts of the platform that read and write
// files themselves (the loader, profiles): the same drives, current
// directories, short names and aliases that DOS programs see.
#include "dos/hostpath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "dos/oem_text.h"
#include "dos/path.h"
#include "platform/dos.h"

namespace vtl::platform::dos {

bool full_path(const std::string& dos_path, std::string& full) {
    DosPath parsed;
    if (parse_path(dos_path, parsed) != 0) return false;
    full = oem_upper(dos_path_string(parsed.drive, parsed.parts));
    return true;
}

bool host_path_existing(const std::string& dos_path, std::string& host) {
    Located at;
    // locate can succeed for a name that is not there yet, so exists has to be tested as well.
    if (locate(dos_path, Names::Short, at) != 0 || !at.exists) return false;
    host = at.host;
    return true;
}

// Refuses a directory and a path without a last name. An existing file is answered with the host
// name it already has; only a missing one gets a name from host_path_for_new.
bool host_path_for_create(const std::string& dos_path, std::string& host) {
    Located at;
    if (locate(dos_path, Names::Short, at) != 0 || at.leaf.empty()) return false;
    if (at.exists) {
        if (at.is_dir) return false;
        host = at.host;
        return true;
    }
    return host_path_for_new(at, Names::Short, host) == 0;
}

unsigned open_host_file(const std::string& dos_path, int flags, HostFd& out, struct stat* st) {
    Located at;
    if (unsigned err = locate(dos_path, Names::Short, at)) return err;
    if (!at.exists) return ERROR_FILE_NOT_FOUND;
    return drive_opener(*at.drive).open(at.host, flags, out, st);
}

// Existing files are opened or refused as the caller asks, and only a name that was missing is
// reported through entry_added, after the host has created it.
unsigned create_host_file(const std::string& dos_path, int flags, DriveOpener::Existing existing, HostFd& out) {
    Located at;
    if (unsigned err = locate(dos_path, Names::Short, at)) return err;
    if (at.leaf.empty() || (at.exists && at.is_dir)) return ERROR_ACCESS_DENIED;
    if (drive_read_only(*at.drive)) return ERROR_ACCESS_DENIED;
    if (at.exists) {
        if (existing == DriveOpener::Existing::Refuse) return ERROR_FILE_EXISTS;
        return drive_opener(*at.drive).create(at.host, flags, 0666, existing, out);
    }
    std::string host;
    if (unsigned err = host_path_for_new(at, Names::Short, host)) return err;
    unsigned err = drive_opener(*at.drive).create(host, flags, 0666, existing, out);
    // The substr drops the parent's path and the slash: /c/GAMES/A.TXT under /c/GAMES leaves
    // A.TXT.
    if (!err) entry_added(*at.drive, at.parent_host, host.substr(at.parent_host.size() + 1));
    return err;
}

unsigned read_drive_file(const std::string& dos_path, std::uint64_t limit, std::vector<std::uint8_t>& out) {
    out.clear();
    HostFd fd;
    struct stat st;
    if (unsigned err = open_host_file(dos_path, O_RDONLY, fd, &st)) return err;
    if (!S_ISREG(st.st_mode)) return ERROR_ACCESS_DENIED;
    // The limit is checked before the buffer is sized, so that a huge file costs no memory. On
    // this and the earlier errors out stays empty.
    if (static_cast<std::uint64_t>(st.st_size) > limit) return ERROR_NOT_ENOUGH_MEMORY;
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        // A read may return fewer bytes than asked for, so each one goes on at done; one
        // interrupted by a signal is repeated at the same place.
        ssize_t n = ::pread(fd.get(), out.data() + done, out.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // A file that shrank meanwhile is read as it is now.
    out.resize(done);
    return 0;
}

bool host_opener(const std::string& host, DriveOpener& out) { return drive_opener_for(host, out); }

}  // namespace vtl::platform::dos
