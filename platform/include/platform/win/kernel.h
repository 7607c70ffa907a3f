// KERNEL: tasks, modules, resources, memory, atoms, profiles, strings,
// Catch/Throw and the version.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include <csetjmp>
#include <cstdarg>

#include "platform/win/types.h"

// ---- Version and flags
#define WF_PMODE 0x0001
#define WF_CPU286 0x0002
#define WF_CPU386 0x0004
#define WF_CPU486 0x0008
#define WF_STANDARD 0x0010
#define WF_WIN286 0x0010
#define WF_ENHANCED 0x0020
#define WF_WIN386 0x0020
#define WF_CPU086 0x0040
#define WF_CPU186 0x0080
#define WF_LARGEFRAME 0x0100
#define WF_SMALLFRAME 0x0200
#define WF_80x87 0x0400
#define WF_PAGING 0x0800
#define WF_WINNT 0x4000

DWORD WINAPI GetVersion();
DWORD WINAPI GetWinFlags();

// ---- Tasks
HTASK WINAPI GetCurrentTask();
void WINAPI Yield();
BOOL WINAPI IsTask(HTASK task);
void WINAPI FatalAppExit(UINT action, LPCSTR text);

#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOOPENFILEERRORBOX 0x8000
UINT WINAPI SetErrorMode(UINT mode);

// ---- Modules and libraries
HINSTANCE WINAPI LoadLibrary(LPCSTR name);
void WINAPI FreeLibrary(HINSTANCE instance);
FARPROC WINAPI GetProcAddress(HINSTANCE instance, LPCSTR name);
HMODULE WINAPI GetModuleHandle(LPCSTR name);
int WINAPI GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size);
int WINAPI GetModuleUsage(HINSTANCE instance);
UINT WINAPI WinExec(LPCSTR commandLine, UINT show);
int WINAPI GetInstanceData(HINSTANCE instance, BYTE* data, int count);
// Platform extension, not in Windows 3.1: a 16-bit value for a procedure
// (a window or dialog procedure, for example) that stands for the offset
// part of its far address on Windows 3.1. It is the same for the same
// procedure of the same module in every run and on every machine (it
// comes from the procedure's offset inside its module's image), never 0
// nor 0xFFFF for a procedure of a module loaded from a drive, and 0 for a
// procedure that is no such module's (the platform's own, the host's).
WORD WINAPI GetProcOffset(FARPROC proc);

// The procedure a program exports as its entry point.
using WINMAINPROC = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
// The start-up and exit procedures a library may export.
using LIBMAINPROC = int (*)(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR commandLine);
using WEPPROC = int (*)(int exitCode);
#define WEP_SYSTEM_EXIT 1
#define WEP_FREE_DLL 0

// Ordinal exports: a module may define an array of these named
// "ModuleOrdinals", ended by an entry with ordinal 0.
struct MODULEORDINAL {
    WORD ordinal;
    const char* name;
};

// ---- Resources
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)

HRSRC WINAPI FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL WINAPI LoadResource(HINSTANCE instance, HRSRC res);
void* WINAPI LockResource(HGLOBAL res);
BOOL WINAPI FreeResource(HGLOBAL res);
DWORD WINAPI SizeofResource(HINSTANCE instance, HRSRC res);
int WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);

// ---- Global and local memory
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LMEM_DISCARDABLE 0x0F00
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD size);
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL mem, DWORD size, UINT flags);
HGLOBAL WINAPI GlobalFree(HGLOBAL mem);
void* WINAPI GlobalLock(HGLOBAL mem);
BOOL WINAPI GlobalUnlock(HGLOBAL mem);
DWORD WINAPI GlobalSize(HGLOBAL mem);
HGLOBAL WINAPI GlobalHandle(const void* p);
UINT WINAPI GlobalFlags(HGLOBAL mem);

// Local heaps live inside a global segment. The data segment a local call
// uses is the one selected by LocalSelect (WORD of a global handle), or the
// caller's default heap when none is selected.
BOOL WINAPI LocalInit(WORD segment, UINT start, UINT end);
HLOCAL WINAPI LocalAlloc(UINT flags, UINT size);
HLOCAL WINAPI LocalReAlloc(HLOCAL mem, UINT size, UINT flags);
HLOCAL WINAPI LocalFree(HLOCAL mem);
void* WINAPI LocalLock(HLOCAL mem);
BOOL WINAPI LocalUnlock(HLOCAL mem);
UINT WINAPI LocalSize(HLOCAL mem);
WORD WINAPI LocalSelect(WORD segment);
void WINAPI UnlockSegment(UINT segment);
void WINAPI LockSegment(UINT segment);

