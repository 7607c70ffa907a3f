// Extended attributes of host files, where DOS keeps what the host's own
// metadata has no place for: "user.dos.attrib" (a file's hidden, system
// and archive bits) and "user.dos.directory" (a directory's record).
#pragma once

#include "platform/host_probe.h"

#include <string>

#include "dos/directory_fds.h"

namespace vtl::platform::dos {

inline constexpr const char* kAttribXattr = "user.dos.attrib";
inline constexpr const char* kDirectoryXattr = "user.dos.directory";

// False when the file has no such attribute (or it cannot be read).
bool xattr_read(const HostFile& file, const char* name, std::string& value);
inline bool xattr_read(const std::string& path, const char* name, std::string& value) {
    return xattr_read(HostFile(path), name, value);
}

enum class XattrWrite {
    Done,
    Unsupported,  // the file system keeps no extended attributes
    Refused,      // this file would not take it (permissions, size)
};
// Writes (or with an empty value removes) the attribute. A read-only file
// of ours is made writable for the moment it takes. The first time a file
// system refuses extended attributes this says so on standard error.
XattrWrite xattr_write(const std::string& path, const char* name, const std::string& value);
// The same on the file an open descriptor holds (path: its name, for
// messages); the file must be the entry itself, not a link's target.
XattrWrite xattr_write_at(int fd, const std::string& path, const char* name, const std::string& value);

using host::xattr_pretend_unsupported;

}  // namespace vtl::platform::dos
