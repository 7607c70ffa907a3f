// The free space of a drive in DOS's terms.
#pragma once

#include <cstdint>

#include "dos/drives.h"
#include "platform/dos.h"

namespace vtl::platform::dos {

// Clusters of 512-byte sectors, at most 64 sectors a cluster and 65535
// clusters, so a drive larger than 2 GB reports 2 GB as DOS does.
diskfree_t dos_geometry(std::uint64_t total_bytes, std::uint64_t free_bytes);
// From the host's file system statistics; ERROR_NOT_READY (a critical
// error) when the drive's directory is missing.
unsigned disk_free_space(const Drive& drive, diskfree_t& out);

}  // namespace vtl::platform::dos
