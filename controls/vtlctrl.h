// The control library VTLCTRL: custom window classes used by the core,
// Transdial and setup. The toolbar ("VTLToolBarClass"), the mini windows
// with their thin caption ("VTLMiniWindowClass") and the tracking loop that
// moves and sizes them, and the yellow tooltip popup ("VTL_HelpPopupClass").
#pragma once

#include "support/vtlapi.h"

// ---- Start and end (use-counted: the first create registers the classes,
// the last destroy unregisters them). With local = 0 the classes are
// global, so that their windows can live inside any program's dialogs.
VTLAPI BOOL WINAPI VTLCTRL_CREATE(BOOL local);
VTLAPI BOOL WINAPI VTLCTRL_DESTROY();

// ==== Bitmap display =======================================================

// Requests to a "VTLBitmapDisplay" window. SETBITMAP: wParam a bitmap the
// control then owns (0: none), lParam non-zero to repaint. LOADBITMAP:
// wParam the instance, lParam the bitmap's id (0xFFFF: none).
#define BMPDISP_SETBITMAP (WM_USER + 0)
#define BMPDISP_LOADBITMAP (WM_USER + 1)

VTLAPI BOOL WINAPI BMPDISP_REGISTER(HINSTANCE instance, BOOL local);
VTLAPI BOOL WINAPI BMPDISP_UNREGISTER();
VTLAPI LRESULT WINAPI FNBMPDISPPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ==== Toolbar ==============================================================

// One entry of the button table handed to TOOLBAR_CREATE. The table ends at
// the first entry whose tip is null.
struct TOOLBARBUTTON {
    WORD id;
    WORD flags;   // TBF_SEPARATOR, TBF_DROPDOWN or 0 for a button
    LPCSTR tip;   // "" for a button without a fixed tip
};
#define TBF_SEPARATOR 0x8000
// The narrow arrow that belongs to the entry before it.
#define TBF_DROPDOWN 0x4000

// Low-word style bits of a toolbar window.
#define TBS_NOMARGINS 0x0001
#define TBS_SINGLEROW 0x0002

// Codes in the high word of lParam of the WM_COMMAND a toolbar gives its
// parent (wParam the button's id, low word the toolbar).
#define TBN_CLICKED 0     // released on the pressed button (posted)
#define TBN_PRESSED 1     // the left button went down on a button (posted)
#define TBN_RELEASED 2    // released after tracking, wherever (posted, before TBN_CLICKED)
#define TBN_TIPWANTED 3   // the tip is about to show; TOOLBAR_SETTOOLTIP may change it (sent)

VTLAPI BOOL WINAPI TOOLBAR_REGISTER(HINSTANCE instance, BOOL local);
VTLAPI BOOL WINAPI TOOLBAR_UNREGISTER();
VTLAPI HWND WINAPI TOOLBAR_CREATE(DWORD style, HINSTANCE instance, HWND parent, WORD id, int x, int y, int cx,
                                  int cy, LPCSTR bitmapName, const TOOLBARBUTTON* table);
// Lays out for the wrap width without moving the buttons; (0, 0, needed
// width, needed height) into rc. Returns the needed width, 0 without a
// toolbar.
VTLAPI int WINAPI TOOLBAR_CALCRECT(HWND hwnd, LPRECT rc, int maxWidth);
VTLAPI BOOL WINAPI TOOLBAR_GETRECT(HWND hwnd, LPRECT rc);
VTLAPI void WINAPI TOOLBAR_SETBUTTONSIZE(HWND hwnd, int cx, int cy);
VTLAPI void WINAPI TOOLBAR_SETBITMAPSIZE(HWND hwnd, int cx, int cy);
VTLAPI void WINAPI TOOLBAR_SETLARGEBUTTONS(HWND hwnd, BOOL large);

