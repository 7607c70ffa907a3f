// The C runtime of a Windows 3.1 program over the machine's DOS paths:
// buffered streams, the status call, absolute paths, the directory
// functions and errno. It works only through the DOS services (dos.h), so
// it reaches nothing but the emulated drives; its names are prefixed so
// that it is never mistaken for the host's own runtime.
//
// Names are in the OEM character set. Functions that fail return -1 (or
// null, or DOS_EOF for streams) and set dos_errno() to the C meaning of
// the DOS error, as the runtime's errno.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include <cstdarg>
#include <cstddef>

#include "platform/dos.h"

// ---- errno values of the runtime (by meaning, as the program's messages
// expect them; they differ from the host's in places, e.g. 36)
#define DOS_EPERM 1
#define DOS_ENOENT 2
#define DOS_E2BIG 7
#define DOS_ENOEXEC 8
#define DOS_EBADF 9
#define DOS_ECHILD 10
#define DOS_EAGAIN 11
#define DOS_ENOMEM 12
#define DOS_EACCES 13
#define DOS_EEXIST 17
#define DOS_EXDEV 18
#define DOS_EINVAL 22
#define DOS_EMFILE 24
#define DOS_ENOSPC 28
#define DOS_EDOM 33
#define DOS_ERANGE 34
#define DOS_EDEADLOCK 36

// The calling task's errno; dos_set_errno sets it (to 0 before a call).
int dos_errno();
void dos_set_errno(int value);
// The errno meaning of a DOS error code.
int dos_errno_of(unsigned dos_error);

// ---- Buffered streams
// Modes "r", "w", "a", each with "+" for update, and "b" (binary, the
// default) or "t" (text: CR LF becomes LF on input and LF becomes CR LF on
// output, and Ctrl+Z ends the file on input; "a" in text mode first
// removes a Ctrl+Z that ends the file). A stream uses one DOS handle of
// the task, so the task's handle limit applies (SetHandleCount).
struct DOSFILE;

#define DOS_EOF (-1)
#define DOS_BUFSIZ 512
#define DOS_IOFBF 0x0000
#define DOS_IOLBF 0x0040
#define DOS_IONBF 0x0004

DOSFILE* dos_fopen(const char* path, const char* mode);
// The same with a share mode (SH_DENYRW, ...); dos_fopen uses SH_COMPAT.
DOSFILE* dos_fsopen(const char* path, const char* mode, int share);
int dos_fclose(DOSFILE* stream);
// Reads up to size - 1 characters, up to and including a line feed.
// Null at the end of the file (nothing read) or on an error.
char* dos_fgets(char* buffer, int size, DOSFILE* stream);
int dos_fputs(const char* text, DOSFILE* stream);
int dos_fgetc(DOSFILE* stream);
int dos_fputc(int c, DOSFILE* stream);
int dos_ungetc(int c, DOSFILE* stream);
// Complete items read; a short read at the end of the file sets only the
// end-of-file indicator.
size_t dos_fread(void* buffer, size_t size, size_t count, DOSFILE* stream);
size_t dos_fwrite(const void* buffer, size_t size, size_t count, DOSFILE* stream);
int dos_fprintf(DOSFILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int dos_vfprintf(DOSFILE* stream, const char* format, va_list args);
// Positions are byte offsets in the file, in text mode too.
int dos_fseek(DOSFILE* stream, long offset, int origin);
long dos_ftell(DOSFILE* stream);
void dos_rewind(DOSFILE* stream);
int dos_fflush(DOSFILE* stream);
int dos_feof(DOSFILE* stream);
int dos_ferror(DOSFILE* stream);
void dos_clearerr(DOSFILE* stream);
// A buffer of size bytes (the runtime's own when buffer is null); a new
// stream has a buffer of 4096 bytes.
int dos_setvbuf(DOSFILE* stream, char* buffer, int type, size_t size);
int dos_fileno(DOSFILE* stream);

// ---- The status call
#define DOS_S_IFDIR 0x4000
#define DOS_S_IFREG 0x8000
#define DOS_S_IREAD 0x0100
#define DOS_S_IWRITE 0x0080
#define DOS_S_IEXEC 0x0040

#pragma pack(push, 1)
// The runtime's status record: seven 16-bit values, then size and times
// (seconds since 1970, from the DOS date and time of the file) as 32 bits.
// dev and rdev are the drive number (0 = A:); links is 1; the mode has
// DOS_S_IFDIR or DOS_S_IFREG, read, write unless read-only, execute for
// .EXE, .COM and .BAT, repeated for group and others.
struct DOSSTAT {
    WORD dev;
    WORD ino;
    WORD mode;
    SHORT nlink;
    SHORT uid;
    SHORT gid;
    WORD rdev;
    LONG size;
    LONG atime;
    LONG mtime;
    LONG ctime;
};
#pragma pack(pop)
static_assert(sizeof(DOSSTAT) == 30, "the status record is 30 bytes");

int dos_stat(const char* path, DOSSTAT* status);
int dos_fstat(int handle, DOSSTAT* status);

// The absolute path ("C:\\DIR\\FILE.TXT", upper case) with the drive and
// the current directory added and "." and ".." resolved; null when the
// drive is not mapped or ".." would leave its root. With a null buffer
// the result is allocated with malloc.
char* dos_fullpath(char* buffer, const char* path, size_t size);

// ---- Directories and drives (drive 1 = A:)
int _mkdir(const char* path);
int _rmdir(const char* path);
int _chdir(const char* path);
// The current directory with its drive ("C:\\WINDOWS"); null buffer: malloc.
char* _getcwd(char* buffer, int size);
char* _getdcwd(int drive, char* buffer, int size);
int _chdrive(int drive);
int _getdrive();

// ---- Names and handles
int dos_remove(const char* path);
int dos_unlink(const char* path);
int dos_rename(const char* from, const char* to);
// mode: 0 exists, 2 writable, 4 readable, 6 both.
int dos_access(const char* path, int mode);
int dos_chsize(int handle, long size);

// ---- The runtime's clock: seconds since 1970 (UTC) of the machine's time,
// and its breakdown in the machine's local time.
struct dos_tm {
    int tm_sec;
    int tm_min;
    int tm_hour;
    int tm_mday;
    int tm_mon;   // 0-11
    int tm_year;  // years since 1900
    int tm_wday;  // 0 = Sunday
    int tm_yday;
    int tm_isdst;
};
long dos_time(long* out);
// Returns a pointer to a per-task result, as the runtime's localtime does;
// null for a time that cannot be broken down.
dos_tm* dos_localtime(const long* t);

#pragma GCC visibility pop
