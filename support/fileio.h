// The file layer: buffered files opened with a mode word, name operations
// (exists, delete, rename with replacement, status, directories), a test of
// short file names, a test for associated programs, and directory walks
// with name patterns.
//
// Names are ANSI; they reach DOS in OEM. Unless told otherwise (mode bit
// FILE_MODE_DOSNAME, or a function whose name ends in DOS), a name may be a
// long name, which the layer resolves to its short path through the
// long-name services that the long-name module installs at its start
// (FILE_SETLONGNAMES). Until then, or while resolution is switched off
// (FILE_ENABLELFN(0)), names are used as given.
//
// Failing operations raise their error code (FILE_ERR_...) to the newest
// error frame (errors.h) and return their failure value; without a frame
// the raise does nothing. Closing functions free the file object before
// they raise, so a handle is dead once FILE_CLOSE or FILE_ABORT was called
// on it, whatever the outcome.
//
// A file belongs to the task that opened it: open, use and close it within
// one operation.
#pragma once

#include "platform/dosrt.h"
#include "support/errors.h"
#include "support/vtlapi.h"

// ---- Open modes (bits may be combined)
#define FILE_MODE_READ 0x0001
// Read and write; a missing file is created first.
#define FILE_MODE_UPDATE 0x0002
// Created empty (an existing file is cut) before it is opened.
#define FILE_MODE_CREATE 0x0004
// Written to a temporary file in the same directory, which takes the
// file's place when it is closed (FILE_ABORT discards it).
#define FILE_MODE_SAFE 0x0008
// The name is used as given: no long-name resolution or recording.
#define FILE_MODE_DOSNAME 0x0020
// Line ends are translated: CR LF reads as LF, LF writes as CR LF.
#define FILE_MODE_TEXT 0x1000

// ---- Error codes raised by the layer
#define FILE_ERR_NOBUFFER 0
#define FILE_ERR_WRITE 1
#define FILE_ERR_READ 2
#define FILE_ERR_CREATE 3
#define FILE_ERR_OPEN 4
#define FILE_ERR_CLOSE 5
#define FILE_ERR_SEEK 6

#pragma pack(push, 1)
// What FILE_FIRST and FILE_NEXT fill (592 bytes).
struct FILEFIND {
    find_t dta;               // the DOS find area, its name in ANSI
    BYTE attrib;              // _A_SUBDIR for directories
    WORD time;                // DOS time and date
    WORD date;
    DWORD size;
    char longName[VTL_WIDE_PATH_FIELD];   // the described long name, else the short name
    char directory[VTL_WIDE_PATH_FIELD];  // short path of the searched directory, drive included
    char shortName[14];
    WORD hasLongName;         // 1 when a long name is described for the file
};
#pragma pack(pop)
static_assert(sizeof(FILEFIND) == 592);
using LPFILEFIND = FILEFIND*;

// The status record of FILE_STAT: the runtime's (times in seconds since
// 1970; mode 0x4000 for directories).
using FILESTAT = DOSSTAT;
using LPFILESTAT = FILESTAT*;

// The callback of FILE_ENUMFILES: the find record (null for the starting
// directory), the entry's full path, 1 for a directory, the caller's value.
// Non-zero goes on.
using FILEENUMPROC = WORD(CALLBACK*)(LPFILEFIND found, LPSTR path, WORD isDirectory, LPARAM user);

// The long-name services the file layer resolves names through. The
// long-name module fills one at its start and hands it to
// FILE_SETLONGNAMES; every member must be set.
struct FILELONGNAMES {
    // The short path of a path whose parts may be long names, into out
    // (size bytes); patterns with "*" or "?" come back unchanged.
    void(WINAPI* findShort)(LPCSTR path, LPSTR out, int size);
    // Records longPath as the long name of shortPath (null: a short name
    // is made for it).
    void(WINAPI* add)(LPCSTR shortPath, LPCSTR longPath);
    // Writes the recorded long names.
    void(WINAPI* commit)();
    // Deletes the long-name description of a path.
    void(WINAPI* remove)(LPCSTR path);
    // The long name of a short name in a directory into out (262 bytes):
    // 1 when it has one, else 0 with the short name copied.
    BOOL(WINAPI* toLong)(LPCSTR directory, LPCSTR shortName, LPSTR out);
    // Writes and forgets every cached directory description.
    void(WINAPI* dumpCache)();
};

