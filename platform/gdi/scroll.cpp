// ScrollDC: pixels moved within a DC, and the part that scrolling uncovers
// (or could not fill from pixels that showed) handed back.
#include <algorithm>
#include <vector>

#include "gdi/dc.h"
#include "gdi/gdi_internal.h"

namespace vtl::platform {
namespace {

// Moves pixels within a DC and reports the area the move left unfilled. ScrollDC scales the
// logical distances and calls scroll_pixels, which works in surface coordinates and returns the
// uncovered region in device coordinates. The caller receives that region and its bounding box,
// the latter in logical units. scroll_dc_pixels takes its distances unscaled.
RECT clip_box_on_surface(DeviceContext& dc) { return dc.clip_region().bounds(); }

// Moves the pixels; returns the uncovered region in device coordinates.
Region scroll_pixels(DeviceContext& dc, int dx, int dy, const RECT* scroll, const RECT* clip) {
    Surface* s = dc.surface();
    if (!s) return Region();
    RECT sr = scroll ? rect_to_surface(dc, *scroll) : clip_box_on_surface(dc);
    RECT cr = clip ? rect_to_surface(dc, *clip) : sr;
    const Region& vis = dc.clip_region();
    // Only visible pixels are worth reading, and only target may be written. Scrolling columns 0
    // to 100 by dx = 10 fills 10 to 100 and leaves 0 to 10 uncovered.
    Region source(sr);
    source.intersect(vis);
    Region target(sr);
    target.intersect(cr);
    target.intersect(vis);
    Region filled = source;
    filled.offset(dx, dy);
    filled.intersect(target);
    // Read the whole source first: the two overlap.
    RECT box = source.bounds();
    int bw = box.right - box.left, bh = box.bottom - box.top;
    std::vector<std::uint32_t> copy(static_cast<size_t>(std::max(bw, 0)) * static_cast<size_t>(std::max(bh, 0)));
    for (int y = 0; y < bh; ++y)
        std::copy_n(s->row(box.top + y) + box.left, bw, copy.begin() + static_cast<long>(y) * bw);
    for (const RECT& r : filled.rects())
        for (int y = r.top; y < r.bottom; ++y) {
            // A destination pixel maps back by (dx, dy) and then into the copy: with dy = 5 and
            // box.top = 0, row 12 reads copy row 7.
            const std::uint32_t* from = copy.data() + static_cast<size_t>(y - dy - box.top) * static_cast<size_t>(bw) + (r.left - dx - box.left);
            std::copy_n(from, r.right - r.left, s->row(y) + r.left);
        }
    s->serial++;
    Region uncovered = target;
    uncovered.subtract(filled);
    // Taking the DC's origin off turns surface coordinates into device ones.
    uncovered.offset(-dc.origin.x, -dc.origin.y);
    return uncovered;
}

RECT logical_bounds(const DeviceContext& dc, const Region& device) {
    RECT b = device.bounds();
    if (device.empty()) return RECT{};
    POINT p = device_to_logical(dc.attr, POINT{b.left, b.top}), q = device_to_logical(dc.attr, POINT{b.right, b.bottom});
    // The mapping may flip an axis, so the corners are sorted again.
    return RECT{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

}  // namespace

Region scroll_dc_pixels(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip) {
    DeviceContext* dc = dc_of(hdc);
    return dc ? scroll_pixels(*dc, dx, dy, scroll, clip) : Region();
}

}  // namespace vtl::platform

using namespace vtl::platform;

BOOL WINAPI ScrollDC(HDC hdc, int dx, int dy, LPCRECT scroll, LPCRECT clip, HRGN update, LPRECT updateRect) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return FALSE;
    Region uncovered = scroll_pixels(*dc, scale_x(dc->attr, dx), scale_y(dc->attr, dy), scroll, clip);
    if (auto* r = object_as<RegionObject>(update)) r->region = uncovered;
    if (updateRect) *updateRect = logical_bounds(*dc, uncovered);
    return TRUE;
}
