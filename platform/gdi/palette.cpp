// Palette objects. The screen shows every colour as it is, so a palette
// only names colours: PALETTEINDEX values resolve through the DC's palette.
#include "gdi/palette.h"

#include <utility>
#include <algorithm>
#include <climits>

#include "gdi/dc.h"
#include "gdi/objects.h"
#include "kernel/ownership.h"

namespace vtl::platform {
namespace {

// Creates palettes, reads, changes and searches their entries, and turns palette-index colours
// into plain RGB. The entry points that take a palette handle look it up as a PaletteObject and
// work on that object's entries vector. Index colours pass through resolve_color, which takes the
// palette selected into the DC or, failing that, the stock default one. GetNearestColor adds the
// reduction to black or white for monochrome devices.
int distance(COLORREF a, BYTE r, BYTE g, BYTE b) {
    int dr = GetRValue(a) - r, dg = GetGValue(a) - g, db = GetBValue(a) - b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

const std::vector<COLORREF>& vga_colors() {
    static const std::vector<COLORREF> colors = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
        RGB(0, 128, 128),   RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    return colors;
}

std::vector<PALETTEENTRY> default_palette_entries() {
    // The first ten and last ten entries of the system palette.
    const COLORREF colors[] = {RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
                               RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
                               RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
                               RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
                               RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
    std::vector<PALETTEENTRY> out;
    for (COLORREF c : colors) out.push_back(PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0});
    return out;
}

COLORREF resolve_color(HDC hdc, COLORREF color) {
    // The top byte selects the form: 0x01000007 names entry 7, while 0x02FF0000 just loses its top
    // byte and becomes 0x00FF0000.
    switch (color >> 24) {
        case 0x01: {
            DeviceContext* dc = dc_of(hdc);
            // A null DC and a DC with no palette selected both fall back to the stock default
            // palette.
            auto* pal = object_as<PaletteObject>(dc && dc->attr.palette ? dc->attr.palette : stock_object(DEFAULT_PALETTE));
            WORD index = static_cast<WORD>(color & 0xFFFF);
            if (!pal || index >= pal->entries.size()) return RGB(0, 0, 0);
            const PALETTEENTRY& e = pal->entries[index];
            return RGB(e.peRed, e.peGreen, e.peBlue);
        }
        default:
            return color & 0xFFFFFF;
    }
}

}  // namespace vtl::platform

using namespace vtl::platform;

HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette) {
    VTL_OWNED_BY_CALLER();
    if (!palette || palette->palVersion != 0x300) return 0;
    PaletteObject p;
    // The entries are copied, so the caller may free its LOGPALETTE afterwards.
    p.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return add_object(std::move(p));
}

HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc || !object_as<PaletteObject>(palette)) return 0;
    // The stock palette stands in for "none selected", so the result can be passed back later to
    // restore the DC.
    HPALETTE old = dc->attr.palette ? dc->attr.palette : stock_object(DEFAULT_PALETTE);
    dc->attr.palette = palette;
    return old;
}

// Nothing is remapped, so a valid DC reports 0 changed entries.
UINT WINAPI RealizePalette(HDC hdc) { return dc_of(hdc) ? 0 : static_cast<UINT>(-1); }

UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries) {
    auto* p = object_as<PaletteObject>(palette);
    if (!p) return 0;
    // Without a buffer the call is a size query, and start and count play no part.
    if (!entries) return static_cast<UINT>(p->entries.size());
    UINT n = 0;
    // A range running past the end is cut short: start 18, count 5 on 20 entries copies 2 and
    // returns 2.
    for (; n < count && start + n < p->entries.size(); ++n) entries[n] = p->entries[start + n];
    return n;
}

UINT WINAPI SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
    auto* p = object_as<PaletteObject>(palette);
    // Stock palettes are refused because DCs without a palette of their own resolve through the
    // default one.
    if (!p || !entries || is_stock(palette)) return 0;
    UINT n = 0;
    for (; n < count && start + n < p->entries.size(); ++n) p->entries[start + n] = entries[n];
    return n;
}

UINT WINAPI GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
    auto* p = object_as<PaletteObject>(palette);
    if (!p || p->entries.empty()) return static_cast<UINT>(-1);
    UINT best = 0;
    int best_d = INT_MAX;
    for (UINT i = 0; i < p->entries.size(); ++i) {
        const PALETTEENTRY& e = p->entries[i];
        int d = distance(color, e.peRed, e.peGreen, e.peBlue);
        // The strict comparison keeps the lowest index among equally near entries. The largest
        // distance is 3 * 255 * 255 = 195075, so the first entry beats INT_MAX.
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

// The DC is ignored: the stock default palette serves as the system palette.
UINT WINAPI GetSystemPaletteEntries(HDC, UINT start, UINT count, LPPALETTEENTRY entries) {
    return GetPaletteEntries(stock_object(DEFAULT_PALETTE), start, count, entries);
}

COLORREF WINAPI GetNearestColor(HDC hdc, COLORREF color) {
    COLORREF c = resolve_color(hdc, color);
    DeviceContext* dc = dc_of(hdc);
    bool mono = dc ? dc->mono() || (dc->kind == DcKind::Info && display_is_mono()) : false;
    // mono_of works on 0x00RRGGBB pixels, hence the conversion both ways. RGB(128, 128, 128) sums
    // to 384 and turns white; RGB(127, 128, 128) turns black.
    return mono ? colorref_of(mono_of(pixel_of(c))) : c;
}
