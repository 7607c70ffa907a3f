// Device contexts: the table, GetDC and its relatives, SaveDC and RestoreDC,
// the attributes, the mapping of coordinates and SelectObject.
#include "gdi/dc.h"

#include <utility>
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "gdi/gdi_boot.h"
#include "gdi/gdi_internal.h"
#include "kernel/machine.h"
#include "kernel/ownership.h"

namespace vtl::platform {
namespace {

// Owns the device contexts, keyed by handle, and carries out their attribute, mapping, save and
// selection calls. Exported functions find their DC with dc_of, often through with_dc, which
// supplies the failure value for an unknown handle. Drawing code goes through draw_target, which
// yields the surface and the clip region; the latter is cached and worked out again once
// clip_changed has marked it stale. Changes to the window tree only raise windows_serial here, and
// a window DC is placed again when its clip region is next asked for. reset_device_contexts must
// run before DCs can be made.
struct DcTable {
    std::unordered_map<HDC, std::unique_ptr<DeviceContext>> dcs;
    std::uint64_t windows_serial = 0;
};

// Null before reset_device_contexts and after free_device_contexts. In that state dc_of finds
// nothing and new_dc makes nothing.
DcTable* g_dcs = nullptr;
// The window manager's: places a window DC as the window tree stands now.
void (*g_placer)(DeviceContext*) = nullptr;

void count_dcs(CountsByOwner& counts) {
    if (!g_dcs) return;
    for (auto& [handle, dc] : g_dcs->dcs) ++counts[dc->owner].dcs;
}

ObjectCounter g_counter(count_dcs);

}  // namespace

// The table owns the new DC and the pointer returned is only borrowed. It stays good while other
// DCs come and go, since the map holds unique_ptrs, and ends with forget_dc or with the table.
// Returns null when there is no table.
DeviceContext* new_dc(DcKind kind, HWND hwnd) {
    if (!g_dcs) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->handle = allocate_gdi_handle();
    dc->kind = kind;
    dc->hwnd = hwnd;
    dc->owner = calling_owner();
    dc->attr.pen = stock_object(BLACK_PEN);
    dc->attr.brush = stock_object(WHITE_BRUSH);
    dc->attr.font = stock_object(SYSTEM_FONT);
    dc->attr.palette = stock_object(DEFAULT_PALETTE);
    // A memory DC starts on the stock bitmap with a visible region of one pixel; SelectObject
    // widens it to the bounds of the bitmap put in. The other kinds start with the whole screen
    // visible, which set_dc_placement can replace.
    if (kind == DcKind::Memory) {
        dc->attr.bitmap = stock_bitmap();
        dc->visible = Region(RECT{0, 0, 1, 1});
    } else {
        dc->visible = Region(screen_surface().bounds());
    }
    DeviceContext* raw = dc.get();
    g_dcs->dcs.emplace(raw->handle, std::move(dc));
    return raw;
}

void set_dc_placement(DeviceContext* dc, POINT origin, Region visible) {
    dc->origin = origin;
    dc->visible = std::move(visible);
    // Noting the current serial marks this placement as up to date, so clip_region doesn't call
    // the placer again until the windows next change.
    dc->windows_serial_seen = g_dcs ? g_dcs->windows_serial : 0;
    dc->clip_changed();
}

void set_window_dc_placer(void (*placer)(DeviceContext*)) { g_placer = placer; }

void forget_dc(DeviceContext* dc) {
    // The handles, including those in saved states, are copied out first because the erase below
    // destroys the DC that holds them. They are released only after it, when
    // object_selected_anywhere no longer finds them through this DC.
    std::vector<HGDIOBJ> held = {dc->attr.pen, dc->attr.brush, dc->attr.font, dc->attr.bitmap, dc->attr.palette};
    for (auto& s : dc->saved) held.insert(held.end(), {s.pen, s.brush, s.font, s.bitmap, s.palette});
    // The bitmap's mark is cleared only if it names this DC, so a mark left by another DC stays.
    if (auto* bm = object_as<BitmapObject>(dc->attr.bitmap); bm && bm->selected_in == dc->handle) bm->selected_in = 0;
    g_dcs->dcs.erase(dc->handle);
    for (HGDIOBJ h : held) release_if_pending(h);
}

namespace {

// x goes in the low word and y in the high word, each cut to 16 bits: (-1, 2) becomes 0x0002FFFF.
// Callers that need full values have the Ex functions.
DWORD pack(POINT p) { return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y))); }
DWORD pack(SIZE s) { return static_cast<DWORD>(MAKELONG(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy))); }