VTLAPI void WINAPI TOOLBAR_ENABLE(HWND hwnd, WORD id, BOOL enable);
VTLAPI void WINAPI TOOLBAR_ENABLEITEMS(HWND hwnd, const WORD* ids, int count, BOOL enable);
VTLAPI BOOL WINAPI TOOLBAR_ISENABLED(HWND hwnd, WORD id);
VTLAPI void WINAPI TOOLBAR_SHOW(HWND hwnd, WORD id, BOOL show);
VTLAPI LONG WINAPI TOOLBAR_SETBUTTONDROPDOWN(HWND hwnd, WORD id, BOOL dropdown);
VTLAPI void WINAPI TOOLBAR_PRESSBUTTON(HWND hwnd, WORD id, BOOL pressed);
VTLAPI int WINAPI TOOLBAR_GETBITMAP(HWND hwnd, WORD id);
VTLAPI BOOL WINAPI TOOLBAR_SETBITMAP(HWND hwnd, WORD id, int image);
VTLAPI BOOL WINAPI TOOLBAR_SETTOOLTIP(HWND hwnd, WORD id, LPCSTR text);
VTLAPI BOOL WINAPI TOOLBAR_RECTFROMID(HWND hwnd, WORD id, LPRECT rc);
// The id of the button under a client point, 0xFFFF for none.
VTLAPI WORD WINAPI TOOLBAR_CMNDFROMPT(HWND hwnd, const POINT* pt);
VTLAPI void WINAPI TOOLBAR_ENABLETOOLTIPS(HWND hwnd, BOOL enable);
VTLAPI void WINAPI TOOLBAR_SETACTIVE(HWND hwnd, BOOL active);

VTLAPI LRESULT WINAPI FNTBPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
VTLAPI LRESULT WINAPI FNHELPWINPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ==== Mini windows and tracking ============================================

// Mini flags of MINIWIN_CREATE.
#define MWF_NOACTIVATE 0x0001     // a click leaves the activation where it is
#define MWF_ALWAYSACTIVE 0x0002   // the caption always shows the active colours
#define MWF_FASTTRACK 0x0008      // caption drags move through the loop; every track is live
#define MWF_TRACKEDGES 0x0010     // edge drags size through the loop

// Track flags (TRACK_CREATE, wParam of the track message).
#define TRACK_TOP 0x0001
#define TRACK_BOTTOM 0x0002
#define TRACK_LEFT 0x0004
#define TRACK_RIGHT 0x0008
#define TRACK_MOVE 0x000F
#define TRACK_LIVE 0x0010

// What lParam of the track message points to: the proposed size, which the
// window may change before it is used.
struct TRACKSIZE {
    SHORT cx;
    SHORT cy;
};

// The extra bytes of a mini window: bytes 0 to 15 are the client's.
#define MINIWIN_CLIENTBYTES 16

VTLAPI BOOL WINAPI MINIWIN_REGISTER(HINSTANCE instance, BOOL local);
VTLAPI BOOL WINAPI MINIWIN_UNREGISTER();
VTLAPI HWND WINAPI MINIWIN_CREATEEX(LPCSTR name, DWORD exStyle, DWORD style, WORD miniFlags, WNDPROC client, int x,
                                    int y, int cx, int cy, HWND owner, HMENU menu, HINSTANCE instance, void* param);
VTLAPI HWND WINAPI MINIWIN_CREATE(LPCSTR name, DWORD style, WORD miniFlags, WNDPROC client, int x, int y, int cx,
                                  int cy, HWND owner, HMENU menu, HINSTANCE instance, void* param);
VTLAPI LRESULT WINAPI FNMINIPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// What a mini window's client procedure calls in place of DefWindowProc.
VTLAPI LRESULT WINAPI MINIWIN_DEFPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Grows a wanted client rectangle to the outer size of the window as it is
// framed now.
VTLAPI void WINAPI MINIWIN_CALCWINDOWRECT(HWND hwnd, LPRECT rect);
// The menu box and the caption in screen coordinates (empty without them).
VTLAPI void WINAPI MINIWIN_GETMENURECT(HWND hwnd, LPRECT rect);
VTLAPI void WINAPI MINIWIN_GETCAPTIONRECT(HWND hwnd, LPRECT rect);

// Moves or sizes the screen rectangle with the mouse until the left button
// goes up (rect then holds the new rectangle) or the track is cancelled
// (rect unchanged). Returns 1.
VTLAPI BOOL WINAPI TRACK_CREATE(HWND hwnd, LPRECT rect, WORD flags, DWORD style);
// The registered message "VTLTrackWindowMsg", registered at the first call
// and remembered.
VTLAPI UINT WINAPI TRACK_GETTRACKMESSAGE();
VTLAPI BOOL WINAPI TRACK_ISTRACKING();
