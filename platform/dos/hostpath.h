// Translation between DOS paths of the emulated drives and host paths, for
// the parts of the platform that read and write files themselves (the
// loader, profiles). They see the names DOS programs see: current drive
// and directory of the calling task, short names and aliases looked up
// ignoring case, and no path that leaves its drive.
#pragma once

#include <string>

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

}  // namespace vtl::platform::dos