// The fixed scales of the metric and English mapping modes, in device
// pixels per logical unit at 96 pixels per inch.
void fixed_extents(DcAttributes& a) {
    // MM_ISOTROPIC and MM_ANISOTROPIC have no case, so they keep the extents of the mode before
    // until the caller sets others. In MM_LOMETRIC 254 units of a tenth of a millimetre make one
    // inch, hence 96 pixels; the negative y extent makes logical y grow upwards.
    switch (a.map_mode) {
        case MM_LOMETRIC: a.window_ext = SIZE{254, 254}; a.viewport_ext = SIZE{96, -96}; break;
        case MM_HIMETRIC: a.window_ext = SIZE{2540, 2540}; a.viewport_ext = SIZE{96, -96}; break;
        case MM_LOENGLISH: a.window_ext = SIZE{100, 100}; a.viewport_ext = SIZE{96, -96}; break;
        case MM_HIENGLISH: a.window_ext = SIZE{1000, 1000}; a.viewport_ext = SIZE{96, -96}; break;
        case MM_TWIPS: a.window_ext = SIZE{1440, 1440}; a.viewport_ext = SIZE{96, -96}; break;
        case MM_TEXT: a.window_ext = SIZE{1, 1}; a.viewport_ext = SIZE{1, 1}; break;
    }
}

// Runs f on the DC, or returns fail for an unknown handle without calling f. T is deduced from
// fail and from nothing else, so the type of that argument fixes the return type, as with
// DWORD{0}.
template <class T, class F>
T with_dc(HDC hdc, T fail, F f) {
    DeviceContext* dc = dc_of(hdc);
    return dc ? f(*dc) : fail;
}

}  // namespace

// Deleting the table destroys its DCs, so DeviceContext pointers obtained earlier must not be used
// after this.
void reset_device_contexts() {
    delete g_dcs;
    g_dcs = new DcTable();
}

void free_device_contexts() {
    delete g_dcs;
    g_dcs = nullptr;
}

DeviceContext* dc_of(HDC hdc) {
    if (!g_dcs || !hdc) return nullptr;
    auto it = g_dcs->dcs.find(hdc);
    return it == g_dcs->dcs.end() ? nullptr : it->second.get();
}

Surface* DeviceContext::surface() const {
    // A memory DC draws on whatever bitmap is selected now, so the result changes with
    // SelectObject and RestoreDC. An information DC has no surface, which makes draw_target fail
    // and its clip region empty.
    if (kind == DcKind::Memory) {
        auto* bm = object_as<BitmapObject>(attr.bitmap);
        return bm ? bm->surface.get() : nullptr;
    }
    if (kind == DcKind::Info) return nullptr;
    return &screen_surface();
}

bool DeviceContext::mono() const {
    Surface* s = surface();
    return s && s->mono;
}

const Region& DeviceContext::clip_region() {
    // This comes before the stale test because placing the DC through set_dc_placement marks the
    // clip stale. The serial is noted before the placer is called, so a call to clip_region from
    // inside the placer doesn't start another placement.
    if (g_dcs && g_placer && (kind == DcKind::Window || kind == DcKind::Client) &&
        windows_serial_seen != g_dcs->windows_serial) {
        windows_serial_seen = g_dcs->windows_serial;
        g_placer(this);
    }
    if (!clip_stale) return effective_clip;
    effective_clip = visible;
    // Drawing must stay within the pixels that exist, so the visible region is cut to the surface;
    // without a surface nothing may be drawn.
    if (Surface* s = surface()) effective_clip.intersect(s->bounds());
    else effective_clip.clear();
    if (attr.clip) {
        // The stored clip is relative to the DC's origin, so a copy is shifted to surface
        // coordinates and the attribute stays as it was. With origin (100, 50), a clip of (0, 0,
        // 10, 10) becomes (100, 50, 110, 60). A window that moves thus keeps its clip in the same
        // place within it.
        Region c = *attr.clip;
        c.offset(origin.x, origin.y);
        effective_clip.intersect(c);
    }
    clip_stale = false;
    return effective_clip;
}

// Saved states count as well as current attributes, since RestoreDC can bring any of those handles
// back into use.
bool object_selected_anywhere(HGDIOBJ h) {
    if (!g_dcs) return false;
    for (auto& [handle, dc] : g_dcs->dcs) {
        const DcAttributes& a = dc->attr;
        if (a.pen == h || a.brush == h || a.font == h || a.bitmap == h || a.palette == h) return true;
        for (auto& s : dc->saved)
            if (s.pen == h || s.brush == h || s.font == h || s.bitmap == h || s.palette == h) return true;
    }
    return false;
}

