// The DOS services of the emulated machine, as a Windows 3.1 program calls
// them: the INT 21h file and directory functions in the C runtime's _dos_
// form, the Windows 95 long-name functions (INT 21h 71xxh) and the CD-ROM
// queries of INT 2Fh.
//
// Drives are host directories (see the machine configuration). Every name
// crosses this interface in the OEM character set (code page 437). Results:
// the _dos_ functions return 0 on success or a DOS error code (ERROR_...),
// and also leave that code in dos_doserrno() and its C meaning in
// dos_errno() (dosrt.h). File handles belong to the process block they
// were opened under: the task's own, unless it made another current.
//
//   INT 21h service                       here
//   0Eh select drive / 19h current drive  _dos_setdrive / _dos_getdrive
//   36h free space                        _dos_getdiskfree
//   39h 3Ah 3Bh 47h directories           _dos_mkdir _dos_rmdir _dos_chdir _dos_getcwd
//   3Ch 5Bh create, 3Dh open, 3Eh close   _dos_creat _dos_creatnew _dos_open _dos_close
//   3Fh read, 40h write, 42h seek         _dos_read _dos_write _dos_seek
//   40h with zero bytes                   _dos_write(h, p, 0, &n): cuts or extends the
//                                         file at the current position (_dos_setsize)
//   41h delete, 56h rename                _dos_delete _dos_rename
//   43h attributes                        _dos_getfileattr _dos_setfileattr
//   4Eh 4Fh find first / next             _dos_findfirst _dos_findnext
//   5700h 5701h file date and time        _dos_getftime _dos_setftime
//   68h commit                            _dos_commit
//   50h set, 62h get process block        _dos_setpsp _dos_getpsp
//   71xxh long names (Windows 95)         dos_lfn_...
//   INT 2Fh 1500h, 150Bh CD-ROM           dos_cdrom_count, dos_cdrom_drive_check
//
// Critical errors (a drive whose host directory is missing: "not ready")
// make the call fail with ERROR_NOT_READY. They are reported once per
// occurrence on the machine's standard error unless the task's error mode
// has SEM_FAILCRITICALERRORS (SetErrorMode), which makes them fail quietly.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include "platform/win/types.h"

// ---- DOS error codes
#define ERROR_INVALID_FUNCTION 1
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_ACCESS 12
#define ERROR_INVALID_DATA 13
#define ERROR_INVALID_DRIVE 15
#define ERROR_CURRENT_DIRECTORY 16
#define ERROR_NOT_SAME_DEVICE 17
#define ERROR_NO_MORE_FILES 18
#define ERROR_WRITE_PROTECT 19
#define ERROR_NOT_READY 21
#define ERROR_SHARING_VIOLATION 32
#define ERROR_LOCK_VIOLATION 33
#define ERROR_HANDLE_DISK_FULL 39
#define ERROR_FILE_EXISTS 80
#define ERROR_CANNOT_MAKE 82
#define ERROR_INVALID_PARAMETER 87
#define ERROR_BUFFER_OVERFLOW 111
// What a machine without the long-name services answers in AX to 71xxh.
#define ERROR_LFN_NOT_SUPPORTED 0x7100

// ---- File attributes
#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_VOLID 0x08
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20

// ---- Open modes of _dos_open (the AL byte of 3Dh): access ...
#define DOS_O_RDONLY 0x00
#define DOS_O_WRONLY 0x01
#define DOS_O_RDWR 0x02
// ... and sharing, enforced between every open handle of every task.
#define SH_COMPAT 0x00
#define SH_DENYRW 0x10
#define SH_DENYWR 0x20
#define SH_DENYRD 0x30
#define SH_DENYNO 0x40
#define DOS_O_NOINHERIT 0x80

#pragma pack(push, 1)
// The DOS find area as 4Eh and 4Fh fill it. The reserved bytes carry the
// search from one call to the next; copy the whole structure to go on.
struct find_t {
    char reserved[21];
    char attrib;
    WORD wr_time;
    WORD wr_date;
    DWORD size;
    char name[13];
};
#pragma pack(pop)
static_assert(sizeof(find_t) == 43, "the DOS find area is 43 bytes");

// 36h: free space is avail_clusters * sectors_per_cluster * bytes_per_sector.
// As DOS does, a drive larger than 2 GB is reported as 2 GB.
struct diskfree_t {
    WORD total_clusters;
    WORD avail_clusters;
    WORD sectors_per_cluster;
    WORD bytes_per_sector;
};

// ---- Drives (1 = A:; 0 = the current drive where a drive number is taken)
void _dos_getdrive(unsigned* drive);
// Selects the drive (unchanged when it is not mapped); numdrives receives
// the number of drive letters (26), as DOS's LASTDRIVE.
void _dos_setdrive(unsigned drive, unsigned* numdrives);
unsigned _dos_getdiskfree(unsigned drive, diskfree_t* info);

