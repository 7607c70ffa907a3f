// GDI objects (pens, brushes, fonts, bitmaps, regions, palettes, and the
// icons and cursors drawn with them) and the table of their handles.
#pragma once

#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

#include "gdi/region.h"
#include "gdi/surface.h"
#include "platform/win.h"

namespace vtl::platform {

struct PenObject {
    int style = PS_SOLID;
    int width = 0;
    COLORREF color = 0;
};

struct BrushObject {
    int style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    // BS_PATTERN: the 8 x 8 top-left of the bitmap, monochrome or colour.
    std::shared_ptr<Surface> pattern;
    // The brushes of system colours follow SetSysColors.
    int sys_color = -1;
};

struct FontObject {
    LOGFONT logfont{};
};

struct BitmapObject {
    std::shared_ptr<Surface> surface;
    int bits_pixel = 1;  // what GetObject reports: 1, or the screen's depth
    SIZE dimension{};    // SetBitmapDimension's value
    HDC selected_in = 0;
};

struct RegionObject {
    Region region;
};

struct PaletteObject {
    std::vector<PALETTEENTRY> entries;
};

// Icons and cursors: dst = (dst AND mask) XOR image.
struct IconObject {
    bool cursor = false;
    int hot_x = 0;
    int hot_y = 0;
    Surface mask;   // monochrome
    Surface image;  // colour
};

using ObjectData = std::variant<PenObject, BrushObject, FontObject, BitmapObject, RegionObject, PaletteObject, IconObject>;

struct GdiObject {
    ObjectData data;
    bool stock = false;
    // Deleted while selected into a DC: goes when no DC holds it any more.
    bool delete_pending = false;
    HINSTANCE owner = 0;  // who made it (kernel/ownership.h); 0 for stock objects
};

// Handles of objects and DCs share one space of even numbers.
WORD allocate_gdi_handle();
HGDIOBJ add_object(ObjectData data, bool stock = false);
GdiObject* find_object(HGDIOBJ h);

template <class T>
T* object_as(HGDIOBJ h) {
    GdiObject* o = find_object(h);
    return o ? std::get_if<T>(&o->data) : nullptr;
}

// The stock objects and the brushes of the system colours.
HGDIOBJ stock_object(int index);
HBITMAP stock_bitmap();  // the 1 x 1 monochrome bitmap of a new memory DC
bool is_stock(HGDIOBJ h);
// Frees an object whose deletion waited, once no DC selects it.
void release_if_pending(HGDIOBJ h);
// Whether any DC (or a state saved by SaveDC) selects the object.
bool object_selected_anywhere(HGDIOBJ h);

// The screen's framebuffer, and the depth its compatible bitmaps report.
Surface& screen_surface();
int screen_bits_pixel();
// A two-colour display: the screen and the bitmaps compatible with it hold
// only black and white.
bool display_is_mono();

// The colour a COLORREF stands for in a DC (palette indices resolved).
COLORREF resolve_color(HDC hdc, COLORREF color);

}  // namespace vtl::platform
