// USER: window classes, windows, messages, hooks, timers, focus and painting.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include "platform/win/messages.h"
#include "platform/win/types.h"

// ---- Class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_KEYCVTWINDOW 0x0004
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOKEYCVT 0x0100
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000

// ---- Window styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Both the WS_BORDER and the WS_DLGFRAME bit: 0x00800000 | 0x00400000 is 0x00C00000. A test for a
// caption must compare the masked value with WS_CAPTION, since a nonzero result also comes from a
// plain border.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// This bit and the next are the same as WS_GROUP and WS_TABSTOP. They mean boxes on a window with
// a caption and dialog grouping on a control, so the bit alone doesn't tell which is meant.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// Zero, like WS_OVERLAPPED, so no mask can find it: a window is overlapped when neither WS_POPUP
// nor WS_CHILD is set.
#define WS_TILED WS_OVERLAPPED
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
// Comes to 0x00CF0000.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD
#define WS_TILEDWINDOW WS_OVERLAPPEDWINDOW

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L

// Comes to 32768 - 65536 = -32768, the bit pattern 0x8000 read as a signed 16-bit int. With the
// wider int used here a bare 0x8000 would be +32768, an ordinary coordinate.
#define CW_USEDEFAULT (static_cast<int>(0x8000) - 0x10000)

// ---- Window words and longs
#define GWL_WNDPROC (-4)
// Negative offsets name the window's built-in values; offsets from 0 up address its extra bytes.
// The prefix picks the accessor: GWL_ goes with GetWindowLong and SetWindowLong, GWW_ with the
// Word functions.
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_HWNDTEXT (-10)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)

// Class offsets are a separate set from the window offsets above: -8 is GCL_MENUNAME here but
// GWW_HWNDPARENT there, so each must go to its own family of functions.
#define GCL_MENUNAME (-8)
#define GCW_HBRBACKGROUND (-10)
#define GCW_HCURSOR (-12)
#define GCW_HICON (-14)
#define GCW_HMODULE (-16)
#define GCW_CBWNDEXTRA (-18)
#define GCW_CBCLSEXTRA (-20)
#define GCL_WNDPROC (-24)
#define GCW_STYLE (-26)
#define GCW_ATOM (-32)

// ---- GetWindow
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// ---- ShowWindow
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// ---- SetWindowPos
#define SWP_NOSIZE 0x0001
// The SWP_NO bits switch parts of the call off, so flags of 0 moves, sizes, reorders and
// activates. SWP_NOSIZE | SWP_NOMOVE (0x0003) makes x, y, cx and cy ignored and leaves the change
// of order.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOREPOSITION SWP_NOOWNERZORDER

// Several of these share a value and take their meaning from the parameter they are passed in: 0
// is the desktop or the top of the order, 0xFFFF is topmost for SetWindowPos and all top-level
// windows for SendMessage. HWND is an unsigned 16-bit type, so a handle of 0xFFFF compares equal
// to 65535 and not to -1.
#define HWND_DESKTOP static_cast<HWND>(0)
#define HWND_TOP static_cast<HWND>(0)
#define HWND_BOTTOM static_cast<HWND>(1)
#define HWND_TOPMOST static_cast<HWND>(0xFFFF)
#define HWND_NOTOPMOST static_cast<HWND>(0xFFFE)
#define HWND_BROADCAST static_cast<HWND>(0xFFFF)

// ---- RedrawWindow
#define RDW_INVALIDATE 0x0001
// Most of these bits have an opposite that undoes them, such as RDW_INVALIDATE and RDW_VALIDATE or
// RDW_ERASE and RDW_NOERASE. Leaving a bit out is not the same as passing its opposite.
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// ---- PeekMessage
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// ---- Hooks
#define WH_MSGFILTER (-1)
// Hook kinds run from -1 to 10, so a table over them needs twelve slots and an index shifted by
// one: WH_MSGFILTER lands in slot 0 and WH_SHELL in slot 11.
#define WH_JOURNALRECORD 0
#define WH_JOURNALPLAYBACK 1
#define WH_KEYBOARD 2
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_SYSMSGFILTER 6
#define WH_MOUSE 7
#define WH_HARDWARE 8
#define WH_DEBUG 9
#define WH_SHELL 10

// Hook codes from 0 up are for the hook procedure to act on. On a negative code it should only
// pass the call on with CallNextHookEx.
#define HC_ACTION 0
#define HC_GETNEXT 1
#define HC_SKIP 2
#define HC_NOREMOVE 3
#define HC_NOREM HC_NOREMOVE
#define HC_SYSMODALON 4
#define HC_SYSMODALOFF 5

