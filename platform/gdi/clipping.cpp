// Region objects and the clip region of a DC.
#include "gdi/dc.h"
#include "gdi/draw.h"
#include "gdi/gdi_internal.h"
#include "kernel/ownership.h"

namespace vtl::platform {

// Creates, combines and queries region objects, and keeps the clip region that a DC adds to its
// visible region. Region handles are resolved through region_of, which gives null for a handle
// that is no region, and the exported functions turn that into ERROR or FALSE. The clip functions
// change dc->attr.clip, held in device coordinates, then call clip_changed so that
// DeviceContext::clip_region works out its cached result again. That result is in surface
// coordinates, so the queries convert between it and logical coordinates. The painting functions
// break a region into rectangles and pass each to fill_logical_rect.
Region* region_of(HRGN h) {
    auto* r = object_as<RegionObject>(h);
    return r ? &r->region : nullptr;
}

namespace {

// A logical rectangle in device coordinates.
RECT rect_to_device(const DcAttributes& a, int left, int top, int right, int bottom) {
    // Both corners are mapped first and ordered afterwards, because a negative extent flips an
    // axis. In MM_LOMETRIC with zero origins, top 254 and bottom 0 become -96 and 0.
    POINT p = logical_to_device(a, POINT{left, top}), q = logical_to_device(a, POINT{right, bottom});
    return RECT{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// The clip region as it stands: the one set, or one that takes in all of
// the device (what shows of it is the visible region's business).
Region& current_clip(DeviceContext& dc) {
    if (!dc.attr.clip) dc.attr.clip = Region(RECT{-32768, -32768, 32767, 32767});
    return *dc.attr.clip;
}

int clip_kind(DeviceContext& dc) { return dc.clip_region().kind(); }

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    VTL_OWNED_BY_CALLER();
    RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    return add_object(RegionObject{Region(r)});
}

HRGN WINAPI CreateRectRgnIndirect(LPCRECT rect) {
    VTL_OWNED_BY_CALLER();
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

void WINAPI SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    if (Region* r = region_of(rgn))
        r->set_rect(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
}

int WINAPI CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
    Region* d = region_of(dst);
    Region* ra = region_of(a);
    if (!d || !ra) return ERROR;
    // The work is done on a copy, so dst may be the same region as a or b, and an unknown mode or
    // a bad b leaves dst as it was.
    Region result = *ra;
    if (mode != RGN_COPY) {
        // b is looked up only when the mode needs it, so RGN_COPY works with any value there.
        Region* rb = region_of(b);
        if (!rb) return ERROR;
        switch (mode) {
            case RGN_AND: result.intersect(*rb); break;
            case RGN_OR: result.unite(*rb); break;
            case RGN_XOR: result.exclusive_or(*rb); break;
            case RGN_DIFF: result.subtract(*rb); break;
            default: return ERROR;
        }
    }
    *d = std::move(result);
    return d->kind();
}

BOOL WINAPI EqualRgn(HRGN a, HRGN b) {
    Region* ra = region_of(a);
    Region* rb = region_of(b);
    return ra && rb && ra->equals(*rb) ? TRUE : FALSE;
}

int WINAPI OffsetRgn(HRGN rgn, int dx, int dy) {
    Region* r = region_of(rgn);
    if (!r) return ERROR;
    r->offset(dx, dy);
    return r->kind();
}

int WINAPI GetRgnBox(HRGN rgn, LPRECT rect) {
    Region* r = region_of(rgn);
    if (!r) return ERROR;
    if (rect) *rect = r->bounds();
    return r->kind();
}

BOOL WINAPI PtInRegion(HRGN rgn, int x, int y) {
    Region* r = region_of(rgn);
    return r && r->contains(x, y) ? TRUE : FALSE;
}

BOOL WINAPI RectInRegion(HRGN rgn, LPCRECT rect) {
    Region* r = region_of(rgn);
    return r && rect && r->overlaps(*rect) ? TRUE : FALSE;
}

int WINAPI SelectClipRgn(HDC hdc, HRGN rgn) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return ERROR;
    if (!rgn) {
        // With no clip set, clip_region leaves out the clip step and the visible region alone,
        // within the surface, decides.
        dc->attr.clip.reset();
    } else {
        Region* r = region_of(rgn);
        // A handle that is no region returns before anything changes, so the old clip stays in
        // force.
        if (!r) return ERROR;
        dc->attr.clip = *r;  // a copy: the region object stays the caller's
    }
    dc->clip_changed();
    // The answer describes the effective region, not the one passed in: a plain rectangle that
    // lies wholly outside the visible region gives an empty result.
    return clip_kind(*dc);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return ERROR;
    current_clip(*dc).subtract(rect_to_device(dc->attr, left, top, right, bottom));
    dc->clip_changed();
    return clip_kind(*dc);
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return ERROR;
    current_clip(*dc).intersect(rect_to_device(dc->attr, left, top, right, bottom));
    dc->clip_changed();
    return clip_kind(*dc);
}

int WINAPI OffsetClipRgn(HDC hdc, int dx, int dy) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return ERROR;
    current_clip(*dc).offset(scale_x(dc->attr, dx), scale_y(dc->attr, dy));
    dc->clip_changed();
    return clip_kind(*dc);
}

int WINAPI GetClipBox(HDC hdc, LPRECT rect) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc || !rect) return ERROR;
    const Region& clip = dc->clip_region();
    RECT b = clip.bounds();
    // Empty is answered before the conversion, since mapping an empty box through the origins
    // could give coordinates other than zero.
    if (clip.empty()) {
        *rect = RECT{};
        return NULLREGION;
    }
    // Bounds are in surface coordinates, so the DC's origin comes off before the mapping is
    // undone. With origin.x 100, a left edge at 120 is device 20, which is also logical 20 in
    // MM_TEXT with zero origins.
    POINT p = device_to_logical(dc->attr, POINT{b.left - dc->origin.x, b.top - dc->origin.y});
    POINT q = device_to_logical(dc->attr, POINT{b.right - dc->origin.x, b.bottom - dc->origin.y});
    *rect = RECT{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    return clip.kind();
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return FALSE;
    POINT p = to_surface(*dc, x, y);
    return dc->clip_region().contains(p.x, p.y) ? TRUE : FALSE;
}