// ---- Buffered files
// Take or give back a use of the file heap; create returns 1 when the heap
// exists, destroy 1 when it freed the heap.
VTLAPI BOOL WINAPI FILE_CREATEHEAP();
VTLAPI BOOL WINAPI FILE_DESTROYHEAP();
// FILE_BUFOPEN without a buffer.
VTLAPI HANDLE WINAPI FILE_OPEN(LPCSTR name, WORD mode);
// Opens a file with a mode word and, when a buffer is given, gives the
// stream that buffer of size bytes. The handle, or 0 after raising
// FILE_ERR_CREATE or FILE_ERR_OPEN.
VTLAPI HANDLE WINAPI FILE_BUFOPEN(LPCSTR name, WORD mode, LPVOID buffer, UINT size);
// Closes; in safe-replace mode the new contents take the file's place. 1,
// or 0 after raising FILE_ERR_CLOSE (the old file then stays as it was).
// Handle 0: nothing, 1.
VTLAPI BOOL WINAPI FILE_CLOSE(HANDLE file);
// Closes and, in safe-replace mode, discards the new contents; 1, or 0
// after raising FILE_ERR_CLOSE. Handle 0: nothing, 1.
VTLAPI BOOL WINAPI FILE_ABORT(HANDLE file);
// Reads up to count bytes; the number read. A short read at the end of the
// file raises nothing.
VTLAPI UINT WINAPI FILE_READ(HANDLE file, LPVOID buffer, UINT count);
// Writes count bytes; 1, or 0 after raising FILE_ERR_WRITE. Writing
// nothing succeeds.
VTLAPI BOOL WINAPI FILE_WRITE(HANDLE file, const void* buffer, UINT count);
// The next 16 or 32 bits, little-endian (missing bytes read as 0).
VTLAPI WORD WINAPI FILE_READWORD(HANDLE file);
VTLAPI DWORD WINAPI FILE_READDWORD(HANDLE file);
VTLAPI BOOL WINAPI FILE_WRITEWORD(HANDLE file, WORD value);
VTLAPI BOOL WINAPI FILE_WRITEDWORD(HANDLE file, DWORD value);
// Reads a line of at most size - 1 characters, its line feed kept; the
// buffer, or null at the end of the file or on an error.
VTLAPI LPSTR WINAPI FILE_GETS(HANDLE file, LPSTR buffer, int size);
VTLAPI BOOL WINAPI FILE_PUTS(HANDLE file, LPCSTR text);
// origin: 0 start, 1 current, 2 end. 1, or 0 after raising FILE_ERR_SEEK.
VTLAPI BOOL WINAPI FILE_SEEK(HANDLE file, LONG position, int origin);
VTLAPI LONG WINAPI FILE_TELL(HANDLE file);
// The file's length; the position is kept.
VTLAPI LONG WINAPI FILE_GETSIZE(HANDLE file);
// Flushes, then cuts or extends the file to length; the length, or -1
// after raising FILE_ERR_WRITE.
VTLAPI LONG WINAPI FILE_SETSIZE(HANDLE file, LONG length);
VTLAPI BOOL WINAPI FILE_FLUSH(HANDLE file);
// Gives the stream a buffer of size bytes (null: one is allocated and
// freed with the file); 1, or 0 after raising FILE_ERR_NOBUFFER.
VTLAPI BOOL WINAPI FILE_SETBUFFER(HANDLE file, LPVOID buffer, UINT size);
VTLAPI BOOL WINAPI FILE_ISEOF(HANDLE file);
VTLAPI BOOL WINAPI FILE_ISERROR(HANDLE file);