// The code decides what wParam and lParam hold. HCBT_CREATEWND, HCBT_ACTIVATE and
// HCBT_CLICKSKIPPED bring pointers to CBT_CREATEWND, CBTACTIVATESTRUCT and MOUSEHOOKSTRUCT, so
// lParam must not be read before the code is checked.
#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_QS 2
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5
#define HCBT_CLICKSKIPPED 6
#define HCBT_KEYSKIPPED 7
#define HCBT_SYSCOMMAND 8
#define HCBT_SETFOCUS 9

#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_MOVE 3
#define MSGF_SIZE 4
#define MSGF_SCROLLBAR 5
#define MSGF_NEXTWINDOW 6

// ---- System colours
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_DESKTOP 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

// ---- System metrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYKANJIWINDOW 18
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23
#define SM_RESERVED1 24
#define SM_RESERVED2 25
#define SM_RESERVED3 26
#define SM_RESERVED4 27
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40
#define SM_PENWINDOWS 41
#define SM_DBCSENABLED 42
// One more than the last index, so valid indices are 0 to 42 and an array of this size holds every
// metric.
#define SM_CMETRICS 43

// ---- Standard cursors and icons (integer resource ids of the system)
#define IDC_ARROW MAKEINTRESOURCE(32512)
// These are ids packed into pointers, not addresses of text: 32512 is 0x7F00, which leaves the
// bits above the low word zero, so IS_INTRESOURCE holds and nothing may read them as strings.
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
// Icon ids overlap the cursor ids: IDI_APPLICATION and IDC_ARROW are both 32512. Only the resource
// type being loaded tells them apart.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// ---- Structures
struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    // Bytes to reserve for the class as a whole; cbWndExtra reserves them anew for each window.
    // Slots holding LPARAM values need room for a pointer, which is wider than four bytes on a
    // 64-bit host.
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // Either a brush handle or a system colour index plus one. The one is added because
    // COLOR_SCROLLBAR is 0, which would look like no brush: COLOR_WINDOW is passed as 5 + 1 = 6.
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using LPWNDCLASS = WNDCLASS*;

// The fields are the parameters of CreateWindowEx in reverse order, so cy comes before cx and y
// before x. Filling the structure by position in the usual order would swap them without a compile
// error.
struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    // For a child window this carries the child's id and not a menu handle.
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    // Signed, while CreateWindow takes the style as a DWORD. WS_POPUP is the top bit and makes the
    // value negative, so test it with masks and not by comparing sizes.
    LONG style;
    LPCSTR lpszName;
    // May be an atom made with MAKEINTATOM, so check IS_INTRESOURCE before reading it as a string.
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct MSG {
    HWND hwnd;
    UINT message;
    // Only 16 bits wide: a larger value loses its high part on the way, so 0x12345 arrives as
    // 0x2345. Pointers must travel in lParam.
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// Holds the arguments of SetWindowPos in the same order. The flags decide which fields count: x
// and y mean nothing under SWP_NOMOVE, cx and cy nothing under SWP_NOSIZE.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;

struct NCCALCSIZE_PARAMS {
    // On entry to WM_NCCALCSIZE, the new window rectangle, the old window rectangle and the old
    // client rectangle. The window procedure replaces the first with the new client rectangle.
    RECT rgrc[3];
    WINDOWPOS* lppos;
};

struct PAINTSTRUCT {
    HDC hdc;
    // Nonzero when the background still has to be erased by the program.
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// The record a WH_CALLWNDPROC hook receives through lParam.
struct CWPSTRUCT {
    // The arguments of a window procedure in reverse order, lParam first, so the fields should be
    // set and read by name.
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

struct CBT_CREATEWND {
    CREATESTRUCT* lpcs;
    HWND hwndInsertAfter;
};

struct CBTACTIVATESTRUCT {
    BOOL fMouse;
    HWND hWndActive;
};

struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd;
    UINT wHitTestCode;
    DWORD dwExtraInfo;
};

// ---- Classes
ATOM WINAPI RegisterClass(const WNDCLASS* wc);
BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);
// In this and the other text getters size counts the terminating zero, so a buffer of 10 holds at
// most 9 characters.
int WINAPI GetClassName(HWND hwnd, LPSTR buffer, int size);
WORD WINAPI GetClassWord(HWND hwnd, int offset);
WORD WINAPI SetClassWord(HWND hwnd, int offset, WORD value);
// Returns LPARAM because GCL_WNDPROC and GCL_MENUNAME are pointers; storing the result in a LONG
// or DWORD would cut them on a 64-bit host.
LPARAM WINAPI GetClassLong(HWND hwnd, int offset);
LPARAM WINAPI SetClassLong(HWND hwnd, int offset, LPARAM value);

// ---- Windows
HWND WINAPI CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int cx, int cy, HWND parent,
                         HMENU menu, HINSTANCE instance, void* param);
HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int cx, int cy,
                           HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL WINAPI DestroyWindow(HWND hwnd);
BOOL WINAPI IsWindow(HWND hwnd);
HWND WINAPI GetParent(HWND hwnd);
HWND WINAPI SetParent(HWND child, HWND newParent);
HWND WINAPI GetWindow(HWND hwnd, UINT cmd);
HWND WINAPI GetTopWindow(HWND hwnd);
HWND WINAPI GetNextWindow(HWND hwnd, UINT cmd);
HWND WINAPI GetDesktopWindow();
BOOL WINAPI IsChild(HWND parent, HWND hwnd);
// Enumeration goes on while proc returns nonzero and stops at the first FALSE.
BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lParam);
BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
BOOL WINAPI EnumTaskWindows(HTASK task, WNDENUMPROC proc, LPARAM lParam);
HWND WINAPI FindWindow(LPCSTR className, LPCSTR title);
HTASK WINAPI GetWindowTask(HWND hwnd);

LPARAM WINAPI GetWindowLong(HWND hwnd, int offset);
// Returns the value it replaced. A program that subclasses a window keeps the old GWL_WNDPROC and
// hands messages on to it through CallWindowProc.
LPARAM WINAPI SetWindowLong(HWND hwnd, int offset, LPARAM value);
WORD WINAPI GetWindowWord(HWND hwnd, int offset);
WORD WINAPI SetWindowWord(HWND hwnd, int offset, WORD value);
LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

int WINAPI GetWindowText(HWND hwnd, LPSTR buffer, int size);
BOOL WINAPI SetWindowText(HWND hwnd, LPCSTR text);
int WINAPI GetWindowTextLength(HWND hwnd);

// ---- Geometry
BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint);
void WINAPI GetWindowRect(HWND hwnd, LPRECT rect);
void WINAPI GetClientRect(HWND hwnd, LPRECT rect);
void WINAPI ClientToScreen(HWND hwnd, LPPOINT pt);
void WINAPI ScreenToClient(HWND hwnd, LPPOINT pt);
// Count is in points, not coordinates. A RECT is laid out as two POINTs, so a rectangle can be
// converted in place with a count of 2.
void WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
HWND WINAPI WindowFromPoint(POINT pt);
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT pt);
void WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
void WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL WINAPI BringWindowToTop(HWND hwnd);
// Lines the icons of the desktop up along the bottom of the screen; the
// height of a row of icons, or 0 when there is none.
UINT WINAPI ArrangeIconicWindows(HWND parent);

// ---- State
BOOL WINAPI ShowWindow(HWND hwnd, int cmd);
BOOL WINAPI IsWindowVisible(HWND hwnd);
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable);
BOOL WINAPI IsWindowEnabled(HWND hwnd);
BOOL WINAPI IsIconic(HWND hwnd);
BOOL WINAPI IsZoomed(HWND hwnd);
BOOL WINAPI OpenIcon(HWND hwnd);
BOOL WINAPI CloseWindow(HWND hwnd);

// ---- Messages
LRESULT WINAPI SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Returns without waiting for the message to be handled, so whatever lParam points to must outlive
// the call; the caller's local variables don't.
BOOL WINAPI PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostAppMessage(HTASK task, UINT msg, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int exitCode);
// Returns 0 for WM_QUIT, which ends the usual message loop. Passing 0 for both first and last
// means no filter.
BOOL WINAPI GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);
BOOL WINAPI PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags);
BOOL WINAPI WaitMessage();
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessage(const MSG* msg);
BOOL WINAPI InSendMessage();
void WINAPI ReplyMessage(LRESULT result);
// Packs x in the low word and y in the high word, both signed. MAKEPOINT restores the signs:
// 0xFFF00010 becomes x 16, y -16.
DWORD WINAPI GetMessagePos();
LONG WINAPI GetMessageTime();
DWORD WINAPI GetQueueStatus(UINT flags);
BOOL WINAPI GetInputState();
BOOL WINAPI SetMessageQueue(int size);
UINT WINAPI RegisterWindowMessage(LPCSTR name);

