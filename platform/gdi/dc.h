// Device contexts: their attributes, the surface they draw on, and the
// clipping that drawing goes through.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gdi/objects.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "platform/win.h"

namespace vtl::platform {

enum class DcKind { Screen, Window, Client, Memory, Info };

// What SaveDC keeps and RestoreDC brings back.
struct DcAttributes {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;
    HPALETTE palette = 0;
    COLORREF text = RGB(0, 0, 0);
    COLORREF bk = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int poly_fill = ALTERNATE;
    int stretch = BLACKONWHITE;
    UINT text_align = TA_LEFT | TA_TOP;
    int char_extra = 0;
    int break_extra = 0;
    int break_count = 0;
    POINT brush_org{};
    POINT position{};
    int map_mode = MM_TEXT;
    POINT window_org{};
    POINT viewport_org{};
    SIZE window_ext{1, 1};
    SIZE viewport_ext{1, 1};
    // The clip region in device coordinates (relative to the DC's origin).
    std::optional<Region> clip;
};

struct DeviceContext {
    HDC handle = 0;
    DcKind kind = DcKind::Memory;
    HWND hwnd = 0;
    bool own = false;  // a window's own DC (CS_OWNDC): ReleaseDC keeps it
    HINSTANCE owner = 0;  // who asked for it (kernel/ownership.h)
    DcAttributes attr;
    std::vector<DcAttributes> saved;
    POINT origin{};  // where device (0, 0) lies on the surface
    Region visible;  // surface coordinates
    bool clip_stale = true;
    Region effective_clip;  // visible and clip together, surface coordinates
    std::uint64_t windows_serial_seen = 0;
    // BeginPaint's DC: the update region (device coordinates), which
    // bounds the visible region.
    std::optional<Region> paint_region;

    Surface* surface() const;
    bool mono() const;
    // The region drawing may touch, in surface coordinates.
    const Region& clip_region();
    void clip_changed() { clip_stale = true; }
};

DeviceContext* dc_of(HDC hdc);

// Logical to device coordinates and back, through the mapping mode.
POINT logical_to_device(const DcAttributes& a, POINT p);
POINT device_to_logical(const DcAttributes& a, POINT p);
// A logical point on the DC's surface.
POINT to_surface(const DeviceContext& dc, int x, int y);
// A logical rectangle on the surface, ordered so that left <= right.
RECT rect_to_surface(const DeviceContext& dc, const RECT& r);
// A horizontal or vertical logical size in device pixels.
int scale_x(const DcAttributes& a, int dx);
int scale_y(const DcAttributes& a, int dy);

// Everything a drawing operation needs; false when the DC is unknown.
struct DrawTarget {
    DeviceContext* dc = nullptr;
    Surface* surface = nullptr;
    const Region* clip = nullptr;
};
bool draw_target(HDC hdc, DrawTarget& t);

// GDI's side of window DCs, which the window manager (USER) makes and
// places: GDI keeps the table and draws; USER says where a window DC lies
// and what of it shows, and GDI never reads a window.
DeviceContext* new_dc(DcKind kind, HWND hwnd);
// Frees a DC and what waited for it to be deselected.
void forget_dc(DeviceContext* dc);
// Where device (0, 0) of a window DC lies on the screen, and what of the
// screen it may draw on (screen coordinates).
void set_dc_placement(DeviceContext* dc, POINT origin, Region visible);
// The window manager's function that places a window DC again when the
// windows changed since it was placed (note_windows_changed).
void set_window_dc_placer(void (*placer)(DeviceContext*));

}  // namespace vtl::platform
