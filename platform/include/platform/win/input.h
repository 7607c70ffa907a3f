// USER services of the input model: the cursor, the caret and the
// clipboard.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include "platform/win/types.h"

// ---- Cursor
HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name);
BOOL WINAPI DestroyCursor(HCURSOR cursor);
HCURSOR WINAPI SetCursor(HCURSOR cursor);
HCURSOR WINAPI GetCursor();
// Calls add up: TRUE raises a display count, FALSE lowers it, and the cursor shows while the count
// is 0 or more, so two hides need two shows.
int WINAPI ShowCursor(BOOL show);
void WINAPI ClipCursor(LPCRECT rect);
void WINAPI GetClipCursor(LPRECT rect);

// ---- Caret
void WINAPI CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
void WINAPI DestroyCaret();
// Hides add up here too; the caret reappears only after as many ShowCaret calls.
void WINAPI HideCaret(HWND hwnd);
void WINAPI ShowCaret(HWND hwnd);
void WINAPI SetCaretPos(int x, int y);
void WINAPI GetCaretPos(LPPOINT pt);
void WINAPI SetCaretBlinkTime(UINT ms);
UINT WINAPI GetCaretBlinkTime();

// ---- Clipboard
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_OWNERDISPLAY 0x0080
#define CF_DSPTEXT 0x0081
#define CF_DSPBITMAP 0x0082
#define CF_DSPMETAFILEPICT 0x0083
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

BOOL WINAPI OpenClipboard(HWND hwnd);
BOOL WINAPI CloseClipboard();
BOOL WINAPI EmptyClipboard();
HANDLE WINAPI SetClipboardData(UINT format, HANDLE data);
HANDLE WINAPI GetClipboardData(UINT format);
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
int WINAPI CountClipboardFormats();
UINT WINAPI EnumClipboardFormats(UINT format);
UINT WINAPI RegisterClipboardFormat(LPCSTR name);
int WINAPI GetClipboardFormatName(UINT format, LPSTR buffer, int size);
HWND WINAPI GetClipboardOwner();
HWND WINAPI GetOpenClipboardWindow();

#pragma GCC visibility pop
