/*
 * Replaces files by way of a temporary file in the same folder. replace_with_copy reads the source
 * into memory and hands it to replace_file, which makes missing parent folders, writes, flushes
 * and renames. Until the rename succeeds the target keeps its old contents, and a failed attempt
 * removes its temporary file.
 */
#include "drive_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace vtl::desktop {

// symlink_status looks at the link itself and does not follow it. A path that cannot be examined
// counts as absent.
bool entry_exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

bool replace_file(const fs::path& target, const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // A new name that nothing stands on: O_EXCL with O_NOFOLLOW refuses a
    // link planted there as well as a file.
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target;
        temporary += ".new" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another attempt with the next number; other errors
        // would just repeat.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot write " + target.string() + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so each round goes on from done.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Flushed before the rename, so that a crash cannot leave the final name on unwritten data.
    bool written = done == bytes.size() && ::fsync(fd) == 0;
    int saved = errno;
    ::close(fd);
    if (written && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
    // If the writing succeeded, the rename failed, and its errno must be saved before unlink can
    // change it.
    if (written) saved = errno;
    ::unlink(temporary.c_str());
    error = "cannot write " + target.string() + ": " + std::strerror(saved);
    return false;
}

bool replace_with_copy(const fs::path& from, const fs::path& target, std::string& error) {
    std::ifstream in(from, std::ios::binary);
    std::ostringstream bytes;
    if (!in || !(bytes << in.rdbuf())) {
        error = "cannot read " + from.string();
        return false;
    }
    return replace_file(target, bytes.str(), error);
}

}  // namespace vtl::desktop
