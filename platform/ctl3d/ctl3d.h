// CTL3D.DLL: the exports programs fetch by name, the control kinds of
// Ctl3dSubclassDlg, and the library's own record of its calls.
#pragma once

#include "platform/win.h"

// Control kinds for Ctl3dSubclassDlg and Ctl3dSubclassDlgEx.
#define CTL3D_BUTTONS 0x0001
#define CTL3D_LISTBOXES 0x0002
#define CTL3D_EDITS 0x0004
#define CTL3D_COMBOS 0x0008
#define CTL3D_STATICTEXTS 0x0010
#define CTL3D_STATICFRAMES 0x0020
#define CTL3D_ALL 0xFFFF
// Ctl3dSubclassDlgEx: leave the dialog window itself alone.
#define CTL3D_NODLGWINDOW 0x00010000L

using CTL3DREGISTERPROC = BOOL(WINAPI*)(HINSTANCE);
using CTL3DSUBCLASSDLGPROC = BOOL(WINAPI*)(HWND, WORD);
using CTL3DSUBCLASSDLGEXPROC = BOOL(WINAPI*)(HWND, DWORD);
using CTL3DSUBCLASSCTLPROC = BOOL(WINAPI*)(HWND);
using CTL3DCTLCOLOREXPROC = HBRUSH(WINAPI*)(UINT, WPARAM, LPARAM);

// The call record, for tests: the number of calls since the library was
// loaded, one call as text ("Ctl3dRegister 0x0410"), the registrations an
// instance holds, and whether a window is subclassed.
using VTLCTL3DLOGCOUNTPROC = int(WINAPI*)();
using VTLCTL3DLOGENTRYPROC = int(WINAPI*)(int index, LPSTR buffer, int size);
using VTLCTL3DREGISTRATIONSPROC = int(WINAPI*)(HINSTANCE);
using VTLCTL3DISSUBCLASSEDPROC = BOOL(WINAPI*)(HWND);
