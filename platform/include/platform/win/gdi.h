// GDI: device contexts, objects and drawing.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include "platform/win/types.h"

// ---- Device capabilities
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108

// ---- Stock objects
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
// Two names for stock index 5, so code that compares indexes cannot tell them apart. Index 9 is
// not assigned in this list: the pens end at 8 and the fonts begin at 10.
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

int WINAPI GetDeviceCaps(HDC hdc, int index);
HGDIOBJ WINAPI GetStockObject(int index);
// Gives back the object that was selected before. Callers keep it and select it again before they
// delete their own object or the DC. For a region the result is a complexity code instead of a
// handle.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ obj);
// The object must not be selected into a DC at the time; select the previous one back first.
BOOL WINAPI DeleteObject(HGDIOBJ obj);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);

#define TRANSPARENT 1
#define OPAQUE 2

// The right and bottom edges lie outside the filled area: in MM_TEXT a rectangle 0, 0, 10, 10
// covers 100 pixels, not 121.
int WINAPI FillRect(HDC hdc, LPCRECT rect, HBRUSH brush);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC hdc);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC hdc);
int WINAPI SetBkMode(HDC hdc, int mode);
int WINAPI GetBkMode(HDC hdc);
// A new memory DC holds a monochrome bitmap of one pixel, so a bitmap of the wanted size has to be
// selected before drawing shows anything useful.
HDC WINAPI CreateCompatibleDC(HDC hdc);
BOOL WINAPI DeleteDC(HDC hdc);

// ==== Device contexts ======================================================
// A DC of the screen ("DISPLAY"), of a window, of a window's client area or
// of memory (a bitmap selected into it). Coordinates are logical: the
// mapping mode (MM_TEXT unless changed) with the window and viewport
// origins turns them into device pixels.

HDC WINAPI CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
HDC WINAPI CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
// The result is the level to hand to RestoreDC. A negative level counts back from the latest save
// (-1 is the last one), and restoring an older level drops the ones saved after it.
int WINAPI SaveDC(HDC hdc);
BOOL WINAPI RestoreDC(HDC hdc, int savedDC);

#define MM_TEXT 1
// The modes 2 to 6 have fixed physical scales with y growing upwards, so moving down the page
// takes negative y. In MM_LOMETRIC a unit is 0.1 mm, which makes an inch 254 units. MM_ISOTROPIC
// and MM_ANISOTROPIC take their scale from the extents.
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

int WINAPI SetMapMode(HDC hdc, int mode);
int WINAPI GetMapMode(HDC hdc);
// The previous origin comes back packed in 32 bits, x in the low word and y in the high word: x 10
// and y 20 give 0x0014000A. Each half has 16 bits, so the halves must be read as signed words to
// keep negative values; the Ex forms write a POINT instead.
DWORD WINAPI SetViewportOrg(HDC hdc, int x, int y);
DWORD WINAPI GetViewportOrg(HDC hdc);
DWORD WINAPI OffsetViewportOrg(HDC hdc, int dx, int dy);
DWORD WINAPI SetWindowOrg(HDC hdc, int x, int y);
DWORD WINAPI GetWindowOrg(HDC hdc);
DWORD WINAPI OffsetWindowOrg(HDC hdc, int dx, int dy);
BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT org);
BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT org);
// The extents give the scale as a ratio: device = (logical - window origin) * viewport extent /
// window extent + viewport origin. With window origin 10, window extent 100, viewport extent 200
// and viewport origin 5, logical 50 becomes (50 - 10) * 200 / 100 + 5 = 85.
DWORD WINAPI SetViewportExt(HDC hdc, int x, int y);
DWORD WINAPI GetViewportExt(HDC hdc);
DWORD WINAPI SetWindowExt(HDC hdc, int x, int y);
DWORD WINAPI GetWindowExt(HDC hdc);
// The points are converted in place, so a caller that still needs the logical values must copy
// them first.
BOOL WINAPI LPtoDP(HDC hdc, LPPOINT points, int count);
BOOL WINAPI DPtoLP(HDC hdc, LPPOINT points, int count);
// The DC's origin on its device (a window DC's position on the screen).
DWORD WINAPI GetDCOrg(HDC hdc);

