// The long-name library VTLLFN: long file names kept as descriptions in the
// DESCRIPT.ION file of each directory (on Windows 95 also the system's own
// long names), and the operations that translate between long names and
// the short names on disk.
//
// Paths are ANSI far strings unless a function says otherwise. LFN_INIT
// must have run before anything that looks a directory up.
#pragma once

#include "platform/dos.h"
#include "support/vtlapi.h"

// ---- Adjustment bits of LFN_ADDEX (what a commit does for a new entry)
#define LFN_ADJ_EXTENSION 0x0001L  // find the file saved under another extension
#define LFN_ADJ_RENAME 0x0002L     // give the file its long name on disk (Windows 95)
#define LFN_ADJ_DROPGONE 0x0004L   // drop the entry when the file does not exist
#define LFN_ADJ_NOW 0x0008L        // commit at once

// ---- LFN_FIND flags
#define LFN_FIND_NORESOLVE 0x0010  // the path is returned as given
#define LFN_FIND_NAMES 0x0020      // names (the text after the last "\") instead of paths

// ---- LFN_SETSTYLE bits
#define LFN_STYLE_NOWRITE 0x00000001L  // description files are never written

// The events the module sends on the event bus.
#define LFN_EVENT_CHANGED 9   // descriptions of a directory changed
#define LFN_EVENT_LOCKED 17   // a long name waits because its file is locked

// A long-name record: a short path, a long path and the data of a
// description line. Records the module hands out own their strings.
struct LFNRECORD {
    LPSTR shortName;
    LPSTR longName;
    LPSTR data;
    BYTE owned;  // 0x01 owns shortName, 0x02 longName, 0x04 data
    WORD found;  // 1 when the last name resolved has a described long name
};
using LPLFNRECORD = LFNRECORD*;

// The long-name find record of LFN_FINDFIRSTFILE (318 bytes).
using LFNFINDDATA = LFN_FIND_DATA;
using LPLFNFINDDATA = LFNFINDDATA*;

// ---- Start, commit and shutdown
VTLAPI void WINAPI LFN_INIT(WORD reserved, DWORD style);
VTLAPI void WINAPI LFN_UNINIT();
VTLAPI DWORD WINAPI LFN_SETSTYLE(DWORD style);
VTLAPI BOOL WINAPI LFN_SETHIDESTATE(BOOL hide);
VTLAPI WORD WINAPI LFN_ENABLE(WORD value);
// now: commit at once; 1 when everything was written, 0 when held or
// adjustments are still pending. Otherwise posts one deferred commit; 1.
VTLAPI BOOL WINAPI LFN_COMMIT(BOOL now);
// Commits at once, dropping renames whose file never appeared; 1 when
// everything was written, 0 when long names are still waiting.
VTLAPI BOOL WINAPI LFN_FLUSHALL();
VTLAPI void WINAPI LFN_HOLDUPDATE();
VTLAPI void WINAPI LFN_RELEASEUPDATE();
VTLAPI void WINAPI LFN_DUMPCACHE();
VTLAPI void WINAPI LFN_SETSTATUSCHECKFLAG();
// The has-descriptions flag of a directory.
VTLAPI WORD WINAPI LFN_FOUND(LPCSTR directory);

// ---- Records
VTLAPI LPLFNRECORD WINAPI LFN_CREATE();
VTLAPI void WINAPI LFN_DESTROY(LPLFNRECORD record);
VTLAPI LPLFNRECORD WINAPI LFN_DUP(LPLFNRECORD record);
VTLAPI BOOL WINAPI LFN_SETSHORTNAME(LPLFNRECORD record, LPCSTR text);
VTLAPI BOOL WINAPI LFN_SETLONGNAME(LPLFNRECORD record, LPCSTR text);
VTLAPI BOOL WINAPI LFN_SETDATA(LPLFNRECORD record, LPCSTR text);

// ---- Resolution
// Resolves a path into record (cleared; null: a new one); the record.
VTLAPI LPLFNRECORD WINAPI LFN_FIND(LPLFNRECORD record, LPCSTR path, WORD flags);
// The short or long path of a path, in a module buffer of 262 bytes that
// the next call overwrites.
VTLAPI LPSTR WINAPI LFN_FINDSHORT(LPCSTR path);
VTLAPI LPSTR WINAPI LFN_FINDLONG(LPCSTR path);
VTLAPI BOOL WINAPI LFN_TOLONGEX(LPCSTR directory, LPCSTR shortName, LPSTR out);
VTLAPI BOOL WINAPI LFN_EXISTS(LPCSTR path);
VTLAPI BOOL WINAPI LFN_ISLONGNAME(LPCSTR path);

// ---- Recording
VTLAPI BOOL WINAPI LFN_ADDEX(LPCSTR shortPath, LPCSTR longPath, LPCSTR data, DWORD adjustments);
VTLAPI BOOL WINAPI LFN_ADD(LPCSTR shortPath, LPCSTR longPath);
VTLAPI BOOL WINAPI LFN_DELETE(LPCSTR path);

// ---- Short names
VTLAPI BOOL WINAPI LFN_CREATESHORTNAME(LPCSTR name, LPSTR out);
VTLAPI BOOL WINAPI LFN_FINDUNIQUE(LPSTR path);

// ---- Windows 95 long-name services (names in OEM; 1 on success unless
// said otherwise; the service's result register in LFN_GETLASTERROR)
VTLAPI BOOL WINAPI LFN_GETVOLUMEINFORMATION(LPSTR name, WORD size, LPCSTR root, LPWORD flags, LPWORD maxName,
                                            LPWORD maxPath);
VTLAPI BOOL WINAPI LFN_CREATEDIRECTORY(LPCSTR path);
VTLAPI BOOL WINAPI LFN_REMOVEDIRECTORY(LPCSTR path);
VTLAPI BOOL WINAPI LFN_CHANGEDIRECTORY(LPCSTR path);
VTLAPI BOOL WINAPI LFN_DELETEFILE(LPCSTR path);
VTLAPI BOOL WINAPI LFN_RENAMEFILE(LPCSTR oldPath, LPCSTR newPath);
VTLAPI BOOL WINAPI LFN_GETCURRENTDIRECTORY(WORD drive, LPSTR out);
// The search handle, 0 on failure.
VTLAPI WORD WINAPI LFN_FINDFIRSTFILE(LPCSTR pattern, LPLFNFINDDATA data, WORD attributes);
VTLAPI BOOL WINAPI LFN_FINDNEXTFILE(WORD search, LPLFNFINDDATA data);
VTLAPI BOOL WINAPI LFN_FINDCLOSE(WORD search);
VTLAPI BOOL WINAPI LFN_GETSHORTPATHNAME(LPCSTR longPath, LPSTR out);
// The file handle, 0 on failure.
VTLAPI WORD WINAPI LFN_CREATEFILE(LPCSTR path, WORD mode, WORD attributes);
VTLAPI WORD WINAPI LFN_GETLASTERROR();

// ---- Procedures the module hands to the system and the event bus
VTLAPI WORD WINAPI FNDESCEVENTPROC(WORD id, LPARAM user, LPARAM parameter);
VTLAPI LRESULT CALLBACK FNLFNPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
VTLAPI BOOL CALLBACK FNERRORPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