POINT logical_to_device(const DcAttributes& a, POINT p) {
    if (a.map_mode == MM_TEXT)
        return POINT{p.x - a.window_org.x + a.viewport_org.x, p.y - a.window_org.y + a.viewport_org.y};
    // The products are formed in 64 bits so that large coordinates don't overflow before the
    // division, and a zero extent counts as 1 to avoid dividing by zero. The division drops the
    // fraction: in MM_LOMETRIC x 254 gives 96, but x 1 gives 96 / 254, which is 0.
    long long wx = a.window_ext.cx ? a.window_ext.cx : 1, wy = a.window_ext.cy ? a.window_ext.cy : 1;
    return POINT{static_cast<int>((p.x - a.window_org.x) * static_cast<long long>(a.viewport_ext.cx) / wx) + a.viewport_org.x,
                 static_cast<int>((p.y - a.window_org.y) * static_cast<long long>(a.viewport_ext.cy) / wy) + a.viewport_org.y};
}

POINT device_to_logical(const DcAttributes& a, POINT p) {
    if (a.map_mode == MM_TEXT)
        return POINT{p.x - a.viewport_org.x + a.window_org.x, p.y - a.viewport_org.y + a.window_org.y};
    // The inverse of logical_to_device, with the extents swapped, but not exact, since both
    // divisions truncate. In MM_LOMETRIC logical x 100 maps to 9600 / 254 = 37, and 37 maps back
    // to 9398 / 96 = 97.
    long long vx = a.viewport_ext.cx ? a.viewport_ext.cx : 1, vy = a.viewport_ext.cy ? a.viewport_ext.cy : 1;
    return POINT{static_cast<int>((p.x - a.viewport_org.x) * static_cast<long long>(a.window_ext.cx) / vx) + a.window_org.x,
                 static_cast<int>((p.y - a.viewport_org.y) * static_cast<long long>(a.window_ext.cy) / vy) + a.window_org.y};
}

int scale_x(const DcAttributes& a, int dx) {
    if (a.map_mode == MM_TEXT || !a.window_ext.cx) return dx;
    return static_cast<int>(std::llabs(static_cast<long long>(dx) * a.viewport_ext.cx / a.window_ext.cx));
}

int scale_y(const DcAttributes& a, int dy) {
    if (a.map_mode == MM_TEXT || !a.window_ext.cy) return dy;
    // Origins play no part in a size. The absolute value makes up for the negative y extents of
    // the metric and English modes: a height of 254 in MM_LOMETRIC works out as -96 and is
    // returned as 96.
    return static_cast<int>(std::llabs(static_cast<long long>(dy) * a.viewport_ext.cy / a.window_ext.cy));
}

POINT to_surface(const DeviceContext& dc, int x, int y) {
    POINT d = logical_to_device(dc.attr, POINT{x, y});
    return POINT{d.x + dc.origin.x, d.y + dc.origin.y};
}

RECT rect_to_surface(const DeviceContext& dc, const RECT& r) {
    POINT a = to_surface(dc, r.left, r.top), b = to_surface(dc, r.right, r.bottom);
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool draw_target(HDC hdc, DrawTarget& t) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return false;
    t.dc = dc;
    t.surface = dc->surface();
    // An information DC, or a memory DC whose bitmap can't be found, stops here, so callers may
    // rely on a non-null surface after true.
    if (!t.surface) return false;
    // This points at the DC's own cached region, so it must not be kept past a change to the DC's
    // clip or placement.
    t.clip = &dc->clip_region();
    // The serial rises when a target is handed out, before any pixel is drawn, so it counts
    // drawing calls that got this far and not actual changes.
    t.surface->serial++;
    return true;
}

HWND dc_window(HDC hdc) {
    DeviceContext* dc = dc_of(hdc);
    return dc ? dc->hwnd : 0;
}

void note_windows_changed() {
    // Only the counter moves here, so many window changes in a row cost one placement per window
    // DC, at its next clip_region call.
    if (g_dcs) g_dcs->windows_serial++;
}

}  // namespace vtl::platform

using namespace vtl::platform;

