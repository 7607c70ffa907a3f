// BitBlt, StretchBlt, PatBlt, SetPixel and GetPixel.
#include <algorithm>
#include <vector>

#include "gdi/draw.h"

namespace vtl::platform {
namespace {

// How a source pixel becomes a destination pixel between the two kinds of
// surface: monochrome into colour takes the destination's text colour for
// black and its background colour for white; colour into monochrome gives
// white where the source has its background colour.
struct Conversion {
    enum Kind { Same, MonoToColor, ColorToMono } kind = Same;
    std::uint32_t fg = 0, bg = 0, src_bk = 0;
    std::uint32_t operator()(std::uint32_t p) const {
        switch (kind) {
            case MonoToColor: return p ? bg : fg;
            case ColorToMono: return p == src_bk ? kWhite : kBlack;
            default: return p;
        }
    }
};

Conversion conversion_between(const DeviceContext& src, const DeviceContext& dst) {
    Conversion c;
    bool sm = src.mono(), dm = dst.mono();
    if (sm && !dm) {
        c.kind = Conversion::MonoToColor;
        c.fg = device_color(dst, dst.attr.text);
        c.bg = device_color(dst, dst.attr.bk);
    } else if (!sm && dm) {
        c.kind = Conversion::ColorToMono;
        c.src_bk = pixel_of(resolve_color(src.handle, src.attr.bk));
    }
    return c;
}

// The pixels a start and an extent take in: a negative extent runs from
// the start pixel backwards (x, x - 1, ..., x + extent + 1).
struct Span {
    int first = 0;  // the lowest pixel
    int count = 0;
    bool reversed = false;
};

Span span_of(int start, int extent) {
    if (extent >= 0) return Span{start, extent, false};
    return Span{start + extent + 1, -extent, true};
}

// The source pixel for each destination pixel, in the destination's
// ascending order: nearest pixel, mirrored when the two run opposite ways.
std::vector<int> source_positions(const Span& dst, const Span& src) {
    std::vector<int> out(static_cast<size_t>(dst.count));
    bool mirror = dst.reversed != src.reversed;
    for (int i = 0; i < dst.count; ++i) {
        int k = static_cast<int>((2LL * i + 1) * src.count / (2LL * dst.count));
        out[static_cast<size_t>(i)] = mirror ? src.first + src.count - 1 - k : src.first + k;
    }
    return out;
}

BOOL transfer(HDC hdst, int x, int y, int cx, int cy, HDC hsrc, int sx, int sy, int scx, int scy, DWORD rop,
              bool stretch) {
    std::uint8_t index = rop_index(rop);
    if (!rop_uses_source(index)) return fill_logical_rect(hdst, RECT{x, y, x + cx, y + cy}, dc_of(hdst) ? dc_of(hdst)->attr.brush : 0, rop);
    DrawTarget t;
    if (!draw_target(hdst, t)) return FALSE;
    DeviceContext* src = dc_of(hsrc);
    Surface* ss = src ? src->surface() : nullptr;
    if (!ss) return FALSE;
    // Destination and source corners on their surfaces; the signs of the
    // extents there decide mirroring.
    POINT d0 = to_surface(*t.dc, x, y), d1 = to_surface(*t.dc, x + cx, y + cy);
    POINT s0 = to_surface(*src, sx, sy), s1 = to_surface(*src, sx + (stretch ? scx : cx), sy + (stretch ? scy : cy));
    Span dx = span_of(d0.x, d1.x - d0.x), dy = span_of(d0.y, d1.y - d0.y);
    Span sxs = span_of(s0.x, s1.x - s0.x), sys = span_of(s0.y, s1.y - s0.y);
    if (!dx.count || !dy.count || !sxs.count || !sys.count) return TRUE;
    std::vector<int> xs = source_positions(dx, sxs);
    std::vector<int> ys = source_positions(dy, sys);
    int dw = dx.count, dh = dy.count;
    d0 = POINT{dx.first, dy.first};
    d1 = POINT{dx.first + dw, dy.first + dh};
    Conversion convert = conversion_between(*src, *t.dc);
    Pattern pattern;
    bool has_pattern = rop_uses_pattern(index) && realize_brush(*t.dc, t.dc->attr.brush, pattern);
    if (rop_uses_pattern(index) && !has_pattern) pattern = solid_pattern(kBlack);
    RopRow apply = rop_row(index);
    // The source is read whole before the destination changes, so that a
    // blit within one surface (scrolling) reads what was there before.
    std::vector<std::uint32_t> buffer(static_cast<size_t>(dw) * static_cast<size_t>(dh));
    std::vector<unsigned char> inside(buffer.size());
    for (int j = 0; j < dh; ++j) {
        int syy = ys[static_cast<size_t>(j)];
        for (int i = 0; i < dw; ++i) {
            int sxx = xs[static_cast<size_t>(i)];
            size_t k = static_cast<size_t>(j) * static_cast<size_t>(dw) + static_cast<size_t>(i);
            if (ss->contains(sxx, syy)) {
                buffer[k] = convert(ss->at(sxx, syy));
                inside[k] = 1;
            }
        }
    }
    for (const RECT& c : t.clip->rects()) {
        int left = std::max(d0.x, static_cast<int>(c.left)), right = std::min(d1.x, static_cast<int>(c.right));
        int top = std::max(d0.y, static_cast<int>(c.top)), bottom = std::min(d1.y, static_cast<int>(c.bottom));
        for (int yy = top; yy < bottom; ++yy) {
            const std::uint32_t* srow = buffer.data() + static_cast<size_t>(yy - d0.y) * static_cast<size_t>(dw);
            const unsigned char* irow = inside.data() + static_cast<size_t>(yy - d0.y) * static_cast<size_t>(dw);
            std::uint32_t* drow = t.surface->row(yy);
            // Pixels whose source lies off its surface stay as they are.
            int xx = left;
            while (xx < right) {
                while (xx < right && !irow[xx - d0.x]) ++xx;
                int run = xx;
                while (run < right && irow[run - d0.x]) ++run;
                if (run > xx)
                    apply(drow + xx, srow + (xx - d0.x), pattern.row(yy), pattern.phase(xx), run - xx);
                xx = run;
            }
        }
    }
    return TRUE;
}

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;

BOOL WINAPI BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY, DWORD rop) {
    return transfer(dst, x, y, cx, cy, src, srcX, srcY, cx, cy, rop, false);
}

BOOL WINAPI StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY, int srcCx, int srcCy,
                       DWORD rop) {
    return transfer(dst, x, y, cx, cy, src, srcX, srcY, srcCx, srcCy, rop, true);
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc || rop_uses_source(rop_index(rop))) return FALSE;
    return fill_logical_rect(hdc, RECT{x, y, x + cx, y + cy}, dc->attr.brush, rop);
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DrawTarget t;
    if (!draw_target(hdc, t)) return static_cast<COLORREF>(-1);
    POINT p = to_surface(*t.dc, x, y);
    if (!t.clip->contains(p.x, p.y)) return static_cast<COLORREF>(-1);
    std::uint32_t pixel = device_color(*t.dc, color);
    t.surface->row(p.y)[p.x] = pixel;
    return colorref_of(pixel);
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = dc_of(hdc);
    Surface* s = dc ? dc->surface() : nullptr;
    if (!s) return static_cast<COLORREF>(-1);
    POINT p = to_surface(*dc, x, y);
    if (!dc->clip_region().contains(p.x, p.y)) return static_cast<COLORREF>(-1);
    return colorref_of(s->at(p.x, p.y));
}
