// The core library VTLLIB: the system-wide hook that finds the common file
// dialogs of every application, and everything added to them. The
// launcher starts it (VTL_INIT) and ends it (VTL_UNINIT); in between the
// core posts the requests of its large tools to the launcher's window.
#pragma once

#include "platform/commdlg.h"
#include "support/events.h"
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

// The requests, as the core fills them and the launcher reads them. The
// core allocates each; the launcher frees it after the tool ran when its
// flag says so.
// WM_USER+2: a configuration to run.
struct CONFIGREQUEST {
    LPVOID context;  // the file dialog's context, or null
    HWND owner;
    LPCSTR application;
    LPCSTR dialog;
    LPCSTR profile;
    WORD style;
    WORD flags;  // CONFIGREQUEST_FREE: the launcher frees the request
};
#define CONFIGREQUEST_FREE 0x0010
// WM_USER+4: the file finder.
struct FILEFINDREQUEST {
    HWND owner;
    LPVOID context;
    DWORD flags;  // REQUEST_FREE
};
// WM_USER+5: the file-list editor.
struct HISTREQUEST {
    WORD reserved;
    HWND owner;
    DWORD flags;  // REQUEST_FREE, HISTREQUEST_EDIT
    LPCSTR list;  // the request's own copy (HIST_SETLISTNAME), freed with it
};
#define HISTREQUEST_EDIT 0x0004L
// WM_USER+9: a rename, copy or move.
struct FILEFUNCREQUEST {
    HWND owner;
    WORD names;
    DWORD flags;  // REQUEST_FREE
    WORD operation;
};
#define REQUEST_FREE 0x0001L

// ---- Events of the system (the long-name library names 9 and 17:
// LFN_EVENT_CHANGED, LFN_EVENT_LOCKED)
#define VTL_EVENT_LISTCHANGED 0  // a named file list was written or deleted
#define VTL_EVENT_FILESCHANGED 1
#define VTL_EVENT_DIRSCHANGED 2
#define VTL_EVENT_MENU 5         // a popup menu starts (1) or ends (0)
#define VTL_EVENT_SELECTION 6    // the entry under the user's attention: its full name, or 0
#define VTL_EVENT_CONFIG 7       // the configuration changed
#define VTL_EVENT_OPENFILE 10    // open a file in a given dialog: an OPENFILEEVENT
#define VTL_EVENT_REPLACED 11    // a line replace rewrote a file
#define VTL_EVENT_ACTIVATE 12    // make the window in the low word active
#define VTL_EVENT_MOVED 16       // a dialog or its toolbar window moved or was sized

// The parameter of VTL_EVENT_OPENFILE, valid during the trigger only.
struct OPENFILEEVENT {
    LPVOID context;  // the dialog that is to open the file
    LPCSTR file;
    DWORD one;       // 1
};

