// Drawing: a shaded rectangle, and bitmaps with a transparent colour.
#include "support/dialogs.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Where the mask is white the brush colour, elsewhere the destination
// (DSPDxax).
constexpr DWORD kMaskedBrush = 0x00E20746L;

// A checkerboard brush: rows alternately 0x55 and 0xAA (word-aligned rows
// of a monochrome bitmap).
HBRUSH checkerboard_brush() {
    static const BYTE kRows[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kRows);
    if (!pattern) return 0;
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);
    return brush;
}

// The brush origin that lines a memory context's pattern up with the
// pattern on dc when memory (0, 0) stands for the logical point at of dc.
POINT matching_brush_origin(HDC dc, POINT at) {
    LPtoDP(dc, &at, 1);
    DWORD origin = GetDCOrg(dc), brush = GetBrushOrg(dc);
    int x = static_cast<SHORT>(LOWORD(brush)) - (at.x + static_cast<SHORT>(LOWORD(origin)));
    int y = static_cast<SHORT>(HIWORD(brush)) - (at.y + static_cast<SHORT>(HIWORD(origin)));
    return POINT{x & 7, y & 7};
}

// A monochrome mask of width x height that is white where src, at (x, y),
// has the colour key.
HBITMAP make_mask(HDC src, int x, int y, int width, int height, COLORREF key, HDC& mask_dc, HGDIOBJ& old) {
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    mask_dc = mask ? CreateCompatibleDC(src) : 0;
    if (!mask_dc) {
        if (mask) DeleteObject(mask);
        return 0;
    }
    old = SelectObject(mask_dc, mask);
    COLORREF old_bk = SetBkColor(src, key);
    BitBlt(mask_dc, 0, 0, width, height, src, x, y, SRCCOPY);
    SetBkColor(src, old_bk);
    return mask;
}

void free_mask(HBITMAP mask, HDC mask_dc, HGDIOBJ old) {
    SelectObject(mask_dc, old);
    DeleteDC(mask_dc);
    DeleteObject(mask);
}

}  // namespace

WINEXPORT BOOL WINAPI SHADERECT(HDC dc, LPCRECT rect) {
    if (!rect) return FALSE;
    int w = rect->right - rect->left + 1, h = rect->bottom - rect->top + 1;
    HBRUSH brush = checkerboard_brush();
    HDC memory = brush ? CreateCompatibleDC(dc) : 0;
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, w, h) : 0;
    if (!bitmap) {
        if (memory) DeleteDC(memory);
        if (brush) DeleteObject(brush);
        return FALSE;
    }
    HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
    POINT org = matching_brush_origin(dc, POINT{rect->left, rect->top});
    SetBrushOrg(memory, org.x, org.y);
    HGDIOBJ old_memory_brush = SelectObject(memory, brush);
    // The memory keeps the screen where the pattern bit is 1, black where
    // it is 0.
    PatBlt(memory, 0, 0, w, h, PATCOPY);
    BitBlt(memory, 0, 0, w, h, dc, rect->left, rect->top, SRCAND);
    SelectObject(memory, old_memory_brush);

    COLORREF old_text = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    COLORREF old_bk = SetBkColor(dc, kBlack);
    int old_mode = SetBkMode(dc, OPAQUE);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    // Pattern bits 0 in the highlight colour, 1 black; the kept screen is
    // added back over the black.
    PatBlt(dc, rect->left, rect->top, w, h, PATCOPY);
    BitBlt(dc, rect->left, rect->top, w, h, memory, 0, 0, SRCPAINT);
    SelectObject(dc, old_brush);
    SetBkMode(dc, old_mode);
    SetBkColor(dc, old_bk);
    SetTextColor(dc, old_text);

    SelectObject(memory, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DeleteObject(brush);
    return TRUE;
}

WINEXPORT void WINAPI TRANSPARENTBLT(HDC dc, int x, int y, HBITMAP bitmap, int srcX, int srcY, int width, int height,
                                     COLORREF key) {
    if (!bitmap) return;
    HDC source = CreateCompatibleDC(dc);
    if (!source) return;
    HGDIOBJ old_source = SelectObject(source, bitmap);
    HDC mask_dc = 0;
    HGDIOBJ old_mask = 0;
    HBITMAP mask = make_mask(source, srcX, srcY, width, height, key, mask_dc, old_mask);
    HBRUSH brush = mask ? CreateSolidBrush(GetBkColor(dc)) : 0;
    if (brush) {
        BitBlt(dc, x, y, width, height, source, srcX, srcY, SRCCOPY);
        HGDIOBJ old_brush = SelectObject(dc, brush);
        COLORREF old_text = SetTextColor(dc, kBlack);
        COLORREF old_bk = SetBkColor(dc, kWhite);
        BitBlt(dc, x, y, width, height, mask_dc, 0, 0, kMaskedBrush);
        SetBkColor(dc, old_bk);
        SetTextColor(dc, old_text);
        SelectObject(dc, old_brush);
        DeleteObject(brush);
    }
    if (mask) free_mask(mask, mask_dc, old_mask);
    SelectObject(source, old_source);
    DeleteDC(source);
}

WINEXPORT BOOL WINAPI TRANSBLT(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY) {
    HDC mask_dc = 0;
    HGDIOBJ old_mask = 0;
    HBITMAP mask = make_mask(src, srcX, srcY, width, height, GetBkColor(dst), mask_dc, old_mask);
    if (!mask) return FALSE;
    // D ^ S, then black where the source is not the key, then ^ S again:
    // the key leaves the destination, everything else becomes the source.
    BitBlt(dst, x, y, width, height, src, srcX, srcY, SRCINVERT);
    COLORREF old_text = SetTextColor(dst, kBlack);
    COLORREF old_bk = SetBkColor(dst, kWhite);
    BitBlt(dst, x, y, width, height, mask_dc, 0, 0, SRCAND);
    SetBkColor(dst, old_bk);
    SetTextColor(dst, old_text);
    BitBlt(dst, x, y, width, height, src, srcX, srcY, SRCINVERT);
    free_mask(mask, mask_dc, old_mask);
    return TRUE;
}
