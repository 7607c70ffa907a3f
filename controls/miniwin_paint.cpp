// Painting a mini window's frame: the system's border, then the thin
// caption in the small font and the menu box with its glyph.
#include "controls/miniwin_record.h"

namespace vtl::controls {
namespace {

// Draws the frame in layers, each over the one before: the system's border, the caption with its
// title, then the box with its glyph. paint_mini_frame directs this and the record supplies the
// rectangles, so WM_NCCALCSIZE must have set them first.
void fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void draw_caption(HWND hwnd, MiniRecord* m, HDC dc) {
    bool active = (m->flags & MWF_ALWAYSACTIVE) || m->active;
    fill(dc, m->caption, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    fill(dc, m->box, RGB(192, 192, 192));
    char text[128];
    // A longer title is cut to 127 characters.
    GetWindowText(hwnd, text, sizeof text);
    HGDIOBJ old_font = SelectObject(dc, caption_font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT r = m->caption;
    // Raising only the top edge moves the vertically centred text slightly up.
    r.top -= 1;
    DrawText(dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SelectObject(dc, old_font);
    // The caption starts at the right of the box, so the line starts from the box's left edge to
    // run beneath both.
    int left = IsRectEmpty(&m->box) ? m->caption.left : m->box.left;
    RECT line{left, m->caption.bottom - 1, m->caption.right, m->caption.bottom};
    FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void draw_box(MiniRecord* m, HDC dc) {
    const RECT& b = m->box;
    if (HBITMAP glyph = box_glyph()) {
        BITMAP bm{};
        GetObject(glyph, sizeof bm, &bm);
        int x = b.left + (b.right - b.left) / 2 - bm.bmWidth / 2;
        // The added 1 rounds an odd height up: a box 9 high and a glyph 7 high give 5 - 3 = 2 rows
        // above it.
        int y = b.top + (b.bottom - b.top + 1) / 2 - bm.bmHeight / 2;
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, glyph);
        BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    if (m->box_pressed) InvertRect(dc, &b);
    // This line lies in the caption's first column, so the box has to be drawn after the caption.
    RECT line{b.right, b.top, b.right + 1, b.bottom};
    FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace

void paint_mini_frame(HWND hwnd, MiniRecord* m) {
    // A wParam of 1 stands for the whole frame. It comes first, so that the caption and box end up
    // on top.
    DefWindowProc(hwnd, WM_NCPAINT, 1, 0);
    if (!IsWindowVisible(hwnd)) return;
    HDC dc = GetWindowDC(hwnd);
    if ((m->style & WS_CAPTION) == WS_CAPTION) draw_caption(hwnd, m, dc);
    if (m->style & WS_SYSMENU) draw_box(m, dc);
    ReleaseDC(hwnd, dc);
}

}  // namespace vtl::controls
