// Lines and shapes: MoveTo, LineTo, Polyline, Polygon, Rectangle, RoundRect
// and Ellipse. Outlines are drawn with the pen and interiors with the
// brush, both through the DC's binary raster operation (ROP2).
#include <utility>
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/draw.h"
#include "gdi/gdi_internal.h"

namespace vtl::platform {
namespace {

// On and off runs of the pen styles, in pixels.
std::vector<int> dash_runs(int style) {
    // Even entries are drawn and odd ones are gaps, which is why each list has an even length. An
    // empty list stands for an unbroken line.
    switch (style) {
        case PS_DASH: return {18, 6};
        case PS_DOT: return {3, 3};
        case PS_DASHDOT: return {9, 6, 3, 6};
        case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    }
    return {};
}

// A line from a to b without its last pixel.
void draw_line(DrawTarget& t, POINT a, POINT b, const RealPen& pen, std::uint8_t rop) {
    if (pen.null()) return;
    std::vector<int> runs = dash_runs(pen.style);
    bool opaque_gaps = t.dc->attr.bk_mode == OPAQUE;
    std::uint32_t gap_color = device_color(*t.dc, t.dc->attr.bk);
    size_t run = 0;
    int left_in_run = runs.empty() ? 0 : runs[0];
    // Bresenham's method with dy kept negative, so that one error term serves both axes and all
    // directions. From (0,0) to (4,2) it starts with dx 4, dy -2 and err 2, and visits (0,0),
    // (1,1), (2,1) and (3,2).
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int x = a.x, y = a.y;
    // The square reaches half to the left of and above the point. Width 3 covers x-1 to x+1; width
    // 4 covers x-1 to x+2, with the odd pixel on the right and bottom.
    int half = (pen.width - 1) / 2;
    // Stopping before b lets joined segments share a corner without plotting it twice, which under
    // an XOR mode would erase it. A line whose ends coincide draws nothing.
    while (x != b.x || y != b.y) {
        bool on = runs.empty() || run % 2 == 0;
        if (on || opaque_gaps) {
            std::uint32_t color = on ? pen.color : gap_color;
            if (pen.width == 1) {
                plot(t, x, y, color, rop);
            } else {
                Pattern p = solid_pattern(color);
                // Wide pens: a square of the pen's width on every point; the
                // squares overlap, so only copying operations give a clean line.
                fill_rect(t, RECT{x - half, y - half, x - half + pen.width, y - half + pen.width}, &p, rop);
            }
        }
        // Runs are counted in steps along the line, not in true length, so a dash on a diagonal
        // looks longer. The count starts afresh with each call, and so with each segment of a
        // polyline.
        if (!runs.empty() && --left_in_run == 0) {
            run = (run + 1) % runs.size();
            left_in_run = runs[run];
        }
        // Both tests use the value from before err changes; when both hold, the step is diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The pixels of row y inside a rectangle [l, r) x [t, b) whose corners are
// rounded by an ellipse of ew x eh (an ellipse when these are the whole
// size). Pixel centres decide.
bool rounded_span(double l, double t, double r, double b, double ew, double eh, int y, int& x0, int& x1) {
    double yc = y + 0.5;
    if (yc < t || yc > b || r <= l) return false;
    // The radii are limited to half the size, so corners larger than the shape turn it into an
    // ellipse.
    double rx = std::min(ew, r - l) / 2, ry = std::min(eh, b - t) / 2;
    double inset = 0;
    if (rx > 0 && ry > 0) {
        double dy = 0;
        if (yc < t + ry) dy = (t + ry - yc) / ry;
        else if (yc > b - ry) dy = (yc - (b - ry)) / ry;
        if (dy > 1) return false;
        // The circle equation gives how far the curve lies inside the edge on this row. For a
        // circle of 10 at the origin, row 0 has dy 0.9 and an inset of about 2.82, which gives x0
        // 3 and x1 7: pixels 3 to 6. A zero radius leaves the inset at 0 and the edge straight.
        inset = rx - rx * std::sqrt(1 - dy * dy);
    }
    x0 = static_cast<int>(std::ceil(l + inset - 0.5));
    x1 = static_cast<int>(std::floor(r - inset - 0.5)) + 1;
    return x1 > x0;
}

// Rectangle, RoundRect and Ellipse: the outline is the shape less the
// shape inset by the pen's width; the interior is the inset shape.
BOOL draw_rounded(HDC hdc, const char* op, int left, int top, int right, int bottom, int ew, int eh) {
    note_drawing(hdc, op, RECT{left, top, right, bottom});
    DrawTarget t;
    if (!draw_target(hdc, t)) return FALSE;
    RECT r = rect_to_surface(*t.dc, RECT{left, top, right, bottom});
    RealPen pen = realize_pen(*t.dc);
    int w = pen.null() ? 0 : pen.width;
    // Without a pen the shape is one pixel smaller on the right and bottom.
    if (!w) {
        r.right -= 1;
        r.bottom -= 1;
    }
    // The corner sizes may now exceed a shape reduced for the missing pen; the limit in
    // rounded_span absorbs that, and an ellipse stays one.
    ew = scale_x(t.dc->attr, ew);
    eh = scale_y(t.dc->attr, eh);
    Pattern brush;
    bool fill = realize_brush(*t.dc, t.dc->attr.brush, brush);
    Pattern pen_pattern = solid_pattern(pen.color);
    std::uint8_t rop = rop2_index(t.dc->attr.rop2);
    double l = r.left, tp = r.top, rt = r.right, bt = r.bottom;
    for (int y = r.top; y < r.bottom; ++y) {
        int o0, o1;
        if (!rounded_span(l, tp, rt, bt, ew, eh, y, o0, o1)) continue;
        int i0 = o1, i1 = o1;
        // The inset takes w from each side, so the corner diameters lose twice that: 10 with a pen
        // of 1 becomes 8.
        bool inner = rounded_span(l + w, tp + w, rt - w, bt - w, std::max(0, ew - 2 * w), std::max(0, eh - 2 * w), y, i0, i1);
        // rounded_span may have written i0 and i1 before it returned false. Setting both to o1
        // makes the first pen span cover the whole row and the second one empty, as on the top and
        // bottom rows of the outline.
        if (!inner) {
            i0 = o1;
            i1 = o1;
        }
        if (w) {
            // Pen and brush spans meet without overlapping, so a mode that depends on the
            // destination is applied once to a pixel. On a middle row of a rectangle 10 wide with
            // a pen of 1, the pen takes 0 and 9 and the brush 1 to 8.
            fill_span(t, y, o0, std::min(i0, o1), &pen_pattern, rop);
            fill_span(t, y, std::max(i1, o0), o1, &pen_pattern, rop);
        }
        if (fill && inner) fill_span(t, y, i0, i1, &brush, rop);
    }
    return TRUE;
}

// The rows of a polygon under the fill mode; pixel centres decide.
void fill_polygon(DrawTarget& t, const std::vector<POINT>& pts, const Pattern& brush, std::uint8_t rop) {
    if (pts.size() < 3) return;
    int top = pts[0].y, bottom = pts[0].y;
    for (const POINT& p : pts) {
        top = std::min(top, static_cast<int>(p.y));
        bottom = std::max(bottom, static_cast<int>(p.y));
    }
    bool winding = t.dc->attr.poly_fill == WINDING;
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> xs;
    for (int y = top; y < bottom; ++y) {
        double yc = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            POINT a = pts[i], b = pts[(i + 1) % pts.size()];
            if (a.y == b.y) continue;
            // The direction is taken before the swap below, which puts the upper end first and so
            // loses it.
            int dir = a.y < b.y ? 1 : -1;
            if (a.y > b.y) std::swap(a, b);
            // Vertices are whole numbers and yc is a half, so a row never runs through a vertex,
            // and a closed polygon crosses it an even number of times.
            if (yc < a.y || yc >= b.y) continue;
            xs.push_back(Crossing{a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y), dir});
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        int count = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // WINDING adds up directions and fills while the sum is not zero; the other mode fills
            // after an odd number of crossings. Where two loops of the same direction overlap, the
            // sums 1, 2, 1 fill all three spans, while parity leaves the middle one open.
            count += winding ? xs[i].dir : 1;
            bool inside = winding ? count != 0 : (count & 1);
            if (!inside) continue;
            // Both ends round the same way, so neighbouring spans neither overlap nor leave a gap.
            // Crossings at 3.75 and 7.2 give 4 and 7: pixels 4 to 6, whose centres lie between
            // them.
            int x0 = static_cast<int>(std::ceil(xs[i].x - 0.5)), x1 = static_cast<int>(std::ceil(xs[i + 1].x - 0.5));
            fill_span(t, y, x0, x1, &brush, rop);
        }
    }
}

std::vector<POINT> points_on_surface(const DeviceContext& dc, const POINT* points, int count) {
    std::vector<POINT> out;
    for (int i = 0; i < count; ++i) out.push_back(to_surface(dc, points[i].x, points[i].y));
    return out;
}

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;

DWORD WINAPI MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return 0;
    note_drawing(hdc, "MoveTo", RECT{x, y, x, y});
    POINT old = std::exchange(dc->attr.position, POINT{x, y});
    // The old position is packed with x in the low word and y in the high word, so each keeps just
    // 16 bits; MoveToEx hands it back in full.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(old.x), static_cast<WORD>(old.y)));
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return FALSE;
    POINT was = std::exchange(dc->attr.position, POINT{x, y});
    if (old) *old = was;
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    DrawTarget t;
    if (!draw_target(hdc, t)) return FALSE;
    POINT from = t.dc->attr.position;
    note_drawing(hdc, "LineTo", RECT{x, y, x, y});
    draw_line(t, to_surface(*t.dc, from.x, from.y), to_surface(*t.dc, x, y), realize_pen(*t.dc), rop2_index(t.dc->attr.rop2));
    // The position is kept in logical coordinates and moves to the end point although that pixel
    // was not drawn: the next LineTo starts there and draws it.
    t.dc->attr.position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* points, int count) {
    DrawTarget t;
    if (!points || count < 2 || !draw_target(hdc, t)) return FALSE;
    std::vector<POINT> pts = points_on_surface(*t.dc, points, count);
    RealPen pen = realize_pen(*t.dc);
    std::uint8_t rop = rop2_index(t.dc->attr.rop2);
    // The current position is neither used nor moved, and the last point of the whole line stays
    // undrawn.
    for (size_t i = 0; i + 1 < pts.size(); ++i) draw_line(t, pts[i], pts[i + 1], pen, rop);
    return TRUE;
}

BOOL WINAPI PolyPolygon(HDC hdc, const POINT* points, const int* counts, int polygons) {
    DrawTarget t;
    if (!points || !counts || !draw_target(hdc, t)) return FALSE;
    std::uint8_t rop = rop2_index(t.dc->attr.rop2);
    RealPen pen = realize_pen(*t.dc);
    Pattern brush;
    bool fill = realize_brush(*t.dc, t.dc->attr.brush, brush);
    // Polygons are filled and outlined one after another, so the fill mode does not work across
    // them. counts[k] says how many points belong to polygon k, and points moves on by as many.
    for (int k = 0; k < polygons; ++k) {
        std::vector<POINT> pts = points_on_surface(*t.dc, points, counts[k]);
        points += counts[k];
        if (fill) fill_polygon(t, pts, brush, rop);
        // The outline comes after the fill, so it lies on top. The modulo leads from the last
        // point back to the first and closes the figure.
        for (size_t i = 0; i < pts.size(); ++i) draw_line(t, pts[i], pts[(i + 1) % pts.size()], pen, rop);
    }
    return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT* points, int count) { return PolyPolygon(hdc, points, &count, 1); }

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return draw_rounded(hdc, "Rectangle", left, top, right, bottom, 0, 0);
}

BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int ew, int eh) {
    return draw_rounded(hdc, "RoundRect", left, top, right, bottom, ew, eh);
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    // The corners take the whole size, which leaves no straight edge. abs keeps the diameters
    // positive when the corners are given in reverse order.
    return draw_rounded(hdc, "Ellipse", left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}
