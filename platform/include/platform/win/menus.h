// Menu flags: menu templates, AppendMenu, InsertMenu, ModifyMenu,
// CheckMenuItem, EnableMenuItem, GetMenuState and WM_MENUSELECT.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000

#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400

#define MF_SEPARATOR 0x0800

#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002

#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_USECHECKBITMAPS 0x0200

#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100

#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040

#define MF_UNHILITE 0x0000
#define MF_HILITE 0x0080

#define MF_SYSMENU 0x2000
#define MF_HELP 0x4000
#define MF_MOUSESELECT 0x8000

// Marks the last item of each level of a menu template.
#define MF_END 0x0080

// ==== Menu and accelerator functions (USER) ==============================
// Declared here by the menu code; the flags above belong to the resource
// tools.

#include "platform/win/user.h"

// ---- TrackPopupMenu flags
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008

// The LOWORD of WM_MENUSELECT's lParam when the menu closes (its HIWORD is 0).
#define MENUSELECT_CLOSED 0xFFFF

HMENU WINAPI CreateMenu();
HMENU WINAPI CreatePopupMenu();
HMENU WINAPI LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU WINAPI LoadMenuIndirect(const void* menuTemplate);
BOOL WINAPI DestroyMenu(HMENU menu);
BOOL WINAPI IsMenu(HMENU menu);

BOOL WINAPI AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR item);
BOOL WINAPI InsertMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, LPCSTR item);
BOOL WINAPI ModifyMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, LPCSTR item);
BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL WINAPI ChangeMenu(HMENU menu, UINT command, LPCSTR item, UINT idOrPopup, UINT flags);

BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT flags);
BOOL WINAPI CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL WINAPI HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags);
int WINAPI GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
UINT WINAPI GetMenuItemID(HMENU menu, int position);
int WINAPI GetMenuItemCount(HMENU menu);
HMENU WINAPI GetSubMenu(HMENU menu, int position);
UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags);
DWORD WINAPI GetMenuCheckMarkDimensions();

HMENU WINAPI GetMenu(HWND hwnd);
BOOL WINAPI SetMenu(HWND hwnd, HMENU menu);
void WINAPI DrawMenuBar(HWND hwnd);
HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert);

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT reserved2);

// ---- Accelerators
using HACCEL = WORD;
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

// One entry of an accelerator table (the RT_ACCELERATOR resource layout).
struct ACCEL {
    BYTE fVirt;  // FVIRTKEY, FSHIFT, FCONTROL, FALT; 0x80 marks the last entry
    WORD key;
    WORD cmd;
};

HACCEL WINAPI LoadAccelerators(HINSTANCE instance, LPCSTR name);
int WINAPI TranslateAccelerator(HWND hwnd, HACCEL accel, LPMSG msg);

#pragma GCC visibility pop
