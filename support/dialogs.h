// Dialog and window helpers of the support library: dialogs with the
// three-dimensional look of CTL3D.DLL and the binding to that library, the
// default dialog procedure, a one-line text prompt, control tables and
// edit tracking, window kinds, the control list, dialog fonts, the
// library's own property table, the hourglass, help, window utilities,
// list-box and combo-box operations, drawing, system tests and the mask
// window.
//
// Every table here is library-wide: shared by all tasks that call the
// library.
#pragma once

#include "support/vtlapi.h"

// ---- Window kinds, as GETWINDOWTYPE tells them by class name
#define WINDOWTYPE_EDIT 0
#define WINDOWTYPE_BUTTON 1
#define WINDOWTYPE_COMBOBOX 2
#define WINDOWTYPE_LISTBOX 3
#define WINDOWTYPE_STATIC 4
#define WINDOWTYPE_OTHER 5
#define WINDOWTYPE_SCROLLBAR 6
#define WINDOWTYPE_MDICLIENT 7
#define WINDOWTYPE_DIALOG 8
#define WINDOWTYPE_LISTVIEW 9
#define WINDOWTYPE_TOOLBAR 10

// SETSTATICFONT: every direct child.
#define SETSTATICFONT_ALL (-2)
// CTL3DSUBCLASSDLGEX: every kind of control.
#define CTL3D_ALLCONTROLS 0x0000FFFFL

// The prompt dialog of GETSTRING and its controls.
#define IDD_GETSTRING 15002
#define IDC_GETSTRING_PROMPT 20013
#define IDC_GETSTRING_TEXT 20014

#pragma pack(push, 1)
// One control of CONTROLS_GET's list (18 bytes, byte-packed).
struct CONTROLREC {
    WORD hwnd;
    SHORT left;  // window rectangle, screen coordinates
    SHORT top;
    SHORT right;
    SHORT bottom;
    WORD id;
    DWORD style;
    WORD kind;  // WINDOWTYPE_...
};
#pragma pack(pop)
static_assert(sizeof(CONTROLREC) == 18);
using LPCONTROLREC = CONTROLREC*;

// An entry of a DLGLINK_SET table: a control id and the byte offset in the
// caller's block that receives the control's handle. An id of
// DLGLINK_END (0xFFFF) ends the table.
struct DLGLINK {
    WORD id;
    WORD offset;
};
#define DLGLINK_END 0xFFFF