// The DC passed in is not looked at: the result is a memory DC on the stock bitmap in any case,
// and takes its format from the bitmap selected later.
HDC WINAPI CreateCompatibleDC(HDC) {
    VTL_OWNED_BY_CALLER();
    DeviceContext* dc = new_dc(DcKind::Memory, 0);
    return dc ? dc->handle : 0;
}

HDC WINAPI CreateDC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
    VTL_OWNED_BY_CALLER();
    // The comparison ignores case, so "display" works too. Any other driver name, or none, gives
    // 0.
    if (!driver || lstrcmpi(driver, "DISPLAY") != 0) return 0;
    DeviceContext* dc = new_dc(DcKind::Screen, 0);
    return dc ? dc->handle : 0;
}

HDC WINAPI CreateIC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
    VTL_OWNED_BY_CALLER();
    if (!driver || lstrcmpi(driver, "DISPLAY") != 0) return 0;
    DeviceContext* dc = new_dc(DcKind::Info, 0);
    return dc ? dc->handle : 0;
}

BOOL WINAPI DeleteDC(HDC hdc) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return FALSE;
    forget_dc(dc);
    return TRUE;
}

int WINAPI SaveDC(HDC hdc) {
    return with_dc(hdc, 0, [](DeviceContext& dc) {
        // The whole attribute set is copied, clip region included. The number returned is the new
        // depth, so the first save gives 1, and RestoreDC accepts it as its level.
        dc.saved.push_back(dc.attr);
        return static_cast<int>(dc.saved.size());
    });
}

BOOL WINAPI RestoreDC(HDC hdc, int saved) {
    return with_dc(hdc, FALSE, [&](DeviceContext& dc) -> BOOL {
        int n = static_cast<int>(dc.saved.size());
        // Positive levels count from the first save, negative ones back from the latest. With
        // three saves, -1 gives 3 + -1 + 1 = 3 and -3 gives 1, while 0, 4 and -4 fall outside and
        // fail with nothing changed.
        int target = saved < 0 ? n + saved + 1 : saved;
        if (target < 1 || target > n) return FALSE;
        std::vector<HGDIOBJ> before = {dc.attr.pen, dc.attr.brush, dc.attr.font, dc.attr.bitmap, dc.attr.palette};
        HBITMAP old_bitmap = dc.attr.bitmap;
        // The copy must come before the resize, which destroys this entry along with the later
        // ones. Restoring level 1 of 3 leaves no saved states.
        dc.attr = dc.saved[static_cast<size_t>(target - 1)];
        dc.saved.resize(static_cast<size_t>(target - 1));
        // If the bitmap changes, the mark that ties a bitmap to its DC has to move with it, and
        // the visible region has to take the size of the restored bitmap.
        if (dc.kind == DcKind::Memory && dc.attr.bitmap != old_bitmap) {
            if (auto* bm = object_as<BitmapObject>(old_bitmap); bm && bm->selected_in == dc.handle) bm->selected_in = 0;
            if (auto* bm = object_as<BitmapObject>(dc.attr.bitmap)) {
                bm->selected_in = dc.handle;
                dc.visible = Region(bm->surface->bounds());
            }
        }
        dc.clip_changed();
        for (HGDIOBJ h : before) release_if_pending(h);
        return TRUE;
    });
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ obj) {
    DeviceContext* dc = dc_of(hdc);
    GdiObject* o = find_object(obj);
    // An object already waiting to be deleted can't be selected again; 0 tells the caller that
    // nothing changed.
    if (!dc || !o || o->delete_pending) return 0;
    HGDIOBJ old = 0;
    if (std::holds_alternative<PenObject>(o->data)) {
        old = std::exchange(dc->attr.pen, obj);
    } else if (std::holds_alternative<BrushObject>(o->data)) {
        old = std::exchange(dc->attr.brush, obj);
    } else if (std::holds_alternative<FontObject>(o->data)) {
        old = std::exchange(dc->attr.font, obj);
    } else if (auto* bm = std::get_if<BitmapObject>(&o->data)) {
        if (dc->kind != DcKind::Memory) return 0;
        // A bitmap may be in only one memory DC at a time. The dc_of test lets it through when the
        // DC named in the mark no longer exists, and the stock bitmap, which each new memory DC
        // starts with, is exempt.
        if (bm->selected_in && bm->selected_in != hdc && dc_of(bm->selected_in) && !o->stock) return 0;
        old = std::exchange(dc->attr.bitmap, obj);
        // The old mark is cleared before the new one is set. In the other order, selecting the
        // bitmap that is already in place would wipe its own mark.
        if (auto* prev = object_as<BitmapObject>(old); prev && prev->selected_in == hdc) prev->selected_in = 0;
        bm->selected_in = hdc;
        dc->visible = Region(bm->surface->bounds());
        dc->clip_changed();
    } else if (std::holds_alternative<RegionObject>(o->data)) {
        // For a region the result is the kind of the resulting clip region, not a previous handle,
        // so it can't be selected back. SelectClipRgn copies the region, so the handle is not held
        // by the DC.
        return static_cast<HGDIOBJ>(SelectClipRgn(hdc, obj));
    } else {
        return 0;
    }
    // When the same object is selected again it is still in use, so it must not be released.
    if (old != obj) release_if_pending(old);
    return old;
}