// ---- Attributes
#define R2_BLACK 1
// A code less one is the truth table of the operation over pen (1100) and destination (1010).
// R2_XORPEN: 1100 ^ 1010 = 0110 = 6, so the code is 7; R2_COPYPEN: 1100 = 12, so 13. The order of
// the codes therefore carries meaning.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// These differ where a polygon crosses itself: ALTERNATE fills by the parity of the edges crossed,
// WINDING by their direction, so the middle of a five-pointed star stays empty with the first and
// is filled with the second.
#define ALTERNATE 1
#define WINDING 2

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR

#define TA_NOUPDATECP 0x0000
#define TA_UPDATECP 0x0001
#define TA_LEFT 0x0000
#define TA_RIGHT 0x0002
// Contains the bit of TA_RIGHT (6 = 4 + 2), so a test of that bit alone also accepts centred text.
// Mask with TA_CENTER and compare the whole value.
#define TA_CENTER 0x0006
#define TA_TOP 0x0000
#define TA_BOTTOM 0x0008
// Contains the bit of TA_BOTTOM (0x18 = 0x10 + 0x08), so the vertical alignment too has to be
// masked as a group before it is compared.
#define TA_BASELINE 0x0018

int WINAPI SetROP2(HDC hdc, int mode);
int WINAPI GetROP2(HDC hdc);
int WINAPI SetPolyFillMode(HDC hdc, int mode);
int WINAPI GetPolyFillMode(HDC hdc);
int WINAPI SetStretchBltMode(HDC hdc, int mode);
int WINAPI GetStretchBltMode(HDC hdc);
UINT WINAPI SetTextAlign(HDC hdc, UINT align);
UINT WINAPI GetTextAlign(HDC hdc);
int WINAPI SetTextCharacterExtra(HDC hdc, int extra);
int WINAPI GetTextCharacterExtra(HDC hdc);
int WINAPI SetTextJustification(HDC hdc, int breakExtra, int breakCount);
DWORD WINAPI SetBrushOrg(HDC hdc, int x, int y);
DWORD WINAPI GetBrushOrg(HDC hdc);
DWORD WINAPI GetCurrentPosition(HDC hdc);
BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT pt);
COLORREF WINAPI GetNearestColor(HDC hdc, COLORREF color);

// ==== Objects ==============================================================
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_PAL 5

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
#define BS_DIBPATTERN 5

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

struct LOGPEN {
    UINT lopnStyle;
    // A pen's width is the x of this point; y is not used.
    POINT lopnWidth;
    COLORREF lopnColor;
};
using LPLOGPEN = LOGPEN*;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    int lbHatch;  // BS_HATCHED: the HS_ style; BS_PATTERN: the bitmap
};
using LPLOGBRUSH = LOGBRUSH*;

// The kind of object decides what is written: a LOGPEN, LOGBRUSH, LOGFONT or BITMAP, but for a
// palette just a 16-bit count of its entries. The size passed must match that kind.
int WINAPI GetObject(HGDIOBJ obj, int size, void* buffer);
BOOL WINAPI UnrealizeObject(HGDIOBJ obj);
BOOL WINAPI IsGDIObject(HGDIOBJ obj);
HPEN WINAPI CreatePen(int style, int width, COLORREF color);
HPEN WINAPI CreatePenIndirect(const LOGPEN* pen);
HBRUSH WINAPI CreateHatchBrush(int style, COLORREF color);
HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);
HBRUSH WINAPI CreateDIBPatternBrush(HGLOBAL packedDib, UINT usage);

// ---- Palettes
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
using LPPALETTEENTRY = PALETTEENTRY*;

