// Basic types of the emulated Windows 3.1 machine.
//
// Handles and WPARAM keep their 16-bit width. LPARAM, LRESULT and the 32-bit
// "user values" (item data, extra-byte slots) are pointer-sized, because far
// pointers travel in them; LOWORD, HIWORD and MAKELONG act on the low 32 bits.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define PASCAL
#define FAR
#define NEAR
#define _far
#define _near
#define __far
#define __near
#define _pascal
#define _export

// Marks a function exported from a module (program or library) so that
// GetProcAddress and the loader find it by name.
#define WINEXPORT extern "C" __attribute__((visibility("default")))

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using UCHAR = unsigned char;
using ATOM = WORD;

using WPARAM = WORD;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

using LPSTR = char*;
using LPCSTR = const char*;
using PSTR = char*;
using NPSTR = char*;
using LPVOID = void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPINT = int*;
using LPLONG = LONG*;

using HANDLE = WORD;
using HWND = WORD;
using HINSTANCE = WORD;
using HMODULE = WORD;
using HTASK = WORD;
using HMENU = WORD;
using HDC = WORD;
using HGDIOBJ = WORD;
using HPEN = WORD;
using HBRUSH = WORD;
using HFONT = WORD;
using HBITMAP = WORD;
using HRGN = WORD;
using HPALETTE = WORD;
using HICON = WORD;
using HCURSOR = WORD;
using HGLOBAL = WORD;
using HLOCAL = WORD;
using HRSRC = WORD;
using HHOOK = DWORD;
using HDRVR = WORD;
using HFILE = int;
using GLOBALHANDLE = WORD;
using LOCALHANDLE = WORD;
using COLORREF = DWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL 0
#endif

#define HFILE_ERROR (-1)

constexpr WORD LOWORD(std::intptr_t l) { return static_cast<WORD>(static_cast<std::uintptr_t>(l) & 0xFFFF); }
constexpr WORD HIWORD(std::intptr_t l) { return static_cast<WORD>((static_cast<std::uintptr_t>(l) >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD w) { return static_cast<BYTE>(w & 0xFF); }
constexpr BYTE HIBYTE(WORD w) { return static_cast<BYTE>((w >> 8) & 0xFF); }
constexpr LPARAM MAKELONG(WORD lo, WORD hi) { return static_cast<LPARAM>(static_cast<std::int32_t>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16))); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
constexpr LRESULT MAKELRESULT(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }

// A resource name is either a string or an integer id in the low word of a
// pointer whose high part is zero.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)
#define MAKEINTATOM(i) MAKEINTRESOURCE(i)

struct POINT {
    int x;
    int y;
};
using LPPOINT = POINT*;

struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct SIZE {
    int cx;
    int cy;
};
using LPSIZE = SIZE*;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// A path buffer: the longest path (259 characters) and its terminator.
constexpr int MAX_PATH = 260;

// Points packed into an LPARAM as Win16 packs them (x low word, y high word).
constexpr POINT MAKEPOINT(LPARAM l) { return POINT{static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))}; }

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using FARPROC = void(CALLBACK*)();
using HOOKPROC = LRESULT(CALLBACK*)(int code, WPARAM, LPARAM);
using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT, DWORD);
using WNDENUMPROC = BOOL(CALLBACK*)(HWND, LPARAM);

#pragma GCC visibility pop