// ---- Attributes

#define VTL_DC_ATTRIBUTE(Type, Set, Get, field)                                    \
    Type WINAPI Set(HDC hdc, Type value) {                                         \
        return with_dc(hdc, Type{}, [&](DeviceContext& dc) { return std::exchange(dc.attr.field, value); }); \
    }                                                                              \
    Type WINAPI Get(HDC hdc) {                                                     \
        return with_dc(hdc, Type{}, [](DeviceContext& dc) { return dc.attr.field; }); \
    }

// Each setter returns the value it replaced. An unknown DC gives 0, which for a colour can't be
// told from black.
VTL_DC_ATTRIBUTE(COLORREF, SetTextColor, GetTextColor, text)
VTL_DC_ATTRIBUTE(COLORREF, SetBkColor, GetBkColor, bk)
VTL_DC_ATTRIBUTE(UINT, SetTextAlign, GetTextAlign, text_align)
VTL_DC_ATTRIBUTE(int, SetTextCharacterExtra, GetTextCharacterExtra, char_extra)
#undef VTL_DC_ATTRIBUTE

// Modes outside their range leave the DC as it is and answer 0.
#define VTL_DC_MODE(Set, Get, field, low, high)                                     \
    int WINAPI Set(HDC hdc, int mode) {                                             \
        if (mode < (low) || mode > (high)) return 0;                                \
        return with_dc(hdc, 0, [&](DeviceContext& dc) { return std::exchange(dc.attr.field, mode); }); \
    }                                                                               \
    int WINAPI Get(HDC hdc) {                                                       \
        return with_dc(hdc, 0, [](DeviceContext& dc) { return dc.attr.field; });    \
    }

VTL_DC_MODE(SetBkMode, GetBkMode, bk_mode, TRANSPARENT, OPAQUE)
VTL_DC_MODE(SetROP2, GetROP2, rop2, R2_BLACK, R2_WHITE)
VTL_DC_MODE(SetPolyFillMode, GetPolyFillMode, poly_fill, ALTERNATE, WINDING)
VTL_DC_MODE(SetStretchBltMode, GetStretchBltMode, stretch, BLACKONWHITE, COLORONCOLOR)
#undef VTL_DC_MODE

int WINAPI SetTextJustification(HDC hdc, int breakExtra, int breakCount) {
    return with_dc(hdc, 0, [&](DeviceContext& dc) {
        dc.attr.break_extra = breakExtra;
        dc.attr.break_count = breakCount;
        return 1;
    });
}

DWORD WINAPI SetBrushOrg(HDC hdc, int x, int y) {
    return with_dc(hdc, DWORD{0}, [&](DeviceContext& dc) { return pack(std::exchange(dc.attr.brush_org, POINT{x, y})); });
}

DWORD WINAPI GetBrushOrg(HDC hdc) { return with_dc(hdc, DWORD{0}, [](DeviceContext& dc) { return pack(dc.attr.brush_org); }); }

DWORD WINAPI GetCurrentPosition(HDC hdc) {
    return with_dc(hdc, DWORD{0}, [](DeviceContext& dc) { return pack(dc.attr.position); });
}

BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT pt) {
    return with_dc(hdc, FALSE, [&](DeviceContext& dc) {
        if (pt) *pt = dc.attr.position;
        return TRUE;
    });
}

DWORD WINAPI GetDCOrg(HDC hdc) { return with_dc(hdc, DWORD{0}, [](DeviceContext& dc) { return pack(dc.origin); }); }

// ---- Mapping

int WINAPI SetMapMode(HDC hdc, int mode) {
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    return with_dc(hdc, 0, [&](DeviceContext& dc) {
        int old = std::exchange(dc.attr.map_mode, mode);
        // fixed_extents reads map_mode, so it must run after the new mode is stored.
        fixed_extents(dc.attr);
        return old;
    });
}