// ---- Dialogs with the 3-D look
// Modal and modeless dialogs whose messages pass FNDLG3DPROC before proc:
// at WM_INITDIALOG every direct child gets the stock ANSI_VAR_FONT and the
// dialog is subclassed by CTL3D.DLL; WM_CTLCOLOR is answered by
// CTL3DCTLCOLOREX. The modal calls return the end code, -1 when the dialog
// cannot be made; the modeless ones the window or 0.
VTLAPI int WINAPI DIALOGBOX3D(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
VTLAPI int WINAPI DIALOGBOXPARAM3D(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM init);
VTLAPI HWND WINAPI CREATEDIALOG3D(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
VTLAPI HWND WINAPI CREATEDIALOGPARAM3D(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                                       LPARAM init);
VTLAPI BOOL WINAPI FNDLG3DPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// A caller value kept per window in the library's dialog table (64
// windows); 0 when the window has none. SET returns the value replaced (0
// also when the table is full and nothing is stored); FREE frees an entry
// made by SET alone (1), never a 3-D dialog's own.
VTLAPI LPARAM WINAPI DIALOGGETPARAM3D(HWND window);
VTLAPI LPARAM WINAPI DIALOGSETPARAM3D(HWND window, LPARAM value);
VTLAPI BOOL WINAPI DIALOGFREEPARAM3D(HWND window);

// ---- Tabbed and wizard dialogs
// One modal frame (dialog 15000 of the module) holding the controls of
// every page, with a row of tabs or, in wizard mode, Back, Next and Finish.
// The caller's procedure serves the frame and all pages as one dialog and
// hears the four registered messages "TabDlgValidate" (wParam the current
// tab's id; non-zero refuses leaving the page), "TabDlgSelChange",
// "TabDlgShowHelp" (wParam the current tab's id) and "TabDlgApply" (for
// the caller's own use).
#define IDD_TABDLG 15000
#define IDC_TABDLG_BACK 20000
#define IDC_TABDLG_NEXT 20001
#define IDC_TABDLG_FINISH 20002
#define IDC_TABDLG_HELP 20003
#define IDC_TABDLG_LINE 20004
// TABDLG_CREATE flags.
#define TABDLG_WIZARD 0x0001
// TABDLG_ADDTAB flags: the page's controls show on every page, without a tab.
#define TABDLG_COMMONPART 0x0001
// TABDLG_MSGTOCMND results.
#define TABDLG_CMD_VALIDATE 1
#define TABDLG_CMD_SELCHANGE 2
#define TABDLG_CMD_SHOWHELP 3
#define TABDLG_CMD_APPLY 4
// WIZDLG_ENABLE and WIZDLG_DISABLE buttons.
#define WIZDLG_CANCEL 0x0001
#define WIZDLG_NEXT 0x0002
#define WIZDLG_BACK 0x0004
#define WIZDLG_FINISH 0x0008

struct TABDLG;
using LPTABDLG = TABDLG*;

// A new dialog object in the shared pool, or null; the first registers the
// four messages.
VTLAPI LPTABDLG WINAPI TABDLG_CREATE(LPCSTR caption, DLGPROC proc, WORD flags, LPARAM init);
// Appends a page from a dialog template of instance; 1, or 0 when memory
// is short.
VTLAPI BOOL WINAPI TABDLG_ADDTAB(LPTABDLG dialog, HINSTANCE instance, LPCSTR templateName, WORD id, WORD flags,
                                 LPCSTR title);
// Runs the dialog, the owner disabled meanwhile; the result given to
// TABDLG_ENDDIALOG, 0 when the dialog was ended otherwise (a WM_QUIT, which
// is posted again, or the frame destroyed with its owner).
VTLAPI int WINAPI TABDLG_DOMODAL(LPTABDLG dialog, HWND owner);
VTLAPI int WINAPI TABDLG_ENDDIALOG(HWND frame, int result);
// Frees the pages, the records, the titles, the caption and the object.
VTLAPI void WINAPI TABDLG_DESTROY(LPTABDLG dialog);
// The current tab's id, -1 when there is none.
VTLAPI int WINAPI TABDLG_GETCURTAB(HWND frame);
// Makes a tab current without asking the page; 0 when no tab has the id.
VTLAPI BOOL WINAPI TABDLG_SETCURTAB(HWND frame, WORD id);
// Enables or disables a tab (and its button); 0 when no tab has the id.
VTLAPI BOOL WINAPI TABDLG_ENABLETAB(HWND frame, WORD id, BOOL enable);
VTLAPI WORD WINAPI TABDLG_GETMODIFIEDFLAG(HWND frame);
VTLAPI void WINAPI TABDLG_SETMODIFIEDFLAG(HWND frame, WORD modified);
VTLAPI HWND WINAPI TABDLG_GETHELPBUTTON(HWND frame);
// TABDLG_CMD_... for the four registered messages, else 0.
VTLAPI WORD WINAPI TABDLG_MSGTOCMND(UINT msg);
VTLAPI BOOL WINAPI TABDLG_ISSELCHANGEMSG(UINT msg);
VTLAPI void WINAPI WIZDLG_ENABLE(HWND frame, WORD buttons);
VTLAPI void WINAPI WIZDLG_DISABLE(HWND frame, WORD buttons);
VTLAPI BOOL WINAPI FNTABDLGPROC(HWND frame, UINT msg, WPARAM wParam, LPARAM lParam);
VTLAPI BOOL WINAPI FNTABPROC(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- The binding to CTL3D.DLL
// CTL3DREGISTER loads the library on the first of nested calls (quietly
// doing without it when it is missing or lacks an entry point) and passes
// every call on; CTL3DUNREGISTER frees it on the last. While it is not
// loaded the wrappers return 1 and CTL3DCTLCOLOREX colours dialogs,
// buttons and statics light grey itself.
VTLAPI void WINAPI CTL3DSETLIBNAME(LPCSTR fileName);
VTLAPI BOOL WINAPI CTL3DREGISTER(HINSTANCE instance);
VTLAPI BOOL WINAPI CTL3DUNREGISTER(HINSTANCE instance);
VTLAPI BOOL WINAPI CTL3DSUBCLASSCTL(HWND control);
VTLAPI BOOL WINAPI CTL3DAUTOSUBCLASS(HINSTANCE instance);
VTLAPI BOOL WINAPI CTL3DSUBCLASSDLG(HWND dialog, WORD flags);
VTLAPI BOOL WINAPI CTL3DSUBCLASSDLGEX(HWND dialog, DWORD flags);
VTLAPI HBRUSH WINAPI CTL3DCTLCOLOREX(UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Default dialogs
// 3-D dialogs whose procedure is FNDLGDEFAULTPROC when proc is 0: centred
// on the screen, ended by any push button with its id.
VTLAPI int WINAPI DIALOGBOXDEFAULT(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
VTLAPI int WINAPI DIALOGBOXPARAMDEFAULT(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                                        LPARAM init);
VTLAPI BOOL WINAPI FNDLGDEFAULTPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Prompt
// Asks for one line of text, with the title and the prompt taken from
// instance's string table. text holds the initial text and receives the
// answer, despaced; it must hold maxLength characters and the terminator.
// 1 after OK, 0 after Cancel (text unchanged), -1 when the dialog cannot
// be made.
VTLAPI int WINAPI GETSTRING(HWND parent, HINSTANCE instance, UINT titleId, UINT promptId, LPSTR text,
                            WORD maxLength);
VTLAPI BOOL WINAPI FNGETSTRPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Controls and dialogs
// Stores the handle of the dialog's control of each table entry (0 when
// absent) as a 16-bit word at the entry's offset in block; 1.
VTLAPI BOOL WINAPI DLGLINK_SET(HWND dialog, const DLGLINK* table, LPVOID block);
// Sets *changed to 1 for the WM_COMMAND notifications that mean an edit:
// EN_CHANGE of an edit, BN_CLICKED of a check box or radio button (any
// button but push, user and owner-drawn buttons), selection change of a
// list or combo box. Never clears it; returns its value (0 for a null
// pointer).
VTLAPI WORD WINAPI WATCHDIALOGCHANGE(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LPWORD changed);
VTLAPI WORD WINAPI WATCHDIALOGCHANGECMND(HWND control, WORD notification, LPWORD changed);
// The kind of a window by its class name (ignoring case); 0 for window 0.
// style, when given, receives the window style.
VTLAPI WORD WINAPI GETWINDOWTYPE(HWND window, LPDWORD style);
// Every descendant of the dialog, a control's children before it, in a
// pool array that CONTROLS_DESTROY frees; 0 (count 0) when it has none.
VTLAPI LPCONTROLREC WINAPI CONTROLS_GET(HWND dialog, WORD unused, LPWORD count);
VTLAPI void WINAPI CONTROLS_DESTROY(LPCONTROLREC controls);
// Gives the dialog's controls with id -1, group boxes excepted, the stock
// ANSI_VAR_FONT.
VTLAPI void WINAPI DLG_PREPFONT(HWND dialog);
// Gives font to the controls of the ids, up to count ids or an id 0.
VTLAPI void WINAPI SETCONTROLFONTS(HWND dialog, HFONT font, const WORD* ids, int count);
// Gives font to the direct children with the id (SETSTATICFONT_ALL: all).
VTLAPI void WINAPI SETSTATICFONT(HWND parent, int id, HFONT font);

// ---- Property table
// Values by window and name (names compared ignoring case) in a table of
// 256 entries shared by all tasks; not the system's window properties.
// PROP_SET returns 1, or 0 for a null name or when the table is full even
// after the entries of windows that no longer exist were dropped.
VTLAPI BOOL WINAPI PROP_SET(HWND window, LPCSTR name, LPARAM value);
VTLAPI LPARAM WINAPI PROP_GET(HWND window, LPCSTR name);
VTLAPI BOOL WINAPI PROP_REMOVE(HWND window, LPCSTR name);
// Removes every entry of one window (for a window being destroyed); the
// number removed.
VTLAPI int WINAPI PROP_REMOVEALL(HWND window);
// The number of entries whose window exists; the others are removed.
VTLAPI int WINAPI PROP_GETPROPCOUNT();

// ---- Window utilities
// A copy of a window (class, text, id, size and place), made a child of
// parent; style 0 and instance 0 take the window's own.
VTLAPI HWND WINAPI WIN_DUP(HWND window, DWORD style, HINSTANCE instance, HWND parent);
// The instance of a window; top receives its top-level window, moduleName
// the file name of the instance's module without its directory.
VTLAPI HINSTANCE WINAPI WIN_GETAPPINST(HWND window, HWND* top, LPSTR moduleName);
// Cuts a window title to the application's name in place ("Notepad -
// README.TXT" becomes "Notepad"); the new length, or 0 when only the first
// character would remain (the title is then left as it was).
VTLAPI int WINAPI WIN_SHAVEAPPTITLE(LPSTR title);
// Sizes the window so that its client area ends 8 pixels below the target
// control, enabling the controls it reveals or disabling those it hides;
// 1.
VTLAPI BOOL WINAPI WIN_SIZETO(HWND window, HWND target);
// Centres the window over another (0: the screen), kept on the screen.
VTLAPI BOOL WINAPI CENTERWINDOW(HWND window, HWND over);
// Converts a point in place between pixels and dialog units of the system
// font.
VTLAPI void WINAPI DPTODU(HWND unused, LPPOINT point);
VTLAPI void WINAPI DUTODP(LPPOINT point);

// ---- List boxes, combo boxes, cursor, help, system
// Sets a list box's horizontal extent to its widest item plus 10.
VTLAPI void WINAPI LB_SETHORIZONTALSIZE(HWND listBox);
// Adds a text and selects it; its index, or -1.
VTLAPI int WINAPI COMBOBOX_ADDSTRINGANDPOS(HWND comboBox, LPCSTR text);
// Deletes the first item that begins with text and selects the item now
// at its place (or the one before); that index, or -1 when none was found.
VTLAPI int WINAPI COMBOBOX_DELETESTRINGANDPOS(HWND comboBox, LPCSTR text);
// The hourglass, nested.
VTLAPI void WINAPI WAIT_BEGIN();
VTLAPI void WINAPI WAIT_END();
// Help on a context (0: the index); 1.
VTLAPI BOOL WINAPI HELP_SHOW(HWND owner, LPCSTR helpFile, DWORD context);
VTLAPI BOOL WINAPI HELP_INHELP();
// Whether a version (0: the running one) is 3.95 or later.
VTLAPI BOOL WINAPI ISWIN95(DWORD version);
// Non-zero when the drive (0 = A:) is a CD-ROM drive.
VTLAPI WORD WINAPI ISCDROMDRIVE(WORD drive);
// "WM_REGISTERED" for registered message numbers, else 0.
VTLAPI LPCSTR WINAPI WINMSG_GETMSGSTR(UINT msg);

// ---- Drawing
// Covers a rectangle (right and bottom included) with a checkerboard of
// the highlight colour over what is there; 0 when a drawing object cannot
// be made.
VTLAPI BOOL WINAPI SHADERECT(HDC dc, LPCRECT rect);
// Draws a bitmap's area, its key-coloured pixels in the destination's
// background colour.
VTLAPI void WINAPI TRANSPARENTBLT(HDC dc, int x, int y, HBITMAP bitmap, int srcX, int srcY, int width, int height,
                                  COLORREF key);
// Copies the source's pixels that are not of the destination's background
// colour; 0 when a drawing object cannot be made.
VTLAPI BOOL WINAPI TRANSBLT(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY);

// ---- Mask window
// A disabled window without paint over a window (0: the screen), which
// takes the mouse there; at most one at a time.
VTLAPI void WINAPI MASK_CREATE(HWND window);
VTLAPI void WINAPI MASK_DESTROY();
VTLAPI LRESULT WINAPI FNMASKWNDPROC(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
