// Translation between DOS paths of the emulated drives and host paths, for
// the parts of the platform that read and write files themselves (the
// loader, profiles). They see the names DOS programs see: current drive
// and directory of the calling task, short names and aliases looked up
// ignoring case, and no path that leaves its drive.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dos/drive_opener.h"

namespace vtl::platform::dos {

// Makes a DOS path absolute for the current task: drive letter, current
// directory, "." and ".." resolved, upper case. False for a drive that is
// not mapped or a path that would leave its drive.
bool full_path(const std::string& dos_path, std::string& full);
// The host path of an existing file or directory named by a DOS path.
bool host_path_existing(const std::string& dos_path, std::string& host);
// The host path at which a file of this DOS path is (or would be created,
// under its upper-case short name): its directory must exist.
bool host_path_for_create(const std::string& dos_path, std::string& host);

// The host file or directory of a DOS path, opened through its drive's
// opener (flags as open(2)). Returns 0 or a DOS error code.
unsigned open_host_file(const std::string& dos_path, int flags, HostFd& out, struct stat* st = nullptr);
// Creates the file of a DOS path, or with Replace opens the existing one
// in its place (flags may hold O_TRUNC).
unsigned create_host_file(const std::string& dos_path, int flags, DriveOpener::Existing existing, HostFd& out);
// Reads a whole regular file of a DOS path, at most limit bytes, through
// its drive's opener. Returns 0, a DOS error code of the open (2 when it is
// missing), 5 for what is not a regular file, 8 for a file over the limit
// or a read that failed.
unsigned read_drive_file(const std::string& dos_path, std::uint64_t limit, std::vector<std::uint8_t>& out);
// The opener of the drive whose directory holds a host path found here.
bool host_opener(const std::string& host, DriveOpener& out);

}  // namespace vtl::platform::dos
