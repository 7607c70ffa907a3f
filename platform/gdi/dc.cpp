// Device contexts and GDI objects as records: they keep their attributes
// and selected objects; drawing does not reach a screen yet.
#include <map>
#include <vector>

#include "gdi/gdi_internal.h"
#include "kernel/component.h"
#include "kernel/machine.h"

namespace vtl::platform {
namespace {

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region, Palette };

struct GdiObject {
    ObjectKind kind;
    COLORREF color = 0;
    bool stock = false;
};

struct DeviceContext {
    HWND hwnd = 0;
    bool memory = false;
    COLORREF text = RGB(0, 0, 0);
    COLORREF bk = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    std::map<ObjectKind, HGDIOBJ> selected;
};

struct GdiState {
    std::map<HDC, DeviceContext> dcs;
    std::map<HGDIOBJ, GdiObject> objects;
    WORD next = 0x2000;
    HGDIOBJ stock[17] = {};
    HBRUSH sys_brushes[21] = {};
};

GdiState* g_gdi = nullptr;

WORD allocate() {
    for (;;) {
        g_gdi->next = static_cast<WORD>(g_gdi->next + 2);
        if (g_gdi->next < 0x2000) g_gdi->next = 0x2000;
        if (!g_gdi->dcs.count(g_gdi->next) && !g_gdi->objects.count(g_gdi->next)) return g_gdi->next;
    }
}

HGDIOBJ make_object(ObjectKind kind, COLORREF color, bool stock) {
    HGDIOBJ h = allocate();
    g_gdi->objects[h] = GdiObject{kind, color, stock};
    return h;
}

void boot() {
    delete g_gdi;
    g_gdi = new GdiState();
    const COLORREF grays[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64), RGB(0, 0, 0)};
    for (int i = WHITE_BRUSH; i <= BLACK_BRUSH; ++i) g_gdi->stock[i] = make_object(ObjectKind::Brush, grays[i], true);
    g_gdi->stock[NULL_BRUSH] = make_object(ObjectKind::Brush, 0, true);
    g_gdi->stock[WHITE_PEN] = make_object(ObjectKind::Pen, RGB(255, 255, 255), true);
    g_gdi->stock[BLACK_PEN] = make_object(ObjectKind::Pen, 0, true);
    g_gdi->stock[NULL_PEN] = make_object(ObjectKind::Pen, 0, true);
    for (int i = OEM_FIXED_FONT; i <= DEVICE_DEFAULT_FONT; ++i) g_gdi->stock[i] = make_object(ObjectKind::Font, 0, true);
    g_gdi->stock[DEFAULT_PALETTE] = make_object(ObjectKind::Palette, 0, true);
    g_gdi->stock[SYSTEM_FIXED_FONT] = make_object(ObjectKind::Font, 0, true);
    for (int i = 0; i <= COLOR_BTNHIGHLIGHT; ++i) g_gdi->sys_brushes[i] = make_object(ObjectKind::Brush, GetSysColor(i), true);
}

ComponentRegistration g_component(kOrderGdi, "gdi", boot, [] {
    delete g_gdi;
    g_gdi = nullptr;
});

DeviceContext* dc_of(HDC h) {
    if (!g_gdi) return nullptr;
    auto it = g_gdi->dcs.find(h);
    return it == g_gdi->dcs.end() ? nullptr : &it->second;
}

HDC new_dc(HWND hwnd, bool memory) {
    if (!g_gdi) return 0;
    HDC h = allocate();
    DeviceContext dc;
    dc.hwnd = hwnd;
    dc.memory = memory;
    dc.selected[ObjectKind::Pen] = g_gdi->stock[BLACK_PEN];
    dc.selected[ObjectKind::Brush] = g_gdi->stock[WHITE_BRUSH];
    dc.selected[ObjectKind::Font] = g_gdi->stock[SYSTEM_FONT];
    g_gdi->dcs[h] = dc;
    return h;
}

}  // namespace