// ---- Directories. _dos_getcwd fills the path without drive and leading
// backslash ("WINDOWS\\SYSTEM"; empty at the root), 64 characters at most.
unsigned _dos_mkdir(const char* path);
unsigned _dos_rmdir(const char* path);
unsigned _dos_chdir(const char* path);
unsigned _dos_getcwd(unsigned drive, char* buffer, unsigned size);

// ---- Files
unsigned _dos_open(const char* path, unsigned mode, int* handle);
// Creates or truncates; the file gets the attributes (read-only, hidden,
// system, archive) and is open for reading and writing.
unsigned _dos_creat(const char* path, unsigned attrib, int* handle);
// As _dos_creat, but fails with ERROR_FILE_EXISTS when the file exists.
unsigned _dos_creatnew(const char* path, unsigned attrib, int* handle);
unsigned _dos_close(int handle);
// A read at the end of the file reads 0 bytes and succeeds.
unsigned _dos_read(int handle, void* buffer, unsigned count, unsigned* read);
// A full disk makes the write short without an error, as on DOS.
unsigned _dos_write(int handle, const void* buffer, unsigned count, unsigned* written);
// origin: 0 start, 1 current, 2 end; the new position goes to *position.
unsigned _dos_seek(int handle, long offset, int origin, unsigned long* position);
// Brings the file's data to the disk and, when names in its directory were
// made, renamed or deleted since, the directory too (nothing is flushed on
// a drive configured flush=no); a file written since is archived again,
// as at its close.
unsigned _dos_commit(int handle);
// Cuts or extends the file to size (a write of zero bytes at that place).
unsigned _dos_setsize(int handle, unsigned long size);
unsigned _dos_getftime(int handle, unsigned* date, unsigned* time);
unsigned _dos_setftime(int handle, unsigned date, unsigned time);

// ---- Process blocks. Each task runs under a block of its own, which holds
// its handles, its current drive and directories and its last errors. A
// library that keeps files open whatever task calls it makes a block for
// itself and makes it current around its file work: the handles opened
// there belong to that block, not to the calling task, so they outlive
// the task and never share a handle number with the task's own files. The
// block made current stays with the task that made it so (another task
// keeps its own), and the last error codes reach the task's own block too.
//
// A block made with a release procedure holds its files only while nobody
// else needs them: before DOS refuses a delete or a rename (of the file, or
// of a directory above it) or an open, because a handle of such a block
// holds the file, it calls release(psp, handle, user) with that block
// current; the holder closes the handle there (or keeps it, and the call is
// refused as it would be).
typedef void (*DOSRELEASEPROC)(unsigned psp, int handle, void* user);
// A new block: no open handles, a limit of 20, the roots as current
// directories and C: as current drive. Its number, never 0.
unsigned _dos_createpsp(DOSRELEASEPROC release, void* user);
// Closes the block's handles and forgets it; a task that had it current
// is back under its own.
void _dos_freepsp(unsigned psp);
// The block current for the calling task.
unsigned _dos_getpsp();
// Makes a block current for the calling task: one made by _dos_createpsp,
// or the task's own (its number from _dos_getpsp). ERROR_INVALID_HANDLE for
// any other number.
unsigned _dos_setpsp(unsigned psp);

// ---- Names. A file open in any task cannot be deleted or renamed
// (ERROR_ACCESS_DENIED); rename fails when the target exists, and across
// drives with ERROR_NOT_SAME_DEVICE.
unsigned _dos_delete(const char* path);
unsigned _dos_rename(const char* from, const char* to);
unsigned _dos_getfileattr(const char* path, unsigned* attrib);
// Sets read-only, hidden, system and archive; _A_SUBDIR or _A_VOLID in
// attrib give ERROR_ACCESS_DENIED.
unsigned _dos_setfileattr(const char* path, unsigned attrib);

// ---- Find first and next. Wildcards as DOS has them: "*" fills the rest
// of the name or extension with "?", "?" matches one character or the end
// of the part, so "*" matches only names without extension and "*.*" all.
// Normal files, read-only and archived ones are always found; hidden,
// system files and directories only when their bit is in attrib. _A_VOLID
// asks for the volume label of the drive (in its root) alone. "." and ".."
// come first in a subdirectory when directories are asked for. No match
// at all gives ERROR_NO_MORE_FILES, as does the end of the search.
unsigned _dos_findfirst(const char* pattern, unsigned attrib, find_t* info);
unsigned _dos_findnext(find_t* info);

// The last DOS error code of the calling task.
unsigned dos_doserrno();

// ---- Windows 95 long-name services (INT 21h 71xxh)
// They exist only on a machine configured as Windows 95, where host names
// are the long names and the short aliases their DOS names. Elsewhere each
// call fails with ERROR_LFN_NOT_SUPPORTED, as DOS answers an unknown 71xxh.
// Each returns 0 on success or its error code, and leaves the value of AX
// (the error code, 0 after a success, or the handle a call returns) in
// dos_lfn_last_error(), also after a success.

