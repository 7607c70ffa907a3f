// The free space of a drive in DOS's terms, and the free space a drive
// configured with an amount of its own has left.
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
// A drive with a configured free space reports a disk of that size (so
// its clusters are as small as a FAT disk of that size has them), with
// what is left of it free.
unsigned disk_free_space(const Drive& drive, diskfree_t& out);

// How many bytes a write of count bytes at a position may write to a file
// of a size: bytes within the file always, bytes that make it longer
// (the gap up to the position first) as long as the drive has room.
std::uint64_t bytes_that_fit(const Drive& drive, std::uint64_t size, std::uint64_t position, std::uint64_t count);
// A file of the drive grew from one size to another (taking free space)
// or shrank (giving it back); nothing on a drive without its own amount.
void file_size_changed(const Drive& drive, std::uint64_t from, std::uint64_t to);

}  // namespace vtl::platform::dos