// ---- The dialog context: one per attached file dialog
#pragma pack(push, 1)
// The value block of the application record "APP.<application>".
struct APPBLOCK {
    char profile[61];      // 204: current profile name
    BYTE spare;
    WORD sameSettings;     // 1043: one profile for every dialog of the application
    HANDLE profiles;       // 207: profile names
    HANDLE titles;         // 107: dialog titles seen
};
// The value block of the profile record "PROF.<profile record name>"; the
// comments give the key ids.
struct PROFILEBLOCK {
    char listName[61];        // 203: the dialog's file list (empty: the list name)
    char lastDirectory[VTL_PATH_FIELD];  // 128
    char lastPattern[VTL_PATH_FIELD];  // 132
    BYTE spare1;
    HANDLE fileTypes;         // 1237
    HANDLE ownFileTypes;      // 4054
    HANDLE permanents;        // 123
    HANDLE floaters;          // 100
    HANDLE foundFiles;        // 187
    WORD mostFiles;           // 1247
    WORD mostDirectories;     // 1248
    WORD typeItems;           // 106
    WORD driveItems;          // 109
    SHORT fileCaret;          // 144
    SHORT fileTop;            // 145
    SHORT dirCaret;           // 116
    SHORT dirTop;             // 117
    WORD menuSpacing;         // 129
    SHORT dialogX;            // 240
    SHORT dialogY;            // 241
    WORD fieldIds[5];         // 4047-4051: name field, files, directories, types, drives
    WORD filterIndex;         // 121 (0-based)
    WORD stored4022;          // 4022
    WORD insDel;              // 127
    WORD lastFileToTop;       // 101
    WORD cascadeByType;       // 104
    WORD smallMenuFont;       // 4001
    WORD restoreDirectory;    // 125
    WORD restorePattern;      // 147
    WORD restorePosition;     // 150
    WORD sizeCombos;          // 148
    WORD highlight;           // 143
    WORD upperCase;           // 228
    WORD smallDialogFont;     // 4002
    WORD floatingToolbar;     // 151
    WORD longNamesInFiles;    // 1241
    WORD longNamesInDirs;     // 1277
    WORD typesInFileList;     // 153
    WORD longNamesInField;    // 154
    WORD look3d;              // 4003
    WORD useConfiguredTypes;  // 1242
    WORD disabled;            // 8005
    WORD typesInCombo;        // 1244
    WORD fieldsConfigured;    // 4045
    WORD multiSelect;         // not stored: the dialog takes several files
    WORD showToolbar;         // 113
    WORD promptType;          // 155
    SHORT toolbarX;           // 114
    SHORT toolbarY;           // 115
    SHORT toolbarWidth;       // 118
    SHORT toolbarHeight;      // 119
    WORD stored4046;          // 4046
};
#pragma pack(pop)
static_assert(sizeof(APPBLOCK) == 68);
static_assert(sizeof(PROFILEBLOCK) == 688);

// The fields of a file dialog the core works with, in the order of keys
// 4047-4051.
enum DLGFIELDINDEX { DLGFIELD_NAME, DLGFIELD_FILES, DLGFIELD_DIRS, DLGFIELD_TYPES, DLGFIELD_DRIVES, DLGFIELD_COUNT };
struct DLGFIELD {
    WORD id;
    HWND window;
};

#define DLGCONTEXT_EVENTS 7

