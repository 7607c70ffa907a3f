// A drawing surface: the screen's framebuffer or a bitmap's pixels. Pixels
// are 0x00RRGGBB; a monochrome surface holds only black and white.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win.h"

namespace vtl::platform {

struct Surface {
    int width = 0;
    int height = 0;
    bool mono = false;
    std::vector<std::uint32_t> pixels;
    // Counts writes, so that a front-end knows when to show the screen again.
    std::uint64_t serial = 0;

    Surface() = default;
    Surface(int w, int h, bool monochrome, std::uint32_t fill = 0)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), mono(monochrome),
          pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

    std::uint32_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
    const std::uint32_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    RECT bounds() const { return RECT{0, 0, width, height}; }
};

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

constexpr std::uint32_t pixel_of(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
constexpr COLORREF colorref_of(std::uint32_t p) {
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}
// The nearer of black and white, as a colour becomes on a monochrome device.
constexpr std::uint32_t mono_of(std::uint32_t p) {
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 384 ? kWhite : kBlack;
}
// Makes a surface monochrome, each pixel the nearer of black and white.
inline void to_mono(Surface& s) {
    if (s.mono) return;
    for (std::uint32_t& p : s.pixels) p = mono_of(p);
    s.mono = true;
}

}  // namespace vtl::platform