int WINAPI GetMapMode(HDC hdc) { return with_dc(hdc, 0, [](DeviceContext& dc) { return dc.attr.map_mode; }); }

// The packed results are cut to 16 bits a coordinate, while the Ex forms give full values and
// accept a null pointer. No clip_changed is needed: the clip is kept in device coordinates, so
// moving an origin changes where later logical points fall, not the clip.
#define VTL_DC_ORIGIN(Set, Get, Offset, SetEx, GetEx, field)                                         \
    DWORD WINAPI Set(HDC hdc, int x, int y) {                                                        \
        return with_dc(hdc, DWORD{0}, [&](DeviceContext& dc) { return pack(std::exchange(dc.attr.field, POINT{x, y})); }); \
    }                                                                                                \
    DWORD WINAPI Get(HDC hdc) { return with_dc(hdc, DWORD{0}, [](DeviceContext& dc) { return pack(dc.attr.field); }); } \
    DWORD WINAPI Offset(HDC hdc, int dx, int dy) {                                                   \
        return with_dc(hdc, DWORD{0}, [&](DeviceContext& dc) {                                       \
            POINT old = dc.attr.field;                                                               \
            dc.attr.field = POINT{old.x + dx, old.y + dy};                                           \
            return pack(old);                                                                        \
        });                                                                                          \
    }                                                                                                \
    BOOL WINAPI SetEx(HDC hdc, int x, int y, LPPOINT old) {                                          \
        return with_dc(hdc, FALSE, [&](DeviceContext& dc) {                                          \
            POINT was = std::exchange(dc.attr.field, POINT{x, y});                                   \
            if (old) *old = was;                                                                     \
            return TRUE;                                                                             \
        });                                                                                          \
    }                                                                                                \
    BOOL WINAPI GetEx(HDC hdc, LPPOINT org) {                                                        \
        return with_dc(hdc, FALSE, [&](DeviceContext& dc) {                                          \
            if (org) *org = dc.attr.field;                                                           \
            return TRUE;                                                                             \
        });                                                                                          \
    }

VTL_DC_ORIGIN(SetViewportOrg, GetViewportOrg, OffsetViewportOrg, SetViewportOrgEx, GetViewportOrgEx, viewport_org)
VTL_DC_ORIGIN(SetWindowOrg, GetWindowOrg, OffsetWindowOrg, SetWindowOrgEx, GetWindowOrgEx, window_org)
#undef VTL_DC_ORIGIN

// Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC.
#define VTL_DC_EXTENT(Set, Get, field)                                                          \
    DWORD WINAPI Set(HDC hdc, int x, int y) {                                                   \
        return with_dc(hdc, DWORD{0}, [&](DeviceContext& dc) -> DWORD {                         \
            SIZE old = dc.attr.field;                                                           \
            if (x == 0 || y == 0) return 0;                                                     \
            if (dc.attr.map_mode == MM_ISOTROPIC || dc.attr.map_mode == MM_ANISOTROPIC) dc.attr.field = SIZE{x, y}; \
            return pack(old);                                                                   \
        });                                                                                     \
    }                                                                                           \
    DWORD WINAPI Get(HDC hdc) { return with_dc(hdc, DWORD{0}, [](DeviceContext& dc) { return pack(dc.attr.field); }); }

VTL_DC_EXTENT(SetViewportExt, GetViewportExt, viewport_ext)
VTL_DC_EXTENT(SetWindowExt, GetWindowExt, window_ext)
#undef VTL_DC_EXTENT

BOOL WINAPI LPtoDP(HDC hdc, LPPOINT points, int count) {
    return with_dc(hdc, FALSE, [&](DeviceContext& dc) {
        // Points are converted in place. A null array or a count of zero or less converts nothing
        // and still answers TRUE; only an unknown DC gives FALSE.
        for (int i = 0; points && i < count; ++i) points[i] = logical_to_device(dc.attr, points[i]);
        return TRUE;
    });
}

BOOL WINAPI DPtoLP(HDC hdc, LPPOINT points, int count) {
    return with_dc(hdc, FALSE, [&](DeviceContext& dc) {
        // Device coordinates here are relative to the DC, so dc.origin is not taken off. In
        // MM_TEXT with window_org.x 10 and a zero viewport origin, device x 5 becomes 15.
        for (int i = 0; points && i < count; ++i) points[i] = device_to_logical(dc.attr, points[i]);
        return TRUE;
    });
}
