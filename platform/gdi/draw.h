// What the drawing operations share: brushes and pens realised as 8 x 8
// patterns for the DC's surface, and spans and rectangles filled through a
// raster operation within the DC's clip region.
#pragma once

#include <cstdint>

#include "gdi/dc.h"
#include "gdi/rop.h"

namespace vtl::platform {

struct Pattern {
    std::uint32_t pixels[64] = {};
    POINT origin{};  // surface coordinates of the pattern's top-left pixel
    const std::uint32_t* row(int y) const { return pixels + (((y - origin.y) & 7) * 8); }
    int phase(int x) const { return (x - origin.x) & 7; }
};

// A brush as it draws in the DC: false for a null brush.
bool realize_brush(const DeviceContext& dc, HBRUSH brush, Pattern& out);
// A single colour as the DC's surface holds it (black or white on a
// monochrome surface).
std::uint32_t device_color(const DeviceContext& dc, COLORREF color);
Pattern solid_pattern(std::uint32_t pixel);

struct RealPen {
    int style = PS_SOLID;
    int width = 1;  // device pixels
    std::uint32_t color = 0;
    bool null() const { return style == PS_NULL; }
};
RealPen realize_pen(const DeviceContext& dc);

// Surface-coordinate spans and rectangles, clipped by the DC's region.
void fill_span(DrawTarget& t, int y, int x0, int x1, const Pattern* pattern, std::uint8_t rop);
void fill_rect(DrawTarget& t, const RECT& r, const Pattern* pattern, std::uint8_t rop);
void plot(DrawTarget& t, int x, int y, std::uint32_t color, std::uint8_t rop);

// A logical rectangle filled with a brush (or without one for operations
// that ignore the pattern) through a ternary raster operation.
BOOL fill_logical_rect(HDC hdc, const RECT& r, HBRUSH brush, DWORD rop);

}  // namespace vtl::platform
