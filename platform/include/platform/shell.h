// SHELL: finding the program of a document, icons of files, drag and drop,
// and the help window (WinHelp).
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include "platform/win.h"

// ---- FindExecutable
// A result above 32 is success. Otherwise one of these, or the DOS errors
// 0 (out of memory), 2 (file not found) and 3 (path not found).
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31

// Finds the program that opens file, from WIN.INI as Windows 3.1 keeps it:
// [windows] Programs= lists the extensions of programs (default
// "com exe bat pif"); a program returns itself. Any other file looks up its
// extension in [Extensions] ("txt=notepad.exe ^.txt"); the program named
// there is searched in directory, the current directory, the Windows and
// system directories and PATH, and then in [programs] ("notepad.exe=
// C:\APPS\NOTEPAD.EXE"). A relative file is taken relative to directory
// (null: the current directory); the file must exist.
// result receives the full DOS path of the program (at most 260 bytes with
// the terminator), or an empty string on failure.
// Results: above 32 found; 2 file (or the associated program) not found;
// 3 path not found; SE_ERR_NOASSOC no association.
HINSTANCE WINAPI FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result);

// ---- Icons of files
// ExtractIcon behaves as on Windows 3.1: the icon at index in a module's
// icon resources (or of an .ICO file, which has one), with the image that
// suits the screen best; index 0xFFFF gives the number of icons. Results:
// the icon (free it with DestroyIcon); 0 when the file does not exist or
// has no icon at that index; 1 when the file exists but is neither a
// module nor an icon file.
// ExtractAssociatedIcon always gives an icon: the file's own icon at
// *index, else the first icon of the program associated with the file
// (*index is set to 0 and path, at least 128 bytes, receives the program's
// path), else the standard question-mark icon (IDI_QUESTION).
HICON WINAPI ExtractIcon(HINSTANCE instance, LPCSTR file, UINT index);
HICON WINAPI ExtractAssociatedIcon(HINSTANCE instance, LPSTR path, LPWORD index);

// ---- Drag and drop
// WM_DROPFILES carries an HDROP in wParam: a global block with the drop
// point and the names. DragQueryFile with index 0xFFFF returns the number
// of names; with a null buffer the length of a name (without terminator);
// else the number of characters copied. DragQueryPoint gives the point in
// the client coordinates of the window dropped on and returns whether it
// lies in the client area. DragFinish frees the block.
using HDROP = HANDLE;
void WINAPI DragAcceptFiles(HWND hwnd, BOOL accept);
UINT WINAPI DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
BOOL WINAPI DragQueryPoint(HDROP drop, LPPOINT point);
void WINAPI DragFinish(HDROP drop);

// ---- WinHelp
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_SETINDEX 0x0005
#define HELP_SETCONTENTS 0x0005
#define HELP_CONTEXTPOPUP 0x0008
#define HELP_FORCEFILE 0x0009
#define HELP_KEY 0x0101
#define HELP_COMMAND 0x0102
#define HELP_PARTIALKEY 0x0105
#define HELP_MULTIKEY 0x0201
#define HELP_SETWINPOS 0x0203

// Shows help in the machine's help window (class "MS_WINHELP", run by the
// help program WINHELP.EXE of the Windows directory), which is started on
// first use. data is the context id (HELP_CONTEXT, HELP_CONTEXTPOPUP,
// HELP_SETCONTENTS) or a pointer to the keyword (HELP_KEY, HELP_PARTIALKEY),
// so it is pointer-sized. HELP_QUIT closes the help window. A help file
// without a directory is searched in the current directory, the Windows and
// system directories and PATH. See docs/help-files.md for the file format.
BOOL WINAPI WinHelp(HWND owner, LPCSTR file, UINT command, LPARAM data);

#pragma GCC visibility pop
