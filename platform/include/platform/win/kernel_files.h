// KERNEL's file functions: _lopen and friends, OpenFile, temporary names,
// the handle limit and drive types. Names are in the Windows (ANSI)
// character set; KERNEL hands them to DOS in OEM. The handles are the
// task's DOS handles.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include "platform/win/types.h"

// ---- _lopen modes and OpenFile flags
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000

// Attributes of _lcreat.
#define ATTR_NORMAL 0
#define ATTR_READONLY 1
#define ATTR_HIDDEN 2
#define ATTR_SYSTEM 3

#define OFS_MAXPATHNAME 128

// What OpenFile leaves behind: the full path it used (OEM character set),
// whether the file is on a fixed disk, and the DOS error code of a failure.
struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    BYTE reserved[4];  // the file's DOS date and time, for OF_VERIFY
    char szPathName[OFS_MAXPATHNAME];
};
using LPOFSTRUCT = OFSTRUCT*;
static_assert(sizeof(OFSTRUCT) == 136, "OFSTRUCT keeps its Windows 3.1 size");

HFILE WINAPI _lopen(LPCSTR path, int mode);
HFILE WINAPI _lcreat(LPCSTR path, int attribute);
HFILE WINAPI _lclose(HFILE file);
// HFILE_ERROR (as UINT) on failure. _lwrite of 0 bytes cuts or extends the
// file at the current position.
UINT WINAPI _lread(HFILE file, void* buffer, UINT count);
UINT WINAPI _lwrite(HFILE file, const void* buffer, UINT count);
long WINAPI _hread(HFILE file, void* buffer, long count);
long WINAPI _hwrite(HFILE file, const void* buffer, long count);
LONG WINAPI _llseek(HFILE file, LONG offset, int origin);

// A name without drive or directory is looked for in the current
// directory, the Windows directory, the system directory, the program's
// directory and the PATH, unless it is being created or parsed.
HFILE WINAPI OpenFile(LPCSTR name, LPOFSTRUCT info, UINT style);

// The number of file handles the task may have (20 at start, 255 at most).
UINT WINAPI SetHandleCount(UINT count);

#define TF_FORCEDRIVE 0x80
// "X:\\DIR\\~PPPUUUU.TMP" in the TEMP directory (or the root of the first
// fixed drive; or drive's root with TF_FORCEDRIVE). With unique 0 a free
// number is chosen and the file created empty. Returns the number used.
int WINAPI GetTempFileName(BYTE drive, LPCSTR prefix, UINT unique, LPSTR temp_file);
BYTE WINAPI GetTempDrive(char drive);

#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
// drive: 0 = A:. 0 for a letter that is not mapped. CD-ROM drives are
// remote drives, as Windows 3.1 reports them.
UINT WINAPI GetDriveType(int drive);

#pragma GCC visibility pop