HBRUSH sys_color_brush(int index) {
    if (!g_gdi || index < 0 || index > COLOR_BTNHIGHLIGHT) return 0;
    return g_gdi->sys_brushes[index];
}

HWND dc_window(HDC hdc) {
    DeviceContext* dc = dc_of(hdc);
    return dc ? dc->hwnd : 0;
}

}  // namespace vtl::platform

using namespace vtl::platform;

HDC WINAPI GetDC(HWND hwnd) { return new_dc(hwnd, false); }
HDC WINAPI GetWindowDC(HWND hwnd) { return new_dc(hwnd, false); }
int WINAPI ReleaseDC(HWND, HDC hdc) {
    if (!g_gdi || !g_gdi->dcs.erase(hdc)) return 0;
    return 1;
}
HDC WINAPI CreateCompatibleDC(HDC) { return new_dc(0, true); }
BOOL WINAPI DeleteDC(HDC hdc) { return ReleaseDC(0, hdc); }

int WINAPI GetDeviceCaps(HDC, int index) {
    auto& cfg = machine_config();
    switch (index) {
        case DRIVERVERSION: return 0x0300;
        case TECHNOLOGY: return 1;  // raster display
        case HORZSIZE: return cfg.screen_width * 254 / 960;
        case VERTSIZE: return cfg.screen_height * 254 / 960;
        case HORZRES: return cfg.screen_width;
        case VERTRES: return cfg.screen_height;
        case BITSPIXEL: return 4;
        case PLANES: return 1;
        case NUMCOLORS: return 16;
        case NUMBRUSHES: return -1;
        case NUMPENS: return 80;
        case NUMFONTS: return 0;
        case ASPECTX: return 36;
        case ASPECTY: return 36;
        case ASPECTXY: return 51;
        case LOGPIXELSX: return 96;
        case LOGPIXELSY: return 96;
        case SIZEPALETTE: return 0;
        case NUMRESERVED: return 20;
        case COLORRES: return 0;
        case RASTERCAPS: return 0x0699;
    }
    return 0;
}

HGDIOBJ WINAPI GetStockObject(int index) {
    if (!g_gdi || index < 0 || index > SYSTEM_FIXED_FONT) return 0;
    return g_gdi->stock[index];
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ obj) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return 0;
    auto it = g_gdi->objects.find(obj);
    if (it == g_gdi->objects.end()) return 0;
    HGDIOBJ old = dc->selected[it->second.kind];
    dc->selected[it->second.kind] = obj;
    return old;
}

BOOL WINAPI DeleteObject(HGDIOBJ obj) {
    if (!g_gdi) return FALSE;
    auto it = g_gdi->objects.find(obj);
    if (it == g_gdi->objects.end() || it->second.stock) return FALSE;
    g_gdi->objects.erase(it);
    return TRUE;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) { return g_gdi ? make_object(ObjectKind::Brush, color, false) : 0; }

int WINAPI FillRect(HDC hdc, LPCRECT rect, HBRUSH) { return dc_of(hdc) && rect ? 1 : 0; }

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return 0;
    COLORREF old = dc->text;
    dc->text = color;
    return old;
}
COLORREF WINAPI GetTextColor(HDC hdc) {
    DeviceContext* dc = dc_of(hdc);
    return dc ? dc->text : 0;
}
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return 0;
    COLORREF old = dc->bk;
    dc->bk = color;
    return old;
}
COLORREF WINAPI GetBkColor(HDC hdc) {
    DeviceContext* dc = dc_of(hdc);
    return dc ? dc->bk : 0;
}
int WINAPI SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return 0;
    int old = dc->bk_mode;
    dc->bk_mode = mode;
    return old;
}
int WINAPI GetBkMode(HDC hdc) {
    DeviceContext* dc = dc_of(hdc);
    return dc ? dc->bk_mode : 0;
}