// ---- Hooks
HHOOK WINAPI SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE instance, HTASK task);
// HHOOK is a DWORD, unlike the 16-bit handles, so keeping one in a HANDLE or WORD would cut it.
BOOL WINAPI UnhookWindowsHookEx(HHOOK hook);
LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
BOOL WINAPI CallMsgFilter(LPMSG msg, int code);

// ---- Timers
UINT WINAPI SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
BOOL WINAPI KillTimer(HWND hwnd, UINT id);
// Milliseconds in 32 bits, which wrap after about 49.7 days. Subtract unsigned values instead of
// comparing them: from 0xFFFFFFF0 to 0x00000010 gives 32.
DWORD WINAPI GetTickCount();
DWORD WINAPI GetCurrentTime();
UINT WINAPI GetDoubleClickTime();
void WINAPI SetDoubleClickTime(UINT ms);

// ---- Painting
void WINAPI InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
void WINAPI InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
void WINAPI ValidateRect(HWND hwnd, LPCRECT rect);
void WINAPI ValidateRgn(HWND hwnd, HRGN rgn);
void WINAPI UpdateWindow(HWND hwnd);
BOOL WINAPI RedrawWindow(HWND hwnd, LPCRECT rect, HRGN rgn, UINT flags);
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Copies the update region into rgn; returns its kind (NULLREGION, ...).
int WINAPI GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase);
// Each call must be paired with EndPaint on the same structure, and belongs in the handling of
// WM_PAINT. A DC from GetDC or GetWindowDC is given back with ReleaseDC instead.
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC WINAPI GetDC(HWND hwnd);
HDC WINAPI GetWindowDC(HWND hwnd);
int WINAPI ReleaseDC(HWND hwnd, HDC hdc);
BOOL WINAPI LockWindowUpdate(HWND hwnd);

// ---- Focus, activation and capture
HWND WINAPI SetFocus(HWND hwnd);
HWND WINAPI GetFocus();
HWND WINAPI SetActiveWindow(HWND hwnd);
HWND WINAPI GetActiveWindow();
HWND WINAPI SetCapture(HWND hwnd);
void WINAPI ReleaseCapture();
HWND WINAPI GetCapture();
HWND WINAPI GetLastActivePopup(HWND hwnd);

// ---- The session
#define EW_RESTARTWINDOWS 0x42
#define EW_REBOOTSYSTEM 0x43
// Asks every task whether the session may end and ends it when all agree:
// every task is ended and the machine stops, and the host sees the code.
// Returns FALSE when a task refused.
BOOL WINAPI ExitWindows(DWORD reserved, UINT returnCode);

// ---- Metrics and colours
int WINAPI GetSystemMetrics(int index);
COLORREF WINAPI GetSysColor(int index);
// The arrays run in parallel: colors[i] is the new value for the system colour indices[i], and
// both need count entries.
void WINAPI SetSysColors(int count, const int* indices, const COLORREF* colors);

// ---- Rectangles
void WINAPI SetRect(LPRECT r, int left, int top, int right, int bottom);
void WINAPI SetRectEmpty(LPRECT r);
BOOL WINAPI CopyRect(LPRECT dst, LPCRECT src);
BOOL WINAPI IsRectEmpty(LPCRECT r);
// The left and top edges belong to the rectangle, the right and bottom edges don't: 0, 0, 10, 10
// contains the point 9, 9 but not 10, 10.
BOOL WINAPI PtInRect(LPCRECT r, POINT pt);
void WINAPI OffsetRect(LPRECT r, int dx, int dy);
// Moves each edge outward, so the size changes by twice the amount: left 10 and right 20 with dx 3
// become 7 and 23, a width of 16. Negative amounts shrink the rectangle.
void WINAPI InflateRect(LPRECT r, int dx, int dy);
BOOL WINAPI IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL WINAPI UnionRect(LPRECT dst, LPCRECT a, LPCRECT b);
// The result must be a rectangle, so b is cut off only where it spans a completely in one
// direction; otherwise dst is a unchanged.
BOOL WINAPI SubtractRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL WINAPI EqualRect(LPCRECT a, LPCRECT b);

#pragma GCC visibility pop
