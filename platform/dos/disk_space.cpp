/*
 * Turns the host's byte counts into the cluster counts DOS programs read, and keeps the books of a
 * drive that has a free space of its own. disk_free_space takes the host's figures, caps them with
 * that amount and passes them to dos_geometry. bytes_that_fit only reads free_left and
 * file_size_changed is what moves it, so a change of size has to be reported there before the next
 * write is measured.
 */
#include "dos/disk_space.h"

#include <sys/statvfs.h>

#include <algorithm>

#include "dos/critical_error.h"

namespace vtl::platform::dos {

diskfree_t dos_geometry(std::uint64_t total_bytes, std::uint64_t free_bytes) {
    constexpr std::uint64_t kSector = 512, kMaxClusters = 65535, kMaxSectorsPerCluster = 64;
    // Doubles the cluster until the count fits 16 bits: 100,000,000 bytes make 195312 clusters of
    // one sector, 97656 of two and 48828 of four, so it stops at four.
    std::uint64_t per_cluster = 1;
    while (per_cluster < kMaxSectorsPerCluster && total_bytes / (kSector * per_cluster) > kMaxClusters) per_cluster *= 2;
    std::uint64_t cluster = kSector * per_cluster;
    std::uint64_t total = std::min(total_bytes / cluster, kMaxClusters);
    std::uint64_t avail = std::min(free_bytes / cluster, total);
    return diskfree_t{static_cast<WORD>(total), static_cast<WORD>(avail), static_cast<WORD>(per_cluster),
                      static_cast<WORD>(kSector)};
}

unsigned disk_free_space(const Drive& drive, diskfree_t& out) {
    std::string root;
    struct statvfs vfs;
    if (!drive_root(drive, root) || statvfs(root.c_str(), &vfs) != 0) return critical_error_not_ready(drive.letter);
    std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    std::uint64_t total_bytes = static_cast<std::uint64_t>(vfs.f_blocks) * unit;
    std::uint64_t free_bytes = drive_read_only(drive) ? 0 : static_cast<std::uint64_t>(vfs.f_bavail) * unit;
    // A configured amount lets a machine run short of space on purpose.
    if (drive.free_bytes >= 0 && !drive_read_only(drive)) {
        total_bytes = std::min(total_bytes, static_cast<std::uint64_t>(drive.free_bytes));
        free_bytes = std::min(free_bytes, static_cast<std::uint64_t>(std::max(drive.free_left, 0LL)));
    }
    out = dos_geometry(total_bytes, free_bytes);
    return 0;
}

std::uint64_t bytes_that_fit(const Drive& drive, std::uint64_t size, std::uint64_t position, std::uint64_t count) {
    if (drive.free_bytes < 0) return count;
    // With size 1000 and free_left 500 the limit is 1500: 300 bytes at position 1400 are cut to
    // 100, and at 1500 nothing fits.
    std::uint64_t limit = size + static_cast<std::uint64_t>(std::max(drive.free_left, 0LL));
    if (position + count <= limit) return count;
    return position >= limit ? 0 : limit - position;
}

void file_size_changed(const Drive& drive, std::uint64_t from, std::uint64_t to) {
    if (drive.free_bytes < 0 || from == to) return;
    if (to > from) drive.free_left -= static_cast<long long>(to - from);
    else drive.free_left += static_cast<long long>(from - to);
}

}  // namespace vtl::platform::dos
