// The drive letters of the machine and the host directories behind them.
#pragma once

#include <string>

#include "platform/host.h"

namespace vtl::platform::dos {

struct Drive {
    char letter = 'C';
    host::DriveType type = host::DriveType::Fixed;
    std::string configured;  // the host directory as configured
    mutable std::string root;  // its real path once it exists; empty before
    long long free_bytes = -1;  // the free space at boot; negative for the host's
    // What is left of it: writes through the machine that make files
    // longer take from it, deletes and truncations give back.
    mutable long long free_left = -1;
    bool flush = true;  // commits reach the host's disk
};

// The drive of a letter (either case), or null when it is not mapped.
const Drive* find_drive(char letter);
// The real host directory of the drive; false while it has never existed
// (a drive that is "not ready"). Whether it is still there shows when it
// is listed.
bool drive_root(const Drive& drive, std::string& root);
// CD-ROM drives take no writes.
inline bool drive_read_only(const Drive& drive) { return drive.type == host::DriveType::CdRom; }
// The first fixed drive (C: on every machine).
const Drive* first_fixed_drive();

// The volume label: the host directory's name in upper case, the
// characters a label can hold, at most 11; empty when nothing is left.
std::string volume_label(const Drive& drive);

// Whether a host path is the root or lies below it (both real paths).
bool path_within(const std::string& root, const std::string& path);

}  // namespace vtl::platform::dos
