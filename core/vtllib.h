// The core library VTLLIB: the system-wide hook that finds the common file
// dialogs of every application, and everything added to them. The
// launcher starts it (VTL_INIT) and ends it (VTL_UNINIT); in between the
// core posts the requests of its large tools to the launcher's window.
#pragma once

#include "support/vtlapi.h"

// Requests the core posts to the launcher window (lParam: the request).
#define VTLM_QDCWIZARD (WM_USER + 0)
#define VTLM_OPENFILE (WM_USER + 1)
#define VTLM_CONFIG (WM_USER + 2)
#define VTLM_FILEFIND (WM_USER + 4)
#define VTLM_HISTUPDATE (WM_USER + 5)
#define VTLM_QDCUPDATE (WM_USER + 8)
#define VTLM_FILEFUNC (WM_USER + 9)
#define VTLM_REPLACEWARNING (WM_USER + 10)

// ---- Start-up, global state and shutdown
VTLAPI int WINAPI LIBMAIN(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR commandLine);
// Removes the hook; 1.
VTLAPI int WINAPI WEP(int exitCode);
// Starts the core with the launcher window as owner and the data
// directory (created when missing, one level; string 34 and 0 when it
// cannot be, or when the path leaves no room for the database file
// names). With full set the event bus, long names, controls, viewer
// table, Transdial and the hook are started too. Opens VTLDB in the data
// directory, reads "System Config", shows the start-up warnings and
// removes orphaned records. 1 on success or when already initialised.
VTLAPI BOOL WINAPI VTL_INIT(HWND owner, LPCSTR dataDirectory, WORD full);
// Whether the user may quit now, without shutting anything down: writes
// the pending long names and, when some cannot be written, asks with
// dialog 6008. 1 = may exit (also when not initialised), 0 = the user
// chose to stay. An Exit chosen here is remembered for the next
// VTL_UNINIT, which then does not ask again; the next VTL_QUERYEXIT
// replaces the answer. A caller that quits therefore asks VTL_QUERYEXIT
// and then calls VTL_UNINIT (at WM_QUERYENDSESSION and WM_ENDSESSION).
VTLAPI BOOL WINAPI VTL_QUERYEXIT();
// Shuts the core down: writes the pending long names (asking with dialog
// 6008 when some cannot be written, unless VTL_QUERYEXIT was answered
// with Exit just before), clears the running flag, commits and closes the
// database and stops the modules VTL_INIT started. 1 when shut down or not
// initialised; 0 when the user refused to exit (nothing then changes).
VTLAPI BOOL WINAPI VTL_UNINIT();
// Installs (non-zero) or removes (0) the hook; 1.
VTLAPI BOOL WINAPI VTL_ENABLE(WORD enable);
// 1 while any window carries an entry of the support library's property
// table (in practice an enhanced file dialog) anywhere in the system.
VTLAPI BOOL WINAPI VTL_ISOPENDIALOG();
VTLAPI int WINAPI VTL_ABOUT(HWND owner, WORD show, WORD timed);
// Opens the page file "MORVANE.HTM" of the program directory in the
// browser associated with it; string 23 when there is none.
VTLAPI void WINAPI VTL_WEB(HWND window);
// The maker's web address (key "VTL_Web" of "[Vantrel]" in WIN.INI, with a
// default) into buffer (size bytes); its length.
VTLAPI int WINAPI VTL_GETWEBADDRESS(LPSTR buffer, int size);

// ---- Warning dialogs
// The procedure of the warning dialogs whose check boxes edit global
// settings: filled from "System Config" when they open, written back when
// a button (2, 6, 7, 232) ends them.
VTLAPI BOOL CALLBACK FNERRORPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Event 17 (a long name could not be given to a locked file): dialog 6007
// while key 8011 is set. 1.
VTLAPI WORD WINAPI ISVTLEVENTPROC(WORD id, LPARAM user, LPARAM parameter);

// ---- Tools the launcher runs for the core (a request made by the core;
// the ..._DESTROY partner frees it when the request's flag says so)
VTLAPI BOOL WINAPI VTL_GETOPENFILENAME(LPVOID openFileName, WORD flags);
VTLAPI SHORT WINAPI MAIN_PREFERENCECONFIG(HWND dialog, WORD page, HWND owner);
VTLAPI SHORT WINAPI CONFIG_EDITEX(LPVOID request);
VTLAPI void WINAPI CONFIG_DESTROY(LPVOID request);
VTLAPI SHORT WINAPI FILEFIND_SHOWEX(LPVOID request);
VTLAPI void WINAPI FILEFIND_DESTROY(LPVOID request);
VTLAPI SHORT WINAPI FILEFUNC_SHOW(LPVOID request);
VTLAPI void WINAPI FILEFUNC_DESTROY(LPVOID request);
VTLAPI SHORT WINAPI HIST_UPDATEEX(LPVOID request);
VTLAPI void WINAPI HIST_DESTROYSTRUCT(LPVOID request);

// ---- Dialog detection
// The WH_CALLWNDPROC hook: marks the windows of the common-dialog module
// with the property "CommonDialog", gives the list boxes 1120 and 1121 of
// a marked dialog a horizontal scroll bar, hands the dialog to the
// attachment at WM_INITDIALOG, writes pending long names at
// WM_ACTIVATEAPP and removes a window's property entries at WM_NCDESTROY.
VTLAPI LRESULT CALLBACK VTL_CALLWNDPROC(int code, WPARAM wParam, LPARAM lParam);
// The list-box rule as a WH_CBT hook (HCBT_CREATEWND); not installed by
// the library. 0.
VTLAPI LRESULT CALLBACK VTL_CBTPROC(int code, WPARAM wParam, LPARAM lParam);
// The number of common dialogs handed to the attachment since the library
// was loaded.
VTLAPI DWORD WINAPI VTL_GETATTACHREQUESTS();

// ---- Viewers
// The viewer that shows a file, from the viewer table: 1 a plug-in
// library, 2 a program, 0 none; its path into path (size bytes).
VTLAPI WORD WINAPI VTL_FINDVIEWER(LPCSTR name, LPSTR path, WORD size);