// The array is declared with one entry but runs on for palNumEntries, so the block is allocated
// larger than the type. A palette of 256 entries needs 8 + 255 * 4 = 1028 bytes.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
using LPLOGPALETTE = LOGPALETTE*;

// The top byte of a COLORREF says how to read the rest: 2 asks for the nearest palette colour to
// an RGB value, 1 for a palette entry by number, 0 is a plain colour. PALETTERGB(255, 0, 0) is
// 0x020000FF.
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000 | RGB(r, g, b); }
// The index has 16 bits and so cannot spill into the top byte that marks the kind: PALETTEINDEX(5)
// is 0x01000005.
constexpr COLORREF PALETTEINDEX(WORD i) { return 0x01000000 | i; }

HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette);
// Selecting alone does not map the colours to the display; RealizePalette has to follow before
// drawing relies on them.
HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
UINT WINAPI RealizePalette(HDC hdc);
UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries);
UINT WINAPI SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT WINAPI GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
UINT WINAPI GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries);

// ==== Bitmaps ==============================================================
// Device-dependent bitmaps are monochrome (one plane of one bit) or of the
// screen's colour format; device-independent bitmaps (DIBs) carry 1, 4, 8
// or 24 bits per pixel, bottom row first.

struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    // Rows of a device-dependent bitmap are padded to 16 bits: a monochrome row of 17 pixels takes
    // 4 bytes. DIB rows are padded to 32 bits instead, so the two sizes are not interchangeable.
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};
using LPBITMAP = BITMAP*;

#pragma pack(push, 2)
// Packing to 2 keeps bfSize at offset 2 and bfOffBits at offset 10, as in a .BMP file. With
// natural alignment bfSize would move to offset 4 and the header would grow from 14 to 16 bytes.
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)

struct BITMAPCOREHEADER {
    // The size comes first in both header forms, so a reader looks at this value to tell them
    // apart: 12 here, 40 for BITMAPINFOHEADER. Width and height are 16-bit values in this form and
    // 32-bit in the other.
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    // May be 0 for BI_RGB, where the size follows from the dimensions: a 24-bit row of 5 pixels
    // has 15 bytes, padded to 16, times the height. Compressed images need the real size.
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // 0 stands for the full table of the bit depth, for example 16 colours at 4 bits per pixel, so
    // a reader must not take it as an empty table.
    DWORD biClrUsed;
    DWORD biClrImportant;
};
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

// Blue comes first, while a COLORREF has red in its low byte. Copying one over the other as raw
// bytes swaps red and blue.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};

// The colour table continues past the one declared entry, so sizeof covers just the first colour:
// a 4-bit DIB with its full table needs 40 + 16 * 4 = 104 bytes. With DIB_PAL_COLORS the table
// holds 16-bit palette indexes instead of RGBQUADs.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;

struct BITMAPCOREINFO {
    BITMAPCOREHEADER bmciHeader;
    RGBTRIPLE bmciColors[1];
};

// These structures are laid over bytes of files and resources, so their sizes must not follow the
// host compiler. A LONG of 64 bits, for example, would stop the build here.
static_assert(sizeof(BITMAPFILEHEADER) == 14 && sizeof(BITMAPINFOHEADER) == 40 && sizeof(BITMAPCOREHEADER) == 12);

#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L

#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// Without this flag CreateDIBitmap leaves the new bitmap's pixels unset and does not use the bits
// passed to it.
#define CBM_INIT 0x04L

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bitmap);
// The format follows what the DC holds. For a fresh memory DC that is its one-pixel monochrome
// bitmap, so a colour bitmap has to be asked for with the screen's DC.
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP WINAPI CreateDiscardableBitmap(HDC hdc, int width, int height);
LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);
LONG WINAPI SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);
DWORD WINAPI SetBitmapDimension(HBITMAP bitmap, int x, int y);
DWORD WINAPI GetBitmapDimension(HBITMAP bitmap);
HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name);
HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT usage);
// The bitmap must not be selected into a DC during the call. startScan counts from the bottom row
// in a bottom-up DIB, which lets a large image be set in bands.
int WINAPI SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
                     const BITMAPINFO* info, UINT usage);
