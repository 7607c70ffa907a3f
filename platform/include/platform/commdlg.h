// COMMDLG: the common Open and Save As dialogs, as a Windows 3.1 program
// calls them.
//
// GetOpenFileName and GetSaveFileName show the dialog modally, owned by
// hwndOwner, and return TRUE when the user chose a file (the result is in
// lpstrFile and the fields after it), FALSE on Cancel or an error;
// CommDlgExtendedError then says which (0 after Cancel).
//
// The dialog's windows carry COMMDLG's instance (the module file name ends
// in "COMMDLG.DLL"), unless OFN_ENABLETEMPLATE gives a template of the
// caller's, when they carry hInstance (a template given by handle, with
// OFN_ENABLETEMPLATEHANDLE, is COMMDLG's). The controls keep their Windows
// 3.1 ids (below); a template of an application's own may hide or leave
// out any control but the file-name edit.
//
// The file list holds the matching files' DOS names in lower case, sorted;
// the directory list holds the current directory's path from the root
// ("c:\", then each component, the current one selected) and then its
// subdirectories. Both are owner-drawn and filled by messages sent to
// them, so that a subclass sees each item.
//
// The hook (OFN_ENABLEHOOK, lpfnHook) sees every message of the dialog
// before COMMDLG does (a non-zero answer means "handled"), except
// WM_INITDIALOG, which reaches it once COMMDLG has initialised the dialog,
// with lParam = the caller's OPENFILENAME. COMMDLG reads the structure's
// fields when WM_INITDIALOG arrives, so a change made to them by then
// (a WH_CALLWNDPROC hook, a subclass) is what the dialog opens with, and
// reads lpstrFile and nMaxFile again when it writes the result.
//
// When the hook ends the dialog itself with a non-zero result, lpstrFile
// receives the current directory joined with the text of the file-name
// edit, made a full path as if OK had been accepted, without the checks.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include "platform/win.h"

// ---- Control ids of the file dialogs
#define IDC_CD_READONLY 1040       // "Read Only" check box
#define IDC_CD_HELP 1038           // Help push button
#define IDC_CD_DIRECTORY_TEXT 1088 // the current directory
#define IDC_CD_TYPE_LABEL 1089     // "List Files of Type:"
#define IDC_CD_NAME_LABEL 1090     // "File Name:"
#define IDC_CD_DRIVE_LABEL 1091    // "Drives:"
#define IDC_CD_DIRECTORY_LABEL 1092 // "Directories:"
#define IDC_CD_FILE_LIST 1120      // the files of the current pattern
#define IDC_CD_DIRECTORY_LIST 1121 // the directory tree
#define IDC_CD_FILE_TYPE 1136      // the filter combo
#define IDC_CD_DRIVE 1137          // the drive combo
#define IDC_CD_FILE_NAME 1152      // the file-name edit

// COMMDLG's own templates: the single-selection and the multiple-selection
// file dialog.
#define IDD_CD_FILE_OPEN 1536
#define IDD_CD_FILE_OPEN_MULTI 1537

// ---- OPENFILENAME flags
#define OFN_READONLY 0x00000001L
#define OFN_OVERWRITEPROMPT 0x00000002L
#define OFN_HIDEREADONLY 0x00000004L
#define OFN_NOCHANGEDIR 0x00000008L
#define OFN_SHOWHELP 0x00000010L
#define OFN_ENABLEHOOK 0x00000020L
#define OFN_ENABLETEMPLATE 0x00000040L
#define OFN_ENABLETEMPLATEHANDLE 0x00000080L
#define OFN_NOVALIDATE 0x00000100L
#define OFN_ALLOWMULTISELECT 0x00000200L
#define OFN_EXTENSIONDIFFERENT 0x00000400L
#define OFN_PATHMUSTEXIST 0x00000800L
#define OFN_FILEMUSTEXIST 0x00001000L
#define OFN_CREATEPROMPT 0x00002000L
#define OFN_SHAREAWARE 0x00004000L
#define OFN_NOREADONLYRETURN 0x00008000L
#define OFN_NOTESTFILECREATE 0x00010000L

// Answers of the hook to "commdlg_ShareViolation".
#define OFN_SHAREWARN 0
#define OFN_SHARENOWARN 1
#define OFN_SHAREFALLTHROUGH 2

// ---- Registered messages (RegisterWindowMessage)
// To the hook, once lpstrFile holds the chosen file; lParam = the
// OPENFILENAME. A non-zero answer refuses the name and keeps the dialog.
#define FILEOKSTRING "commdlg_FileNameOK"
// To the hook after the selection of the file or directory list changed:
// wParam = the list's id, lParam = MAKELONG(item, CD_LBSEL...).
#define LBSELCHSTRING "commdlg_LBSelChangedNotify"
// To the hook when the chosen file is in use: lParam = its path. The
// answer is one of OFN_SHAREWARN, OFN_SHARENOWARN, OFN_SHAREFALLTHROUGH.
#define SHAREVISTRING "commdlg_ShareViolation"
// To the owner window when Help is pressed: wParam = the dialog, lParam =
// the OPENFILENAME.
#define HELPMSGSTRING "commdlg_help"

#define CD_LBSELNOITEMS (-1)
#define CD_LBSELCHANGE 0
#define CD_LBSELSUB 1
#define CD_LBSELADD 2

// ---- CommDlgExtendedError codes
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_GENERALCODES 0x0000
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_LOADSTRFAILURE 0x0005
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_LOADRESFAILURE 0x0007
#define CDERR_LOCKRESFAILURE 0x0008
#define CDERR_MEMALLOCFAILURE 0x0009
#define CDERR_MEMLOCKFAILURE 0x000A
#define CDERR_NOHOOK 0x000B
#define CDERR_REGISTERMSGFAIL 0x000C

#define FNERR_FILENAMECODES 0x3000
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
// lpstrFile is too small for the result: its first two bytes receive the
// size needed (terminator included), as a WORD.
#define FNERR_BUFFERTOOSMALL 0x3003

using LPOFNHOOKPROC = UINT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// The fields in their Windows 3.1 order. Pointers are native, so the host
// size is larger than the 72 bytes a 16-bit program gives in lStructSize;
// both sizes are accepted.
struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;        // the template's module, or with OFN_ENABLETEMPLATEHANDLE the template
    LPCSTR lpstrFilter;         // pairs "description\0pattern\0", ended by an empty string
    LPSTR lpstrCustomFilter;    // one pair, kept by the application; receives the pattern typed
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;         // 1-based; 0 for the custom filter
    LPSTR lpstrFile;            // in: the initial name or pattern; out: the result
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;       // out: the name without its directory
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;          // null: "Open" or "Save As"
    DWORD Flags;
    UINT nFileOffset;           // out: where the name begins in lpstrFile
    UINT nFileExtension;        // out: where the extension begins (at the terminator when none)
    LPCSTR lpstrDefExt;         // appended (3 characters at most) to a name without extension
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;

// lStructSize as a 16-bit program fills it.
#define OPENFILENAME_SIZE_WIN16 72

BOOL WINAPI GetOpenFileName(LPOPENFILENAME ofn);
BOOL WINAPI GetSaveFileName(LPOPENFILENAME ofn);
// The reason the last call of GetOpenFileName or GetSaveFileName failed;
// 0 after Cancel or a success. COMMDLG keeps one value for the machine.
DWORD WINAPI CommDlgExtendedError();

#pragma GCC visibility pop