#pragma pack(push, 1)
struct LFN_FILETIME {
    DWORD low;  // 100-nanosecond intervals since 1 January 1601 (UTC)
    DWORD high;
};
// The find record of 714Eh and 714Fh (318 bytes).
struct LFN_FIND_DATA {
    DWORD attributes;
    LFN_FILETIME creation_time;
    LFN_FILETIME access_time;
    LFN_FILETIME write_time;
    DWORD size_high;
    DWORD size_low;
    BYTE reserved[8];
    char long_name[MAX_PATH];  // offset 44
    char short_name[14];   // offset 304; empty when long_name is already a valid short name
};
#pragma pack(pop)
static_assert(sizeof(LFN_FIND_DATA) == 318, "the long-name find record is 318 bytes");

// 716Ch actions (DX) and what was done (CX).
#define LFN_ACTION_OPEN 0x0001
#define LFN_ACTION_TRUNCATE 0x0002
#define LFN_ACTION_CREATE 0x0010
#define LFN_RESULT_OPENED 1
#define LFN_RESULT_CREATED 2
#define LFN_RESULT_REPLACED 3

// 7160h forms (CL).
#define LFN_PATH_FULL 0
#define LFN_PATH_SHORT 1
#define LFN_PATH_LONG 2

// 71A0h file system flags.
#define LFN_FS_CASE_SENSITIVE 0x0001
#define LFN_FS_CASE_PRESERVED 0x0002
#define LFN_FS_UNICODE 0x0004
#define LFN_FS_LFN_APIS 0x4000
#define LFN_FS_COMPRESSED 0x8000

WORD dos_lfn_last_error();
unsigned dos_lfn_mkdir(const char* path);                      // 7139h
unsigned dos_lfn_rmdir(const char* path);                      // 713Ah
unsigned dos_lfn_chdir(const char* path);                      // 713Bh
// 7141h without wildcards: the file must not have attributes outside
// search_attrib (hidden, system) and must have all of must_attrib.
unsigned dos_lfn_delete(const char* path, unsigned search_attrib, unsigned must_attrib);
unsigned dos_lfn_getfileattr(const char* path, unsigned* attrib);  // 7143h BL=0
unsigned dos_lfn_setfileattr(const char* path, unsigned attrib);   // 7143h BL=1
// 7147h: the long current directory without drive and leading backslash
// (up to 260 bytes). drive: 0 current, 1 = A:.
unsigned dos_lfn_getcwd(unsigned drive, char* buffer, unsigned size);
// 714Eh: long-name wildcards ("*" any run, "?" one character) matched
// against the long and the short name. Entries with attributes outside
// allowed_attrib are skipped; required_attrib must all be present. Times
// are 64-bit. No match gives ERROR_NO_MORE_FILES.
unsigned dos_lfn_findfirst(const char* pattern, unsigned allowed_attrib, unsigned required_attrib, LFN_FIND_DATA* data,
                           WORD* handle);
unsigned dos_lfn_findnext(WORD handle, LFN_FIND_DATA* data);  // 714Fh
unsigned dos_lfn_findclose(WORD handle);                       // 71A1h
unsigned dos_lfn_rename(const char* from, const char* to);     // 7156h
// 7160h: the full (form 0), short (1) or long (2) path of an existing file
// or directory. subst_flags is the CH byte (0x80: do not resolve SUBST).
unsigned dos_lfn_getpathname(const char* path, unsigned form, unsigned subst_flags, char* buffer, unsigned size);
// 716Ch: mode as _dos_open, attributes for a new file, action as above.
unsigned dos_lfn_open(const char* path, unsigned mode, unsigned attrib, unsigned action, int* handle,
                      unsigned* action_taken);
// 71A0h: volume information of a root ("C:\\"): the file system's name,
// flags (LFN_FS_...), the longest name and the longest path.
unsigned dos_lfn_volume_info(const char* root, char* fs_name, unsigned fs_name_size, WORD* flags, WORD* max_name,
                             WORD* max_path);
// 71A8h: the short name DOS would give a long name (a name, not a path),
// without numeric tail. format (DH): 0 FCB form of 11 characters, 1 the
// 8.3 form with a dot; charsets (DL): low nibble the long name's set,
// high nibble the result's (0 ANSI, 1 OEM).
unsigned dos_lfn_generate_short_name(const char* long_name, char* short_name, unsigned format, unsigned charsets);

// ---- CD-ROM (INT 2Fh)
// 1500h: the number of CD-ROM drives (BX) and the first of them (CX, 0 = A:).
WORD dos_cdrom_count(WORD* first_drive);
// 150Bh: non-zero when the drive (0 = A:) is a CD-ROM drive.
WORD dos_cdrom_drive_check(WORD drive);

// ---- Date and time (2Ah, 2Ch): the machine's local date and time.
struct dosdate_t {
    unsigned char day;        // 1-31
    unsigned char month;      // 1-12
    unsigned short year;      // 1980-2099
    unsigned char dayofweek;  // 0 = Sunday
};
struct dostime_t {
    unsigned char hour;
    unsigned char minute;
    unsigned char second;
    unsigned char hsecond;  // hundredths
};
void _dos_getdate(dosdate_t* date);
void _dos_gettime(dostime_t* time);

#pragma GCC visibility pop
