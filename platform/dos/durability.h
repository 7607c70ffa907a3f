// What makes written data durable: the commit service (INT 21h 68h) brings a
// file's data to the disk and, when names in its directory were made,
// renamed or deleted since, the directory too. Drives configured with
// flush=no skip the host's flushes (their data may be lost in a crash of
// the host).
//
// For tests, the layer can keep an undo journal (power_cut.h): before a
// write or a change of length reaches a file, the old bytes of each 512-byte
// sector it touches are appended to the journal, once per sector between two
// commits of the file, so that a power cut can be played afterwards.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "dos/open_file.h"

namespace vtl::platform::dos {

// Before count bytes are written at offset of the open file.
void before_write(const OpenHostFile& f, off_t offset, size_t count);
// Before the file (open as fd) is cut or extended to length.
void before_resize(int fd, const std::string& host, off_t length);
// A name in the host directory was made, renamed or removed.
void directory_changed(const std::string& host_dir);
// A file was renamed or deleted on the host (the journal follows it).
void file_renamed(const std::string& from, const std::string& to);
void file_deleted(const std::string& host);
// The commit service: 0 or a DOS error code.
unsigned commit_open_file(const OpenHostFile& f);

}  // namespace vtl::platform::dos
