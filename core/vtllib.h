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
VTLAPI BOOL WINAPI VTL_INIT(HWND owner, LPCSTR dataDirectory, WORD full);
// 1 when shut down or not initialised; 0 when the user refused to exit.
VTLAPI BOOL WINAPI VTL_UNINIT();
VTLAPI BOOL WINAPI VTL_ENABLE(WORD enable);
// 1 while any enhanced file dialog exists anywhere in the system.
VTLAPI BOOL WINAPI VTL_ISOPENDIALOG();
VTLAPI int WINAPI VTL_ABOUT(HWND owner, WORD show, WORD timed);
VTLAPI void WINAPI VTL_WEB(HWND window);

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
VTLAPI LRESULT CALLBACK VTL_CALLWNDPROC(int code, WPARAM wParam, LPARAM lParam);
VTLAPI LRESULT CALLBACK VTL_CBTPROC(int code, WPARAM wParam, LPARAM lParam);
