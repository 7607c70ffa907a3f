// Drawing the toolbar: each button's image cut from the strip, its black
// frame, raised or sunken 3-D edges, and the arrow of a drop-down part. A
// two-colour display shows the images only, on white.
#include <algorithm>

#include "controls/toolbar_record.h"

namespace vtl::controls {
namespace {

// The strip holds its images 16 pixels apart.
constexpr int kStripStride = 16;

HBRUSH stock(int brush) { return static_cast<HBRUSH>(GetStockObject(brush)); }

// Takes a size, not corners, and draws nothing when it is zero or negative, so small buttons need
// no checks in the callers.
void bar(HDC dc, int x, int y, int cx, int cy, HBRUSH brush) {
    if (cx <= 0 || cy <= 0) return;
    RECT r{x, y, x + cx, y + cy};
    FillRect(dc, &r, brush);
}

bool is_monochrome(HDC dc) { return GetDeviceCaps(dc, NUMCOLORS) == 2; }

HBRUSH background_brush(bool monochrome) { return stock(monochrome ? WHITE_BRUSH : LTGRAY_BRUSH); }

void draw_image(ToolbarRecord* t, const ToolbarButton& b, HDC dc, HDC strip) {
    const RECT& r = b.rect;
    // Centred, then one pixel up: a 16 by 15 image in a 24 by 22 button starts 4 pixels from its
    // left and 3 from its top.
    int x = t->button_cx / 2 - t->image_cx / 2 + r.left;
    int y = t->button_cy / 2 - t->image_cy / 2 + r.top - 1;
    if (b.pressed) {
        ++x;
        ++y;
    }
    // At most one image's columns, so that a neighbour never shows.
    int cx = std::min<int>(t->image_cx, kStripStride);
    if (strip) BitBlt(dc, x, y, cx, t->image_cy, strip, kStripStride * b.image, 0, SRCCOPY);
    // Keeps draw_frame, which runs next and fills the whole face, from painting over the image.
    ExcludeClipRect(dc, x, y, x + cx, y + t->image_cy);
}

void draw_arrow(HDC dc, const RECT& r, bool pressed) {
    // x and y are the arrow's tip. A part from x 24 to 39 and y 2 to 24 gives 30 and 15, with rows
    // of 5, 3 and 1 pixels at y 13, 14 and 15.
    int x = r.left + (r.right - r.left - 2) / 2, y = r.top + 5 + (r.bottom - r.top - 6) / 2;
    if (pressed) {
        ++x;
        ++y;
    }
    HBRUSH black = stock(BLACK_BRUSH);
    bar(dc, x - 2, y - 2, 5, 1, black);
    bar(dc, x - 1, y - 1, 3, 1, black);
    bar(dc, x, y, 1, 1, black);
}

void draw_frame(const ToolbarButton& b, HDC dc) {
    const int L = b.rect.left, T = b.rect.top, R = b.rect.right, B = b.rect.bottom;
    HBRUSH black = stock(BLACK_BRUSH), white = stock(WHITE_BRUSH), grey = stock(GRAY_BRUSH);
    bar(dc, L + 1, T, R - L - 2, 1, black);
    bar(dc, L + 1, B - 1, R - L - 2, 1, black);
    bar(dc, R - 1, T + 1, 1, B - T - 2, black);
    // An arrow part has no black left edge, so that it looks joined to its button.
    if (!b.dropdown) bar(dc, L, T + 1, 1, B - T - 2, black);
    // The face inside the frame.
    const int l = L + 1, t = T + 1, r = R - 1, bo = B - 1;
    bar(dc, l, t, r - l, bo - t, stock(LTGRAY_BRUSH));
    if (!b.pressed) {
        bar(dc, l, t, r - l - 1, 1, white);
        bar(dc, l, t, 1, bo - t - 1 - (b.dropdown ? 2 : 0), white);
        bar(dc, r - 1, t, 1, bo - t, grey);
        bar(dc, r - 2, t + 1, 1, bo - t - 1, grey);
        // The shadow of an arrow part starts one pixel further left, where the black edge is left
        // out, so that it meets the button's own shadow.
        int shadow_left = b.dropdown ? l - 1 : l;
        bar(dc, shadow_left, bo - 1, r - shadow_left, 1, grey);
        bar(dc, shadow_left + 1, bo - 2, r - shadow_left - 1, 1, grey);
    } else {
        bar(dc, l, t, r - l, 1, grey);
        bar(dc, l, t, 1, bo - t, grey);
    }
    if (b.dropdown) {
        if (!b.pressed) {
            // The seam between the button and its arrow.
            bar(dc, l - 1, t, 1, bo - t, grey);
            bar(dc, l, t, 1, bo - t - 2, white);
        }
        draw_arrow(dc, b.rect, b.pressed != 0);
    }
}

}  // namespace

void erase_toolbar(HWND hwnd, HDC dc) {
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, background_brush(is_monochrome(dc)));
}

void paint_toolbar(ToolbarRecord* t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(t->hwnd, &ps);
    t->monochrome = is_monochrome(dc) ? 1 : 0;
    HDC strip = 0;
    HGDIOBJ old_strip = 0;
    if (t->strip) {
        strip = CreateCompatibleDC(dc);
        old_strip = SelectObject(strip, t->strip);
    }
    SetBkMode(dc, TRANSPARENT);
    // Table order matters: an arrow placed after its button covers the pixels they share, and
    // button_at prefers the later one in the same way.
    for (int i = 0; i < t->count; ++i) {
        const ToolbarButton& b = t->buttons()[i];
        if (!b.visible || b.separator) continue;
        if (!b.dropdown) draw_image(t, b, dc, strip);
        if (!t->monochrome) draw_frame(b, dc);
    }
    if (strip) {
        // The bitmap must leave the DC before a later paint can select it again or
        // free_toolbar_record delete it.
        SelectObject(strip, old_strip);
        DeleteDC(strip);
    }
    EndPaint(t->hwnd, &ps);
}

}  // namespace vtl::controls
