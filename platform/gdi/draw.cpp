/*
 * Turns logical brushes, pens and colours into surface pixels and puts them down through raster
 * operations. draw_target supplies the surface and clip for a DC, and realize_brush or
 * solid_pattern an 8 x 8 tile; the fill functions then cut their area against each clip rectangle
 * and run the row function that rop_row picks. fill_logical_rect goes the whole way from a logical
 * rectangle, while the other fills and plot expect surface coordinates.
 */
#include "gdi/draw.h"

#include <algorithm>

#include "gdi/palette.h"

namespace vtl::platform {
namespace {

// x and y run from 0 to 7 within one tile. The diagonals pass through its corners, so they
// continue unbroken into the next tile; an unknown style gives only background.
bool hatch_bit(int style, int x, int y) {
    switch (style) {
        case HS_HORIZONTAL: return y == 4;
        case HS_VERTICAL: return x == 4;
        case HS_FDIAGONAL: return x == y;
        case HS_BDIAGONAL: return x + y == 7;
        case HS_CROSS: return x == 4 || y == 4;
        case HS_DIAGCROSS: return x == y || x + y == 7;
    }
    return false;
}

}  // namespace

std::uint32_t device_color(const DeviceContext& dc, COLORREF color) {
    std::uint32_t p = pixel_of(resolve_color(dc.handle, color));
    return dc.mono() ? mono_of(p) : p;
}

Pattern solid_pattern(std::uint32_t pixel) {
    Pattern p;
    std::fill(std::begin(p.pixels), std::end(p.pixels), pixel);
    return p;
}

bool realize_brush(const DeviceContext& dc, HBRUSH brush, Pattern& out) {
    auto* b = object_as<BrushObject>(brush);
    if (!b || b->style == BS_NULL) return false;
    out.origin = dc.attr.brush_org;
    switch (b->style) {
        case BS_HATCHED: {
            std::uint32_t fg = device_color(dc, b->color), bg = device_color(dc, dc.attr.bk);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) out.pixels[y * 8 + x] = hatch_bit(b->hatch, x, y) ? fg : bg;
            return true;
        }
        case BS_PATTERN:
        case BS_DIBPATTERN: {
            if (!b->pattern) return false;
            // A monochrome pattern takes the DC's text colour for its black
            // and the background colour for its white.
            std::uint32_t fg = device_color(dc, dc.attr.text), bg = device_color(dc, dc.attr.bk);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    std::uint32_t p = b->pattern->at(x, y);
                    if (b->pattern->mono) p = p ? bg : fg;
                    else if (dc.mono()) p = mono_of(p);
                    out.pixels[y * 8 + x] = p;
                }
            return true;
        }
        default: {
            COLORREF c = b->sys_color >= 0 ? GetSysColor(b->sys_color) : b->color;
            Pattern p = solid_pattern(device_color(dc, c));
            // solid_pattern leaves its origin at zero, so the brush origin is carried over before
            // out is overwritten.
            p.origin = out.origin;
            out = p;
            return true;
        }
    }
}

RealPen realize_pen(const DeviceContext& dc) {
    RealPen pen;
    auto* p = object_as<PenObject>(dc.attr.pen);
    if (!p) return pen;
    pen.style = p->style;
    // A width of 0, or one that scales below a pixel, still draws one pixel wide.
    pen.width = std::max(1, scale_x(dc.attr, p->width));
    pen.color = device_color(dc, p->color);
    // Styled lines are one pixel wide; wider pens draw solid.
    if (pen.width > 1 && pen.style != PS_NULL && pen.style != PS_INSIDEFRAME) pen.style = PS_SOLID;
    return pen;
}

void fill_span(DrawTarget& t, int y, int x0, int x1, const Pattern* pattern, std::uint8_t rop) {
    if (x1 <= x0) return;
    RopRow apply = rop_row(rop);
    std::uint32_t* row = nullptr;
    for (const RECT& c : t.clip->rects()) {
        if (y < c.top || y >= c.bottom) continue;
        int a = std::max(x0, c.left), b = std::min(x1, c.right);
        if (a >= b) continue;
        // Fetched once, and only when a clip rectangle meets this line, so a y outside the clip
        // never asks the surface for a row.
        if (!row) row = t.surface->row(y);
        // The phase comes from a, not x0, so the tile stays aligned whichever clip rectangle
        // starts the run: origin 3 and a = 1 give (1 - 3) & 7 = 6.
        apply(row + a, nullptr, pattern ? pattern->row(y) : nullptr, pattern ? pattern->phase(a) : 0, b - a);
    }
}

void fill_rect(DrawTarget& t, const RECT& r, const Pattern* pattern, std::uint8_t rop) {
    RopRow apply = rop_row(rop);
    // The clip rectangles must not overlap, or an inverting operation would cancel itself where
    // they do.
    for (const RECT& c : t.clip->rects()) {
        int left = std::max(r.left, c.left), right = std::min(r.right, c.right);
        int top = std::max(r.top, c.top), bottom = std::min(r.bottom, c.bottom);
        if (left >= right) continue;
        for (int y = top; y < bottom; ++y)
            apply(t.surface->row(y) + left, nullptr, pattern ? pattern->row(y) : nullptr, pattern ? pattern->phase(left) : 0,
                  right - left);
    }
}

void plot(DrawTarget& t, int x, int y, std::uint32_t color, std::uint8_t rop) {
    if (!t.clip->contains(x, y)) return;
    std::uint32_t* p = t.surface->row(y) + x;
    *p = rop_pixel(rop, color, 0, *p);
}

BOOL fill_logical_rect(HDC hdc, const RECT& r, HBRUSH brush, DWORD rop) {
    DrawTarget t;
    if (!draw_target(hdc, t)) return FALSE;
    std::uint8_t index = rop_index(rop);
    Pattern pattern;
    bool has_pattern = brush && realize_brush(*t.dc, brush, pattern);
    // PATCOPY without a brush handle fails here, while DSTINVERT goes on with no pattern at all.
    if (rop_uses_pattern(index) && !has_pattern) {
        if (brush) return TRUE;  // a null brush paints nothing
        return FALSE;
    }
    fill_rect(t, rect_to_surface(*t.dc, r), has_pattern ? &pattern : nullptr, index);
    return TRUE;
}

}  // namespace vtl::platform