int WINAPI GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
                     UINT usage);
int WINAPI SetDIBitsToDevice(HDC hdc, int x, int y, int cx, int cy, int srcX, int srcY, UINT startScan,
                             UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);
int WINAPI StretchDIBits(HDC hdc, int x, int y, int cx, int cy, int srcX, int srcY, int srcCx, int srcCy,
                         const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// The system's own bitmaps for LoadBitmap(0, ...).
#define OBM_CLOSE 32754
#define OBM_UPARROW 32753
#define OBM_DNARROW 32752
#define OBM_RGARROW 32751
#define OBM_LFARROW 32750
#define OBM_REDUCE 32749
#define OBM_ZOOM 32748
#define OBM_RESTORE 32747
#define OBM_REDUCED 32746
#define OBM_ZOOMD 32745
#define OBM_RESTORED 32744
#define OBM_UPARROWD 32743
#define OBM_DNARROWD 32742
#define OBM_RGARROWD 32741
#define OBM_LFARROWD 32740
#define OBM_MNARROW 32739
#define OBM_COMBO 32738
#define OBM_CHECK 32760
#define OBM_CHECKBOXES 32759
#define OBM_BTNCORNERS 32758
#define OBM_SIZE 32766
#define OBM_BTSIZE 32761

// ==== Raster operations and pixels =========================================
// A raster operation's high word is its index: the result's truth table
// over pattern (bit values 0xF0), source (0xCC) and destination (0xAA).
#define SRCCOPY 0x00CC0020L
// The index can be worked out from the operand values: 0xCC | 0xAA = 0xEE here, 0xCC & 0xAA = 0x88
// for SRCAND, and 0xCC & ~0xAA = 0x44 for SRCERASE.
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define SRCERASE 0x00440328L
#define NOTSRCCOPY 0x00330008L
#define NOTSRCERASE 0x001100A6L
#define MERGECOPY 0x00C000CAL
#define MERGEPAINT 0x00BB0226L
// PATCOPY, PATINVERT (0xF0 ^ 0xAA = 0x5A), DSTINVERT, BLACKNESS and WHITENESS do not depend on the
// source, which makes them suitable for PatBlt.
#define PATCOPY 0x00F00021L
#define PATPAINT 0x00FB0A09L
#define PATINVERT 0x005A0049L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

BOOL WINAPI BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY, DWORD rop);
// Extents of opposite sign in source and destination mirror the image on that axis. When the image
// shrinks, the mode from SetStretchBltMode decides what becomes of the dropped rows and columns.
BOOL WINAPI StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY, int srcCx, int srcCy,
                       DWORD rop);
BOOL WINAPI PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop);
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);

// ==== Lines and shapes =====================================================
// MoveTo, LineTo, Rectangle, FrameRect, InvertRect and DrawFocusRect are
// declared with the controls' block below.
BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT old);
BOOL WINAPI Polyline(HDC hdc, const POINT* points, int count);
BOOL WINAPI Polygon(HDC hdc, const POINT* points, int count);
// The polygons lie one after another in points, and counts has one length for each: counts {4, 3}
// with polygons 2 uses points 0 to 3, then 4 to 6. Each figure is closed by itself.
BOOL WINAPI PolyPolygon(HDC hdc, const POINT* points, const int* counts, int polygons);
BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom);