// ---- Names and directories (resolved unless the name ends in DOS)
VTLAPI BOOL WINAPI FILE_EXISTS(LPCSTR name);
VTLAPI BOOL WINAPI FILE_EXISTSDOS(LPCSTR name);
// mode: 0 exists, 2 writable, 4 readable, 6 both.
VTLAPI BOOL WINAPI FILE_ACCESSDOS(LPCSTR name, int mode);
VTLAPI BOOL WINAPI FILE_ISREADONLY(LPCSTR name);
// Deletes the file and then its long-name description.
VTLAPI BOOL WINAPI FILE_DELETE(LPCSTR name);
VTLAPI BOOL WINAPI FILE_REMOVEDOS(LPCSTR name);
// Resolves both names and renames with replacement (FILE_RENAMEEX).
VTLAPI BOOL WINAPI FILE_RENAME(LPCSTR oldName, LPCSTR newName);
// Renames oldShort to newShort. An existing writable newShort is moved
// aside first and deleted once the rename succeeded (it is put back when
// the rename fails); a read-only one makes the rename fail. Then newLong
// is recorded as the long name of newShort. 1 on success; 0 leaves both
// names as they were.
VTLAPI BOOL WINAPI FILE_RENAMEEX(LPCSTR oldShort, LPCSTR oldLong, LPCSTR newShort, LPCSTR newLong);
VTLAPI BOOL WINAPI FILE_RENAMEDOS(LPCSTR oldName, LPCSTR newName);
VTLAPI BOOL WINAPI FILE_STAT(LPCSTR name, LPFILESTAT status);
// The DOS attribute byte of a name as given (_A_RDONLY, _A_HIDDEN,
// _A_SYSTEM, _A_ARCH, _A_SUBDIR), 0xFFFF when it cannot be read; and
// setting it (the directory bit is not the caller's to set): 1 on success.
VTLAPI WORD WINAPI FILE_GETATTRDOS(LPCSTR name);
VTLAPI BOOL WINAPI FILE_SETATTRDOS(LPCSTR name, WORD attributes);
VTLAPI BOOL WINAPI FILE_STATEDOS(LPCSTR name, LPFILESTAT status);
VTLAPI BOOL WINAPI FILE_ISDIR(LPCSTR name);
// The absolute form of name (drive and current directory added, "." and
// ".." resolved) into out (size bytes); 1 on success.
VTLAPI BOOL WINAPI FILE_FULLPATHDOS(LPSTR out, LPCSTR name, int size);
VTLAPI BOOL WINAPI DIR_MAKE(LPCSTR name);
VTLAPI BOOL WINAPI DIR_REMOVE(LPCSTR name);
VTLAPI BOOL WINAPI DIR_CHANGE(LPCSTR name);
VTLAPI BOOL WINAPI DIR_MKDIRDOS(LPCSTR name);
VTLAPI BOOL WINAPI DIR_RMDIRDOS(LPCSTR name);
VTLAPI BOOL WINAPI DIR_CHDIRDOS(LPCSTR name);
// 1 when the name is a valid short (8.3) name; an empty name is valid.
VTLAPI BOOL WINAPI FILE_ISVALID(LPCSTR name);
// 1 when a program is associated with the name's extension.
VTLAPI BOOL WINAPI FILE_ISASSOCIATED(LPCSTR name);
// Turns long-name resolution on (non-zero) or off; returns the flag.
// Resolution is on from the start.
VTLAPI WORD WINAPI FILE_ENABLELFN(WORD enable);
VTLAPI WORD WINAPI FILE_ISLFNENABLED();
// Installs the long-name services (null: none, names pass unchanged).
VTLAPI void WINAPI FILE_SETLONGNAMES(const FILELONGNAMES* services);

