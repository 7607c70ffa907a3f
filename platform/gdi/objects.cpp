// The object table, the stock objects, and the creation and inspection of
// pens and brushes.
#include "gdi/objects.h"

#include <cstring>
#include <type_traits>

#include "gdi/dc.h"
#include "gdi/gdi_boot.h"
#include "gdi/palette.h"
#include "gdi/gdi_internal.h"
#include "kernel/machine.h"
#include "kernel/ownership.h"

namespace vtl::platform {
namespace {

// Keeps the table that maps 16-bit handles to pens, brushes, fonts, bitmaps, regions, palettes and
// icons, together with the stock objects, the system colour brushes and the screen surface.
// reset_objects builds the table and fills in the stock set, after which creation calls go through
// add_object and lookups through find_object. Deletion has two stages: an object still selected
// into a DC is marked pending and stays findable, and release_if_pending erases it once no DC
// holds it. Stock objects cannot be deleted by DeleteObject and have no owner.
struct ObjectTable {
    std::unordered_map<WORD, GdiObject> objects;
    HGDIOBJ stock[SYSTEM_FIXED_FONT + 1] = {};
    HBRUSH sys_brushes[COLOR_BTNHIGHLIGHT + 1] = {};
    HBITMAP stock_bitmap = 0;
    Surface screen;
    WORD next = 0x2000;
};

// Null before reset_objects and after free_objects; the lookups and add_object then return 0 or
// null.
ObjectTable* g_objects = nullptr;

// The objects programs made and have not deleted, by owner and kind.
void count_objects(CountsByOwner& counts) {
    if (!g_objects) return;
    for (auto& [handle, o] : g_objects->objects) {
        // An object waiting for a DC to let go of it counts as deleted, because its program has
        // already given it up.
        if (o.stock || o.delete_pending) continue;
        host::ObjectCounts& c = counts[o.owner];
        std::visit(
            [&](const auto& data) {
                using T = std::decay_t<decltype(data)>;
                if constexpr (std::is_same_v<T, PenObject>) ++c.pens;
                else if constexpr (std::is_same_v<T, BrushObject>) ++c.brushes;
                else if constexpr (std::is_same_v<T, FontObject>) ++c.fonts;
                else if constexpr (std::is_same_v<T, BitmapObject>) ++c.bitmaps;
                else if constexpr (std::is_same_v<T, RegionObject>) ++c.regions;
                else if constexpr (std::is_same_v<T, PaletteObject>) ++c.palettes;
                else ++c.icons;
            },
            o.data);
    }
}

ObjectCounter g_counter(count_objects);

LOGFONT stock_logfont(int height, int weight, BYTE charset, BYTE pitch_family, const char* face) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = charset;
    lf.lfPitchAndFamily = pitch_family;
    // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

void make_stock_objects() {
    auto& s = g_objects->stock;
    const COLORREF grays[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64), RGB(0, 0, 0)};
    // The loop relies on the brush indices running from 0 to 4 in the same order as grays, white
    // to black.
    for (int i = WHITE_BRUSH; i <= BLACK_BRUSH; ++i) s[i] = add_object(BrushObject{BS_SOLID, grays[i], 0, nullptr}, true);
    s[NULL_BRUSH] = add_object(BrushObject{BS_NULL, 0, 0, nullptr}, true);
    s[WHITE_PEN] = add_object(PenObject{PS_SOLID, 0, RGB(255, 255, 255)}, true);
    s[BLACK_PEN] = add_object(PenObject{PS_SOLID, 0, RGB(0, 0, 0)}, true);
    s[NULL_PEN] = add_object(PenObject{PS_NULL, 0, 0}, true);
    s[OEM_FIXED_FONT] = add_object(FontObject{stock_logfont(12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal")}, true);
    s[ANSI_FIXED_FONT] = add_object(FontObject{stock_logfont(13, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier")}, true);
    s[ANSI_VAR_FONT] = add_object(FontObject{stock_logfont(13, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif")}, true);
    s[SYSTEM_FONT] = add_object(FontObject{stock_logfont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System")}, true);
    // Two indices share one handle, so the device default font is the very same object as the
    // system font.
    s[DEVICE_DEFAULT_FONT] = s[SYSTEM_FONT];
    s[DEFAULT_PALETTE] = add_object(PaletteObject{default_palette_entries()}, true);
    s[SYSTEM_FIXED_FONT] = add_object(FontObject{stock_logfont(15, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys")}, true);
    for (int i = 0; i <= COLOR_BTNHIGHLIGHT; ++i) {
        BrushObject b{BS_SOLID, GetSysColor(i), 0, nullptr};
        // The index makes GetObject ask for the current system colour; the colour stored above is
        // the one at boot.
        b.sys_color = i;
        g_objects->sys_brushes[i] = add_object(std::move(b), true);
    }
    g_objects->stock_bitmap = add_object(BitmapObject{std::make_shared<Surface>(1, 1, true, kWhite), 1, {}, 0}, true);
}

}  // namespace

void reset_objects() {
    delete g_objects;
    // The table must be in place before make_stock_objects, because add_object returns 0 without
    // it. Handle numbering starts afresh, so handles kept from an earlier table may name different
    // objects.
    g_objects = new ObjectTable();
    auto& cfg = machine_config();
    g_objects->screen = Surface(cfg.screen_width, cfg.screen_height, display_is_mono(), 0);
    make_stock_objects();
}

void free_objects() {
    delete g_objects;
    g_objects = nullptr;
}

WORD allocate_gdi_handle() {
    for (;;) {
        // Steps by 2 from 0x2000, so the first handle tried is 0x2002. After 0xFFFE the 16-bit sum
        // wraps to 0 and is lifted back to 0x2000, which keeps handles even and clear of the low
        // values.
        g_objects->next = static_cast<WORD>(g_objects->next + 2);
        if (g_objects->next < 0x2000) g_objects->next = 0x2000;
        // DCs draw on the same numbers but are kept elsewhere, so both places must be checked. A
        // freed number is not tried again until the counter comes round.
        if (!g_objects->objects.count(g_objects->next) && !dc_of(g_objects->next)) return g_objects->next;
    }
}

HGDIOBJ add_object(ObjectData data, bool stock) {
    if (!g_objects) return 0;
    HGDIOBJ h = allocate_gdi_handle();
    // The owner is recorded at creation and is what count_objects groups by; stock objects get 0.
    g_objects->objects.emplace(h, GdiObject{std::move(data), stock, false, stock ? HINSTANCE{0} : calling_owner()});
    return h;
}

// Objects with a pending deletion are still found, since a DC may be using them. The pointer stays
// good while other objects are added, but not once this one is erased.
GdiObject* find_object(HGDIOBJ h) {
    if (!g_objects || !h) return nullptr;
    auto it = g_objects->objects.find(h);
    return it == g_objects->objects.end() ? nullptr : &it->second;
}

HGDIOBJ stock_object(int index) {
    if (!g_objects || index < 0 || index > SYSTEM_FIXED_FONT) return 0;
    // An index within the range that make_stock_objects does not fill yields 0.
    return g_objects->stock[index];
}

HBITMAP stock_bitmap() { return g_objects ? g_objects->stock_bitmap : 0; }

bool is_stock(HGDIOBJ h) {
    GdiObject* o = find_object(h);
    return o && o->stock;
}

void release_if_pending(HGDIOBJ h) {
    GdiObject* o = find_object(h);
    // Call this after the DC has dropped its selection; while any DC still holds the object
    // nothing happens, and a later call has to finish the job.
    if (o && o->delete_pending && !object_selected_anywhere(h)) g_objects->objects.erase(h);
}

// Has no check for a missing table, so reset_objects must have run first.
Surface& screen_surface() { return g_objects->screen; }

HBRUSH sys_color_brush(int index) {
    if (!g_objects || index < 0 || index > COLOR_BTNHIGHLIGHT) return 0;
    return g_objects->sys_brushes[index];
}

}  // namespace vtl::platform

using namespace vtl::platform;

HGDIOBJ WINAPI GetStockObject(int index) { return stock_object(index); }

BOOL WINAPI DeleteObject(HGDIOBJ obj) {
    GdiObject* o = find_object(obj);
    if (!o || o->stock) return FALSE;
    // Erasing now would leave the DC with a handle to nothing. The caller sees success either way,
    // and IsGDIObject denies the object from here on.
    if (object_selected_anywhere(obj)) {
        o->delete_pending = true;
        return TRUE;
    }
    g_objects->objects.erase(obj);
    return TRUE;
}

BOOL WINAPI IsGDIObject(HGDIOBJ obj) {
    GdiObject* o = find_object(obj);
    if (!o || o->delete_pending) return FALSE;
    // Icons and cursors share the table but are not reported as GDI objects.
    return std::holds_alternative<IconObject>(o->data) ? FALSE : TRUE;
}

BOOL WINAPI UnrealizeObject(HGDIOBJ obj) {
    // Brushes are realised against the brush origin each time they draw, and
    // palettes are never realised into a hardware table: nothing to undo.
    return find_object(obj) ? TRUE : FALSE;
}

int WINAPI GetObject(HGDIOBJ obj, int size, void* buffer) {
    GdiObject* o = find_object(obj);
    if (!o) return 0;
    // A null buffer asks for the full size. Otherwise the value is cut to the buffer, and the
    // result is the number of bytes copied.
    auto give = [&](const auto& value) {
        int n = static_cast<int>(sizeof value);
        if (!buffer) return n;
        if (size < n) n = size;
        if (n > 0) std::memcpy(buffer, &value, static_cast<size_t>(n));
        return n;
    };
    if (auto* p = std::get_if<PenObject>(&o->data)) return give(LOGPEN{static_cast<UINT>(p->style), POINT{p->width, 0}, p->color});
    if (auto* b = std::get_if<BrushObject>(&o->data)) {
        // System colour brushes report the colour in force now, not the one they were made with.
        COLORREF c = b->sys_color >= 0 ? GetSysColor(b->sys_color) : b->color;
        return give(LOGBRUSH{static_cast<UINT>(b->style), c, b->hatch});
    }
    if (auto* f = std::get_if<FontObject>(&o->data)) return give(f->logfont);
    if (auto* bm = std::get_if<BitmapObject>(&o->data)) {
        const Surface& s = *bm->surface;
        BITMAP info{};
        info.bmWidth = s.width;
        info.bmHeight = s.height;
        info.bmPlanes = 1;
        // This is the depth recorded for the bitmap, which need not match how the surface stores
        // its pixels.
        info.bmBitsPixel = static_cast<BYTE>(bm->bits_pixel);
        // Rows are rounded up to 16-bit words: 10 pixels at 4 bits are 40 bits, so (40 + 15) / 16
        // = 3 words, or 6 bytes.
        info.bmWidthBytes = ((s.width * bm->bits_pixel + 15) / 16) * 2;
        return give(info);
    }
    // A palette gives its number of entries as one word, not the entries. Regions and icons fall
    // through to 0.
    if (auto* pal = std::get_if<PaletteObject>(&o->data)) return give(static_cast<WORD>(pal->entries.size()));
    return 0;
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    VTL_OWNED_BY_CALLER();
    // An unknown style becomes a solid pen rather than a failure, and a negative width becomes 0.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
    return add_object(PenObject{style, width < 0 ? 0 : width, color});
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* pen) {
    VTL_OWNED_BY_CALLER();
    // The width is a POINT of which just x is used; CreatePen then applies its own corrections.
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : 0;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    VTL_OWNED_BY_CALLER();
    return add_object(BrushObject{BS_SOLID, color, 0, nullptr});
}

HBRUSH WINAPI CreateHatchBrush(int style, COLORREF color) {
    VTL_OWNED_BY_CALLER();
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return 0;
    return add_object(BrushObject{BS_HATCHED, color, style, nullptr});
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
    VTL_OWNED_BY_CALLER();
    auto* bm = object_as<BitmapObject>(bitmap);
    if (!bm) return 0;
    const Surface& from = *bm->surface;
    // The brush gets its own 8 x 8 copy, so the bitmap can be changed or deleted afterwards
    // without altering the brush.
    auto pattern = std::make_shared<Surface>(8, 8, from.mono, kWhite);
    // A bitmap smaller than 8 x 8 repeats.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (from.width > 0 && from.height > 0) pattern->row(y)[x] = from.at(x % from.width, y % from.height);
    // The bitmap's handle is kept in the hatch field, where GetObject returns it as lbHatch;
    // drawing data is in the pattern.
    return add_object(BrushObject{BS_PATTERN, 0, static_cast<int>(bitmap), std::move(pattern)});
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush) {
    VTL_OWNED_BY_CALLER();
    if (!brush) return 0;
    switch (brush->lbStyle) {
        case BS_SOLID: return CreateSolidBrush(brush->lbColor);
        // Returns the shared stock brush rather than a new one, so DeleteObject on the result
        // gives FALSE.
        case BS_NULL: return GetStockObject(NULL_BRUSH);
        case BS_HATCHED: return CreateHatchBrush(brush->lbHatch, brush->lbColor);
        // The meaning of lbHatch depends on the style: a hatch index for BS_HATCHED, a bitmap
        // handle here.
        case BS_PATTERN: return CreatePatternBrush(static_cast<HBITMAP>(brush->lbHatch));
    }
    return 0;
}