// ==== Regions and clipping =================================================
#define ERROR 0
// An empty region (1) is not a failure (0), so a nonzero result of CombineRgn or GetClipBox does
// not mean that there is any area.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
// The order of the operands matters for this mode alone: it keeps what is in a but not in b.
// RGN_COPY takes a and ignores b.
#define RGN_DIFF 4
#define RGN_COPY 5

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateRectRgnIndirect(LPCRECT rect);
void WINAPI SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// dst must be an existing region, since its contents are replaced and no new handle is made.
// Callers usually create an empty one with CreateRectRgn first.
int WINAPI CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
BOOL WINAPI EqualRgn(HRGN a, HRGN b);
int WINAPI OffsetRgn(HRGN rgn, int dx, int dy);
int WINAPI GetRgnBox(HRGN rgn, LPRECT rect);
BOOL WINAPI PtInRegion(HRGN rgn, int x, int y);
BOOL WINAPI RectInRegion(HRGN rgn, LPCRECT rect);
BOOL WINAPI FillRgn(HDC hdc, HRGN rgn, HBRUSH brush);
BOOL WINAPI FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height);
BOOL WINAPI InvertRgn(HDC hdc, HRGN rgn);
BOOL WINAPI PaintRgn(HDC hdc, HRGN rgn);

// The DC works with a copy, so the caller still owns rgn and may delete it. The region is in
// device units, unlike the rectangles of the two calls below; 0 removes the clipping.
int WINAPI SelectClipRgn(HDC hdc, HRGN rgn);
int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int WINAPI OffsetClipRgn(HDC hdc, int dx, int dy);
int WINAPI GetClipBox(HDC hdc, LPRECT rect);
BOOL WINAPI PtVisible(HDC hdc, int x, int y);
BOOL WINAPI RectVisible(HDC hdc, LPCRECT rect);

// ==== Text =================================================================
// LOGFONT, TEXTMETRIC, CreateFont, GetTextMetrics, GetTextExtent,
// GetTextExtentPoint, TextOut and DrawText are declared with the controls'
// block below.
#define FW_EXTRALIGHT 200
#define FW_ULTRALIGHT FW_EXTRALIGHT
// The weights named here are defined further down, which works because a macro is expanded where
// it is used, not where it is defined.
#define FW_REGULAR FW_NORMAL
#define FW_DEMIBOLD FW_SEMIBOLD
#define FW_EXTRABOLD 800
#define FW_ULTRABOLD FW_EXTRABOLD
#define FW_BLACK FW_HEAVY

#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7

#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
// Separates the precision in the low four bits from the flags above it (0x10, 0x20, 0x80), which
// may be combined with it.
#define CLIP_MASK 0x0F
#define CLIP_LH_ANGLES 0x10
#define CLIP_TT_ALWAYS 0x20
#define CLIP_EMBEDDED 0x80

#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2

#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// tmPitchAndFamily: the low bits describe the font (TMPF_FIXED_PITCH set
// means a variable pitch), the high four bits its family.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

#define ETO_GRAYED 0x0001
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// When dx is given it holds one advance per character, the distance from one character's origin to
// the next, and replaces the font's own widths. ETO_OPAQUE and ETO_CLIPPED both refer to rect.
BOOL WINAPI ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, const int* dx);
LONG WINAPI TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabPositions, const int* tabStops,
                          int tabOrigin);
DWORD WINAPI GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabPositions, const int* tabStops);
int WINAPI GetTextFace(HDC hdc, int size, LPSTR faceName);
// widths needs last - first + 1 elements, as both ends are included: 65 to 90 fills 26.
BOOL WINAPI GetCharWidth(HDC hdc, UINT first, UINT last, LPINT widths);

using GRAYSTRINGPROC = BOOL(CALLBACK*)(HDC hdc, LPARAM data, int count);
// Draws text (or what the callback draws into a memory DC) grayed, in the
// brush's colour (the text colour when the brush is 0).
BOOL WINAPI GrayString(HDC hdc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data, int count, int x, int y, int cx,
                       int cy);

// ==== Scrolling ============================================================
BOOL WINAPI ScrollDC(HDC hdc, int dx, int dy, LPCRECT scroll, LPCRECT clip, HRGN update, LPRECT updateRect);
void WINAPI ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip);

