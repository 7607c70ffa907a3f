// Open descriptors of the host directories being searched, so that the
// facts of their entries are looked up relative to them instead of
// walking the whole host path for every entry.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

struct stat;

namespace vtl::platform::dos {

class DriveOpener;

struct OpenDirectory {
    int fd = -1;
    explicit OpenDirectory(int f) : fd(f) {}
    OpenDirectory(const OpenDirectory&) = delete;
    OpenDirectory& operator=(const OpenDirectory&) = delete;
    ~OpenDirectory();
};

// A descriptor of the directory at host_dir, which must be the directory
// (dev, ino) that was listed; null when it is not there any more. The
// last few are kept open for the next search.
std::shared_ptr<OpenDirectory> directory_fd(const std::string& host_dir, dev_t dev, ino_t ino);
// The same when one is kept open; null (and nothing opened) otherwise.
std::shared_ptr<OpenDirectory> kept_directory_fd(const std::string& host_dir, dev_t dev, ino_t ino);
// Opens the directory at host_dir afresh through the drive's opener and
// keeps it in place of any kept for that path; st gets its status. Null
// when it cannot be opened.
std::shared_ptr<OpenDirectory> open_directory_fd(const DriveOpener& opener, const std::string& host_dir,
                                                 struct stat& st);
void forget_directory_fds();

// A host file named by its path, or by its directory (descriptor and
// path) and its name there.
struct HostFile {
    HostFile() = default;
    explicit HostFile(std::string_view p) : path(p) {}

    std::string_view path;
    int dir_fd = -1;
    std::string_view dir;
    const char* name = nullptr;

    std::string full_path() const { return path.empty() ? std::string(dir) + "/" + name : std::string(path); }
};

}  // namespace vtl::platform::dos