// ---- Enumeration
// Starts a DOS search (attrib _A_SUBDIR includes directories); 1 with the
// record filled for the first entry, else 0.
VTLAPI BOOL WINAPI FILE_FIRST(LPCSTR pattern, WORD attrib, LPFILEFIND found);
VTLAPI BOOL WINAPI FILE_NEXT(LPFILEFIND found);
// 1 when the name fits one of the patterns (zero-terminated, one after
// another, ended by an empty one), or when the list is null. "?" fits one
// character, "*" the rest of the base name or extension; the name's
// extension is what follows its last ".".
VTLAPI BOOL WINAPI FILE_MATCH(LPCSTR name, LPCSTR patterns);
// Walks a directory (recursively when asked), calling back for the
// directory itself, for each subdirectory before it is walked, and for
// each file that fits one of the patterns of the string list (0: all). 1
// when the walk completed, 0 when a callback stopped it.
VTLAPI BOOL WINAPI FILE_ENUMFILES(LPCSTR directory, HANDLE patterns, BOOL recurse, FILEENUMPROC callback,
                                  LPARAM user);
// A new string list of the full paths of the files FILE_ENUMFILES finds;
// 0 when no list could be made.
VTLAPI HANDLE WINAPI FILE_ENUMLIST(LPCSTR directory, HANDLE patterns, BOOL recurse);
// The callback of FILE_ENUMLIST: appends the path of a file (not of a
// directory) to the string list given as user value; 1.
VTLAPI WORD WINAPI ENUMLIST_FNENUMPROC(LPFILEFIND found, LPSTR path, WORD isDirectory, LPARAM user);

// ---- String lists in buffered files
// Writes (read 0) or reads (read non-zero, appending) the string-list file
// form at the file's position; 0.
VTLAPI BOOL WINAPI MSTR_SERIALIZE(HANDLE list, HANDLE file, BOOL read);

namespace vtl::support {

// Runs fn under an error frame of its own; the code raised to that frame
// (EXCEPT_NOBUFFER for code 0), or 0 when nothing was raised. fn must not
// leave objects with destructors alive at a raise, which unwinds past
// them. Defined here so that every module that links the support library
// has it; the frame lives in this function, apart from its callers, so that
// no caller's variable is held in a register across the jump back.
[[gnu::noinline]] inline int run_guarded(void (*fn)(void* context), void* context) {
    CATCHBUF frame;
    int code = EXCEPT_CATCH(&frame);
    if (code == 0) {
        fn(context);
        EXCEPT_RELEASECATCHBUF();
        return 0;
    }
    EXCEPT_RELEASECATCHBUF();
    return code;
}
template <class Fn>
int run_guarded(Fn&& fn) {
    return run_guarded([](void* context) { (*static_cast<Fn*>(context))(); }, &fn);
}

// A name for a new file in the directory of path: the directory followed
// by the first name of the format (with a %u for counters 0 to 255, and
// the extension appended when given) that does not exist. False when all
// exist.
bool make_unused_name(LPCSTR path, LPCSTR format, LPCSTR extension, LPSTR out, int size);

// Writes what the file's buffer holds and has DOS commit the file (INT 21h
// 68h), so that its data, and its directory entry when it was made or
// renamed since, are on the disk. 1, or 0 after raising FILE_ERR_WRITE.
BOOL commit_file(HANDLE file);

// Reads count bytes at position straight from the file into buffer, in
// one read of its DOS handle once what the buffer holds is written; the
// bytes read (fewer at the end of the file). Raises FILE_ERR_SEEK or
// FILE_ERR_READ.
UINT read_at(HANDLE file, LONG position, void* buffer, UINT count);

// FILE_OPEN under a DOS process block of the caller's (_dos_createpsp):
// the file's handle belongs to that block rather than to the calling task,
// and every operation on the file, from whatever task, runs under it.
HANDLE open_in_block(LPCSTR name, WORD mode, unsigned psp);

// The DOS handle of a buffered file, -1 for none.
int dos_handle_of(HANDLE file);

// Copies a file byte for byte to a new file (names used as given) and
// commits the copy; false when it could not be made whole (what was
// made of it is removed).
bool copy_file_committed(LPCSTR from, LPCSTR to);

}  // namespace vtl::support

namespace vtl::support::detail {
// The file layer's part of library_start: no heap, resolution on, no
// long-name services.
void reset_file_layer();
}  // namespace vtl::support::detail
