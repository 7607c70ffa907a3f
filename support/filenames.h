// File-name records and file-type filters.
//
// A file-name record is the split form of a path: drive, directory, base
// name, extension, file name, drive and directory, root flag. A filter
// string is what the common file dialogs take: pairs of zero-terminated
// texts, a description and a pattern ("*.txt;*.doc"), ended by an empty
// text. A filter entry is the display form of one pair: "description
// (pattern)".
#pragma once

#include "support/vtlapi.h"

#pragma pack(push, 1)
// 1550 bytes, zero-filled when parsed.
struct FILEINFO {
    SHORT drive;         // 1 for A:, 2 for B: ...; -1 when the path has none
    char dir[257];       // between the drive and the last "\" ("\" for the root)
    char base[257];      // the file name without its extension
    char ext[257];       // after the file name's last ".", without the "."
    char name[513];      // base and extension as in the path
    char drivedir[VTL_WIDE_PATH_FIELD];  // "X:" and the directory; empty without a "\"
    WORD root;           // 1 when the directory is the root
};
#pragma pack(pop)
static_assert(sizeof(FILEINFO) == 1550);
using LPFILEINFO = FILEINFO*;

// Fills a record (null: a new one from the pool) from a path, made absolute
// first when asked; returns the record, null when none can be had.
VTLAPI LPFILEINFO WINAPI FILEINFO_PARSE(LPFILEINFO info, LPCSTR path, BOOL makeAbsolute);
// Builds a path from a record into out (null: a new 261-byte block);
// returns the buffer. The path holds at most 260 characters.
VTLAPI LPSTR WINAPI FILEINFO_BUILD(const FILEINFO* info, LPSTR out);
// Frees a record, or a block of FILEINFO_BUILD or FILEINFO_PARSEPATH.
VTLAPI void WINAPI FILEINFO_DESTROY(LPVOID block);
// Copies a path's file name (at most 260 characters); returns its length.
VTLAPI int WINAPI FILEINFO_GETNAME(LPSTR out, LPCSTR path);
// Copies a path's extension (at most 260 characters); returns its length.
VTLAPI int WINAPI FILEINFO_GETTYPE(LPSTR out, LPCSTR path);
// 1 when both paths have the same drive and directory, ignoring case.
VTLAPI BOOL WINAPI FILEINFO_ISDIRSAME(LPCSTR a, LPCSTR b);
// A new block of the path's "\"-separated parts, each zero-terminated,
// ended by an empty part.
VTLAPI LPSTR WINAPI FILEINFO_PARSEPATH(LPCSTR path);

// Copies the pair at index into the buffers that are not null (at most 260
// characters each); 1 when the pair exists.
VTLAPI BOOL WINAPI FTYPES_GETFILTER(LPCSTR filter, int index, LPSTR description, LPSTR pattern);
// Clears the list and appends one entry per pair of the filter (a
// description's own bracket part is replaced by the pattern); 0 for a null
// filter, else 1.
VTLAPI BOOL WINAPI FTYPES_PARSE(HANDLE list, LPCSTR filter);
// Splits an entry into description and pattern (at most 260 characters
// each); 1 when it has a pattern part.
VTLAPI BOOL WINAPI FTYPES_PARSETYPE(LPCSTR entry, LPSTR description, LPSTR pattern);
// A new filter string from a list of entries (entries without a pattern are
// skipped); with keep set, the descriptions keep " (pattern)". Freed with
// FTYPES_DESTROY; null when no block can be had.
VTLAPI LPSTR WINAPI FTYPES_TOOFN(HANDLE list, BOOL keep);
VTLAPI void WINAPI FTYPES_DESTROY(LPSTR filter);
// The index of the first pair one of whose patterns has the extension
// (ignoring case), or -1.
VTLAPI int WINAPI FTYPES_FIND(LPCSTR filter, LPCSTR extension);
// Returns 0; has no effect.
VTLAPI BOOL WINAPI FTYPES_FROMCTRL(HWND control);

namespace vtl::support {
// Path buffers hold this many characters and a terminator.
constexpr int kMaxPath = MAX_PATH;
}  // namespace vtl::support