// ==== Icons and cursors ====================================================
// Icons and cursors come from a module's RT_GROUP_ICON and RT_GROUP_CURSOR
// resources (the whole .ICO or .CUR file) or, for instance 0, from the
// system's own set (IDI_ and IDC_ names). LoadIcon is declared with the
// controls' block below, LoadCursor with the input model.
HICON WINAPI CreateIcon(HINSTANCE instance, int width, int height, BYTE planes, BYTE bitsPixel, const void* andBits,
                        const void* xorBits);
HCURSOR WINAPI CreateCursor(HINSTANCE instance, int hotX, int hotY, int width, int height, const void* andBits,
                            const void* xorBits);
HICON WINAPI CopyIcon(HINSTANCE instance, HICON icon);
HCURSOR WINAPI CopyCursor(HINSTANCE instance, HCURSOR cursor);

// ==== Text, lines, frames and icons used by USER's controls ==============

#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OEM_CHARSET 255
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

struct LOGFONT {
    // A positive height asks for the cell height, a negative one for the character height without
    // internal leading. 12 points at 96 pixels per inch is -(12 * 96 / 72) = -16.
    int lfHeight;
    int lfWidth;
    // In tenths of a degree, counterclockwise: 900 is text running upwards.
    int lfEscapement;
    int lfOrientation;
    int lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    // Pitch in the low two bits, family in the high four: VARIABLE_PITCH | FF_SWISS is 0x22.
    BYTE lfPitchAndFamily;
    // The terminator counts, so a name has at most 31 characters.
    char lfFaceName[LF_FACESIZE];
};
using LPLOGFONT = LOGFONT*;

struct TEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    // Already part of tmHeight, which is ascent plus descent. tmExternalLeading is not, so the
    // distance between lines is tmHeight + tmExternalLeading.
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
};
using LPTEXTMETRIC = TEXTMETRIC*;

HFONT WINAPI CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                        BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                        BYTE quality, BYTE pitchAndFamily, LPCSTR faceName);
HFONT WINAPI CreateFontIndirect(const LOGFONT* font);
BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics);
// Width in the low word and height in the high word, 16 bits each; GetTextExtentPoint writes a
// SIZE and has no such limit in its result.
DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR text, int count);
BOOL WINAPI GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size);
BOOL WINAPI TextOut(HDC hdc, int x, int y, LPCSTR text, int count);

#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
// This and DT_BOTTOM take effect together with DT_SINGLELINE.
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
// The tab width is then passed in bits 8 to 15 of the format, where other flags live: a width of 4
// is 0x0400, the same bit as DT_CALCRECT. The flags from DT_NOCLIP to DT_NOPREFIX therefore cannot
// be combined with it.
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
// Nothing is drawn; the rectangle is changed to fit the text, so a caller measures first and then
// draws with the same flags.
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_INTERNAL 0x1000

int WINAPI DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);

// These repeat definitions from the objects section. The preprocessor accepts that while both have
// the same tokens, so a value changed in one place must be changed in the other.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5

HPEN WINAPI CreatePen(int style, int width, COLORREF color);
DWORD WINAPI MoveTo(HDC hdc, int x, int y);
// The end point itself is not drawn but becomes the current position, so joined segments do not
// draw a shared point twice, which matters with R2_XORPEN.
BOOL WINAPI LineTo(HDC hdc, int x, int y);
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
int WINAPI FrameRect(HDC hdc, LPCRECT rect, HBRUSH brush);
void WINAPI InvertRect(HDC hdc, LPCRECT rect);
// Drawn by exclusive or, so a second call with the same rectangle removes it. Calls have to come
// in pairs, with nothing painted over the frame between them.
void WINAPI DrawFocusRect(HDC hdc, LPCRECT rect);

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON icon);
BOOL WINAPI DestroyIcon(HICON icon);

#pragma GCC visibility pop