struct DLGCONTEXT {
    char menuItem[VTL_PATH_FIELD];  // the popup-menu item last highlighted
    char selection[VTL_PATH_FIELD];  // the entry last selected or highlighted (event 6)
    char application[65];      // upper-case module base name, "NOTFOUND"
    char listName[65];         // the application's title, the default file-list name
    char title[65];            // the dialog's title
    char typedLongName[VTL_PATH_FIELD];  // typed at the OK press being handled
    char currentDirectory[VTL_PATH_FIELD];
    WORD directoryDepth;
    WORD toolbarRoom;          // height added at the top for a docked toolbar
    WORD focusedList;
    HWND toolbarWindow;
    HWND applicationWindow;
    HWND dialog;
    HWND propertiesBar;
    HWND toolbar;
    DLGFIELD fields[DLGFIELD_COUNT];
    WORD active;
    WORD replaceDone;
    WORD replaceCount;
    WORD busy;
    WORD setUp;
    WORD passOn;
    WORD saveDialog;
    WORD active3d;
    WORD filterReplaced;
    WORD serviceDialog;
    WORD noStructure;
    HFONT dialogFont;
    LPVOID floaters;
    LPVOID permanents;
    HANDLE appSettings;
    HANDLE profileSettings;
    LPVOID fileList;
    APPBLOCK app;
    PROFILEBLOCK profile;
    LPCSTR filter;
    WNDPROC ownProc;
    WNDPROC ownFilesProc;
    WNDPROC ownDirsProc;
    OPENFILENAME* ofn;
    OPENFILENAME ofnCopy;
    LPEVENTREG events[DLGCONTEXT_EVENTS];
    // The lists: set when the common dialog adds items to a list or empties
    // it, cleared when the file list shows its long names; the widest
    // directory item drawn, for the directory list's horizontal extent.
    WORD filesChanged;
    WORD dirsChanged;
    WORD widestDirectory;
    // Kept for the core itself:
    WORD restorePending;  // lpstrInitialDir, lpstrFile, nMaxFile still point at the core's values
    WORD detaching;       // detach has begun
    HGLOBAL memory;       // the context's own block
    DLGCONTEXT* nextReleased;
    DLGCONTEXT* nextAttached;
};
using LPDLGCONTEXT = DLGCONTEXT*;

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
// Each ..._CREATE gives a zero-filled request (0 when out of memory);
// FILEFUNC_DESTROY frees the string list of the names with its request.
VTLAPI LPVOID WINAPI CONFIG_CREATE();
VTLAPI SHORT WINAPI CONFIG_EDITEX(LPVOID request);
VTLAPI void WINAPI CONFIG_DESTROY(LPVOID request);
VTLAPI LPVOID WINAPI FILEFIND_CREATE();
VTLAPI SHORT WINAPI FILEFIND_SHOWEX(LPVOID request);
VTLAPI void WINAPI FILEFIND_DESTROY(LPVOID request);
VTLAPI LPVOID WINAPI FILEFUNC_CREATE();
VTLAPI SHORT WINAPI FILEFUNC_SHOW(LPVOID request);
VTLAPI void WINAPI FILEFUNC_DESTROY(LPVOID request);
// A zero-filled HISTREQUEST; HIST_DESTROYSTRUCT frees it with its list
// name. HIST_UPDATEEX edits the named list when the request asks for it
// (HISTREQUEST_EDIT); the editor's result.
VTLAPI LPVOID WINAPI HIST_CREATESTRUCT();
VTLAPI void WINAPI HIST_DESTROYSTRUCT(LPVOID request);
VTLAPI SHORT WINAPI HIST_UPDATEEX(LPVOID request);
// Gives the request its own copy of the list name; 0 when none can be made.
VTLAPI BOOL WINAPI HIST_SETLISTNAME(LPVOID request, LPCSTR name);

// ---- Named file lists and profiles
// Registers a new list name (edit: named with the list editor); 0 when it
// cannot be registered, which the user is told (400 names at most).
VTLAPI BOOL WINAPI HIST_REGISTERLIST(HWND owner, LPCSTR name, WORD edit);
// Deletes a list after asking, naming the applications that use it; with
// ask also a list no one uses. 1 when deleted.
VTLAPI BOOL WINAPI HIST_DELETELIST(LPCSTR name, WORD ask);
// A new string list of the applications (their descriptions) whose
// profiles use the list; 0 when none does. The caller destroys it.
VTLAPI HANDLE WINAPI HIST_GETUSERS(LPCSTR name);
// Fills a combo or list box with the registered list names.
VTLAPI BOOL WINAPI HIST_FILLCONTROL(HWND window);
// Removes a profile of every dialog of an application, or everything an
// application has (profiles, its record and its entry). 1 when done.
VTLAPI BOOL WINAPI CONFIG_REMOVEPROFILE(LPCSTR application, LPCSTR profile);
VTLAPI BOOL WINAPI CONFIG_REMOVEAPPLICATION(LPCSTR application);
// The callbacks of the profile enumeration (application, dialog, profile,
// the caller's value; 0 stops): removing profile records (the value: the
// profile name to remove, 0 for all), and finding the users of a list.
VTLAPI BOOL WINAPI APPFNPROFILEPROC(LPCSTR application, LPCSTR dialog, LPCSTR profile, LPARAM filter);
VTLAPI BOOL WINAPI FNENUMPROFSPROC(LPCSTR application, LPCSTR dialog, LPCSTR profile, LPARAM query);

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

