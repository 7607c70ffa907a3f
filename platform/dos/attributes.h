// DOS attributes of host files. Read-only is the host's write permission
// (for a file; every file of a CD-ROM drive is read-only); hidden, system
// and archive, and read-only of a directory, are kept in the extended
// attribute user.dos.attrib, or in memory for the machine's lifetime where
// the host refuses extended attributes. A file that has none is archived;
// a directory has no attributes but _A_SUBDIR.
#pragma once

#include <sys/stat.h>

#include <string>

#include "dos/directory_fds.h"
#include "dos/drives.h"
#include "platform/win/types.h"

namespace vtl::platform::dos {

BYTE dos_attributes(const Drive& drive, const HostFile& file, const struct stat& st);
inline BYTE dos_attributes(const Drive& drive, const std::string& host, const struct stat& st) {
    return dos_attributes(drive, HostFile(host), st);
}
// The same with the stored bits as a directory listing read them (-1: none).
BYTE listed_attributes(const Drive& drive, const struct stat& st, int stored);
// Sets read-only, hidden, system and archive. Returns a DOS error code.
unsigned set_dos_attributes(const Drive& drive, const std::string& host, BYTE attrib);
// Whether the host lets this process write the file (its permission bits,
// also for a process that could write anything).
bool host_writable(const struct stat& st);
// After a write through DOS: the file is archived again.
void mark_archived(const Drive& drive, const std::string& host, const struct stat& st);
// A deleted file takes its remembered attributes with it.
void forget_attributes(const struct stat& st);

}  // namespace vtl::platform::dos