BOOL WINAPI RectVisible(HDC hdc, LPCRECT rect) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc || !rect) return FALSE;
    return dc->clip_region().overlaps(rect_to_surface(*dc, *rect)) ? TRUE : FALSE;
}

BOOL WINAPI FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
    DeviceContext* dc = dc_of(hdc);
    Region* r = region_of(rgn);
    if (!dc || !r) return FALSE;
    for (const RECT& piece : r->rects()) fill_logical_rect(hdc, piece, brush, PATCOPY);
    return TRUE;
}

BOOL WINAPI PaintRgn(HDC hdc, HRGN rgn) {
    DeviceContext* dc = dc_of(hdc);
    return dc ? FillRgn(hdc, rgn, dc->attr.brush) : FALSE;
}

BOOL WINAPI InvertRgn(HDC hdc, HRGN rgn) {
    Region* r = region_of(rgn);
    if (!dc_of(hdc) || !r) return FALSE;
    // DSTINVERT uses only the destination's pixels, so no brush is passed.
    for (const RECT& piece : r->rects()) fill_logical_rect(hdc, piece, 0, DSTINVERT);
    return TRUE;
}

BOOL WINAPI FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height) {
    Region* r = region_of(rgn);
    if (!dc_of(hdc) || !r) return FALSE;
    // The frame is the region less the region shrunk by the frame's size.
    Region inner = *r;
    Region shifted;
    // Each pass keeps only points that are still inside after a shift both ways. For a region from
    // x 0 to 10 and width 2, the shifts cover -2 to 8 and 2 to 12, which leaves 2 to 8 as the
    // inner part.
    for (int dx : {-width, width}) {
        shifted = *r;
        shifted.offset(dx, 0);
        inner.intersect(shifted);
    }
    for (int dy : {-height, height}) {
        shifted = *r;
        shifted.offset(0, dy);
        inner.intersect(shifted);
    }
    Region frame = *r;
    // A region too thin for the frame has an empty inner part and is filled whole: x 0 to 5 with
    // width 3 gives -3 to 2 and 3 to 8, which don't meet.
    frame.subtract(inner);
    for (const RECT& piece : frame.rects()) fill_logical_rect(hdc, piece, brush, PATCOPY);
    return TRUE;
}
