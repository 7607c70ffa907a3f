// Drive types for KERNEL and the CD-ROM queries of INT 2Fh.
#include "dos/drives.h"
#include "platform/dos.h"
#include "platform/win/kernel_files.h"

using namespace vtl::platform::dos;
using vtl::host::DriveType;

// Drive 0 is A:, 2 is C:. Numbers outside 0 to 25 and unmapped letters give 0, and a CD-ROM counts
// as remote.
UINT WINAPI GetDriveType(int drive) {
    const Drive* d = drive >= 0 && drive < 26 ? find_drive(static_cast<char>('A' + drive)) : nullptr;
    if (!d) return 0;
    switch (d->type) {
        case DriveType::Removable: return DRIVE_REMOVABLE;
        case DriveType::Fixed: return DRIVE_FIXED;
        case DriveType::Remote:
        case DriveType::CdRom: return DRIVE_REMOTE;
    }
    return 0;
}

WORD dos_cdrom_count(WORD* first_drive) {
    WORD count = 0;
    // Going from Z: down to A: leaves the lowest letter in first_drive: with CD-ROMs at D: and F:
    // it is set to 5, then 3. Without a CD-ROM it stays untouched.
    for (int i = 25; i >= 0; --i) {
        const Drive* d = find_drive(static_cast<char>('A' + i));
        if (d && d->type == DriveType::CdRom) {
            ++count;
            if (first_drive) *first_drive = static_cast<WORD>(i);
        }
    }
    return count;
}

WORD dos_cdrom_drive_check(WORD drive) {
    const Drive* d = drive < 26 ? find_drive(static_cast<char>('A' + drive)) : nullptr;
    return d && d->type == DriveType::CdRom ? 1 : 0;
}
