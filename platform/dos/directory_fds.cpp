/*
 * Keeps up to sixteen directory descriptors open, each under its host path with the device and
 * inode it was opened on. A lookup succeeds only when all three match, which is how a directory
 * replaced at the same path is noticed. Ownership is shared with the callers, so an entry pushed
 * out or dropped leaves its descriptor open until the last holder lets go.
 */
#include "dos/directory_fds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "dos/drive_opener.h"
#include "kernel/component.h"

namespace vtl::platform::dos {
namespace {

constexpr size_t kKept = 16;

struct Kept {
    std::string dir;
    std::shared_ptr<OpenDirectory> open;
    dev_t dev;
    ino_t ino;
    // The value of g_clock at the last use; the smallest one marks the entry to push out.
    std::uint64_t used;
};

std::vector<Kept> g_kept;
std::uint64_t g_clock = 0;

const ComponentRegistration g_registration(kOrderDos, "dos directory descriptors", forget_directory_fds,
                                           forget_directory_fds);

}  // namespace

OpenDirectory::~OpenDirectory() {
    if (fd >= 0) close(fd);
}

namespace {

// Nothing here looks for an existing entry of the same path, so callers remove it first.
void keep(const std::string& host_dir, const std::shared_ptr<OpenDirectory>& open_dir, const struct stat& st) {
    if (g_kept.size() >= kKept)
        g_kept.erase(std::min_element(g_kept.begin(), g_kept.end(),
                                      [](const Kept& a, const Kept& b) { return a.used < b.used; }));
    g_kept.push_back(Kept{host_dir, open_dir, st.st_dev, st.st_ino, ++g_clock});
}

void drop(const std::string& host_dir) {
    for (auto it = g_kept.begin(); it != g_kept.end(); ++it)
        if (it->dir == host_dir) {
            g_kept.erase(it);
            return;
        }
}

}  // namespace

std::shared_ptr<OpenDirectory> directory_fd(const std::string& host_dir, dev_t dev, ino_t ino) {
    for (auto it = g_kept.begin(); it != g_kept.end(); ++it) {
        if (it->dir != host_dir) continue;
        if (it->dev == dev && it->ino == ino) {
            it->used = ++g_clock;
            return it->open;
        }
        g_kept.erase(it);  // another directory took the path
        break;
    }
    DriveOpener opener("");
    HostFd opened;
    struct stat st;
    if (!drive_opener_for(host_dir, opener) || opener.open(host_dir, O_RDONLY | O_DIRECTORY, opened, &st) != 0)
        return nullptr;
    auto open_dir = std::make_shared<OpenDirectory>(opened.release());
    // The path may lead elsewhere by now; on a mismatch open_dir closes the descriptor as it goes
    // out of scope.
    if (st.st_dev != dev || st.st_ino != ino) return nullptr;
    keep(host_dir, open_dir, st);
    return open_dir;
}

// An entry whose device or inode differs stays in place here, whereas directory_fd removes it.
std::shared_ptr<OpenDirectory> kept_directory_fd(const std::string& host_dir, dev_t dev, ino_t ino) {
    for (Kept& k : g_kept)
        if (k.dir == host_dir && k.dev == dev && k.ino == ino) {
            k.used = ++g_clock;
            return k.open;
        }
    return nullptr;
}

std::shared_ptr<OpenDirectory> open_directory_fd(const DriveOpener& opener, const std::string& host_dir,
                                                 struct stat& st) {
    // Dropped before the open, so that a failure leaves nothing kept for the path.
    drop(host_dir);
    HostFd opened;
    if (opener.open(host_dir, O_RDONLY | O_DIRECTORY, opened, &st) != 0) return nullptr;
    auto open_dir = std::make_shared<OpenDirectory>(opened.release());
    keep(host_dir, open_dir, st);
    return open_dir;
}

void forget_directory_fds() { g_kept.clear(); }

}  // namespace vtl::platform::dos