// ---- Atoms
ATOM WINAPI AddAtom(LPCSTR name);
ATOM WINAPI DeleteAtom(ATOM atom);
ATOM WINAPI FindAtom(LPCSTR name);
UINT WINAPI GetAtomName(ATOM atom, LPSTR buffer, int size);
ATOM WINAPI GlobalAddAtom(LPCSTR name);
ATOM WINAPI GlobalDeleteAtom(ATOM atom);
ATOM WINAPI GlobalFindAtom(LPCSTR name);
UINT WINAPI GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);

// ---- Profiles (WIN.INI and private INI files)
UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
int WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
int WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                                   LPCSTR file);
BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// ---- Environment and directories
LPSTR WINAPI GetDOSEnvironment();
UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size);
UINT WINAPI GetSystemDirectory(LPSTR buffer, UINT size);

// ---- Character sets and strings
LPSTR WINAPI AnsiUpper(LPSTR s);
LPSTR WINAPI AnsiLower(LPSTR s);
UINT WINAPI AnsiUpperBuff(LPSTR s, UINT length);
UINT WINAPI AnsiLowerBuff(LPSTR s, UINT length);
LPSTR WINAPI AnsiNext(LPCSTR s);
LPSTR WINAPI AnsiPrev(LPCSTR start, LPCSTR s);
void WINAPI AnsiToOem(LPCSTR src, LPSTR dst);
void WINAPI OemToAnsi(LPCSTR src, LPSTR dst);
void WINAPI AnsiToOemBuff(LPCSTR src, LPSTR dst, UINT length);
void WINAPI OemToAnsiBuff(LPCSTR src, LPSTR dst, UINT length);
BOOL WINAPI IsCharAlpha(char c);
BOOL WINAPI IsCharAlphaNumeric(char c);
BOOL WINAPI IsCharUpper(char c);
BOOL WINAPI IsCharLower(char c);
// Single characters: AnsiUpper and AnsiLower take a character in the low
// word of the pointer and return it converted in the low word.
char WINAPI AnsiUpperChar(char c);
char WINAPI AnsiLowerChar(char c);

int WINAPI lstrcmp(LPCSTR a, LPCSTR b);
int WINAPI lstrcmpi(LPCSTR a, LPCSTR b);
LPSTR WINAPI lstrcpy(LPSTR dst, LPCSTR src);
LPSTR WINAPI lstrcpyn(LPSTR dst, LPCSTR src, int size);
LPSTR WINAPI lstrcat(LPSTR dst, LPCSTR src);
int WINAPI lstrlen(LPCSTR s);

// Formatting with the Windows 3.1 rules; the output holds at most 1024
// characters plus the terminator. The arguments are C varargs: %s takes a
// pointer, %c %d %i %u %x take an int, %ld %lu %lx take a long.
int wsprintf(LPSTR buffer, LPCSTR format, ...);
int WINAPI wvsprintf(LPSTR buffer, LPCSTR format, va_list args);

// ---- Catch and Throw
// The catch buffer keeps the host's jump buffer. Throw with code 0 makes
// Catch return 0 as on Windows 3.1; callers that must tell that apart from
// the set-up return use CatchIsThrow().
struct CATCHBUF {
    std::jmp_buf env;
    int code;
    int thrown;
};
using LPCATCHBUF = CATCHBUF*;
// Catch must be a macro: the jump buffer belongs to the caller's frame.
#define Catch(buf) (((buf)->thrown = 0), (setjmp((buf)->env) ? CatchResult(buf) : 0))
int WINAPI CatchResult(LPCATCHBUF buf);
BOOL WINAPI CatchIsThrow(const CATCHBUF* buf);
[[noreturn]] void WINAPI Throw(LPCATCHBUF buf, int code);

// ---- Debugging
void WINAPI OutputDebugString(LPCSTR text);
void WINAPI DebugBreak();

// ---- What GlobalFlags reports besides GMEM_DISCARDABLE and GMEM_DDESHARE
#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF

#pragma GCC visibility pop