// ---- Attached file dialogs
// The hook procedure put into the application's OPENFILENAME: follows the
// directory, records the file at OK, assigns a typed long name, then
// passes the message to the application's own hook.
VTLAPI UINT CALLBACK FNOPENFILEHOOK(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The window procedure of every attached file dialog.
VTLAPI LRESULT CALLBACK FNWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Passes a message to the own procedure of the dialog being processed; 0
// when no dialog is.
VTLAPI LRESULT CALLBACK _GOCALLWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The events each attached dialog follows; 1.
VTLAPI WORD WINAPI EVENTS_PROC(WORD id, LPARAM user, LPARAM parameter);
// The procedure of the toolbar's window, of the file list and of the
// directory list of an attached dialog.
VTLAPI LRESULT CALLBACK FNMENUPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
VTLAPI LRESULT CALLBACK FNFILESPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
VTLAPI LRESULT CALLBACK FNDIRSPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- File types
// The request of the prompt for a file type: the caller fills the name,
// the filter, the default extension and the owner; the prompt sets chosen
// and the extension.
struct PROMPTTYPEREQUEST {
    LPCSTR name;              // the name as typed
    LPCSTR filter;            // the filter in use
    LPCSTR defaultExtension;  // the application's lpstrDefExt, may be null
    HWND owner;               // the dialog
    WORD chosen;              // 1: the user chose a type; 0: the name is used as shown
    char extension[261];      // the chosen extension
};
// The type cascade: a string list of labels "*." + extension in lower
// case, each with its submenu as data. TYPES_CREATE gives an empty one (0
// when none can be made); TYPES_DESTROY destroys it (nothing for 0).
VTLAPI HANDLE WINAPI TYPES_CREATE();
VTLAPI void WINAPI TYPES_DESTROY(HANDLE cascade);
// Appends the entries of files (a string list), grouped by extension into
// one submenu per extension, to menu: entry i gets id HIWORD(flags) + i
// (0x1000), LOWORD(flags) the item flags (0 or MF_OWNERDRAW; owner-drawn
// items carry their text pointer as data). Separator entries ("{{SEP}}",
// "{{SEP2}}") go into the submenu of the entry before them, and are left
// out before any entry. 1, or 0 for no cascade or no menu.
VTLAPI BOOL WINAPI TYPES_UPDATE(HANDLE cascade, HMENU menu, HANDLE files, DWORD flags);
// Dialog 2059 ("Select file types"): the pick list of common types; the
// result list (lParam, a string list) receives the chosen ones.
VTLAPI BOOL CALLBACK FNASKTYPESPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Dialog 6005 ("File Type"): the extensions of the request's filter and
// default extension to choose from (lParam, a PROMPTTYPEREQUEST).
VTLAPI BOOL CALLBACK FNPROMPTTYPEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- File functions
// The transfer dialog (2034) of rename, copy and move, and the hook of the
// directory browse dialog it opens.
VTLAPI BOOL CALLBACK FNTOFROMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VTLAPI UINT CALLBACK FNDIRBROWSEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The "Delete Items" confirmation (2058): ends with IDYES, IDNO or
// IDCANCEL.
VTLAPI BOOL CALLBACK FNASKDELPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Make Directory (2013), given the file dialog's context (or null): Make
// ends it with IDOK when the path was made, else IDCANCEL.
VTLAPI BOOL CALLBACK FPMKDIRPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// File Properties (2026) of the path given; Update sets the attributes and
// leaves the dialog open, Close ends it.
VTLAPI BOOL CALLBACK FNFILEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Viewers
// The viewer that shows a file, from the viewer table: 1 a plug-in
// library, 2 a program, 0 none; its path into path (size bytes).
VTLAPI WORD WINAPI VTL_FINDVIEWER(LPCSTR name, LPSTR path, WORD size);
// Shows the named file with its viewer, or offers to run it; 1.
VTLAPI BOOL WINAPI VTL_VIEWFILE(LPCSTR name);
