// GetDeviceCaps for the configured screen (a VGA-like display of 2, 16 or
// 256 colours at 96 pixels per inch), for memory DCs and for information
// DCs.
#include "gdi/dc.h"
#include "kernel/machine.h"

namespace vtl::platform {

int screen_bits_pixel() {
    switch (machine_config().colors) {
        case 2: return 1;
        case 256: return 8;
    }
    return 4;
}

bool display_is_mono() { return machine_config().colors == 2; }

}  // namespace vtl::platform

using namespace vtl::platform;

int WINAPI GetDeviceCaps(HDC hdc, int index) {
    auto& cfg = machine_config();
    DeviceContext* dc = dc_of(hdc);
    bool mono = display_is_mono() || (dc && dc->kind == DcKind::Memory && dc->mono());
    int width = cfg.screen_width, height = cfg.screen_height;
    switch (index) {
        case DRIVERVERSION: return 0x0300;
        case TECHNOLOGY: return 1;  // a raster display
        case HORZSIZE: return width * 254 / 960;
        case VERTSIZE: return height * 254 / 960;
        case HORZRES: return width;
        case VERTRES: return height;
        case BITSPIXEL: return mono ? 1 : screen_bits_pixel();
        case PLANES: return 1;
        case NUMBRUSHES: return -1;
        case NUMPENS: return mono ? 10 : 80;  // five styles in each pure colour
        case NUMMARKERS: return 0;
        case NUMFONTS: return 0;
        case NUMCOLORS: return mono ? 2 : 1 << screen_bits_pixel();
        case PDEVICESIZE: return 32;
        case CURVECAPS: return 0x00FF;      // circles, pies, chords, ellipses, wide and styled lines
        case LINECAPS: return 0x00FE;       // polylines, markers, wide and styled lines, interiors
        case POLYGONALCAPS: return 0x00FF;  // polygons, rectangles, scanlines, wide and styled borders
        case TEXTCAPS: return 0x7A00;       // raster fonts, italic, underline, strikeout, TrueType
        case CLIPCAPS: return 1;            // clips to rectangles
        case RASTERCAPS: return 0x0699;     // BitBlt, bitmaps over 64K, GDI 2.0 output, DIBs, DIBs to device, fonts over 64K
        case ASPECTX: return 36;
        case ASPECTY: return 36;
        case ASPECTXY: return 51;
        case LOGPIXELSX: return 96;
        case LOGPIXELSY: return 96;
        case SIZEPALETTE: return screen_bits_pixel() == 8 ? 256 : 0;
        case NUMRESERVED: return 20;
        case COLORRES: return screen_bits_pixel() == 8 ? 18 : 0;
    }
    return 0;
}
