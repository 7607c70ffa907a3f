// A bitmap selected into a memory DC, for tests that draw and then read
// pixels back.
#pragma once

#include <vector>

#include "platform/win.h"

namespace vtl::test {

class Canvas {
public:
    // A colour bitmap (the screen's format) or a monochrome one, filled
    // with white.
    Canvas(int w, int h, bool mono = false) : width(w), height(h) {
        HDC screen = GetDC(0);
        dc = CreateCompatibleDC(screen);
        bitmap = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(0, screen);
        old = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, w, h, WHITENESS);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void set(int x, int y, COLORREF c) { SetPixel(dc, x, y, c); }
    // Pixels as the bitmap holds them, whatever the DC's origins and clip.
    std::vector<COLORREF> pixels() const {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biBitCount = 24;
        int stride = ((width * 24 + 31) / 32) * 4;
        std::vector<BYTE> bits(static_cast<size_t>(stride) * static_cast<size_t>(height));
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS);
        std::vector<COLORREF> out(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const BYTE* p = bits.data() + static_cast<size_t>(height - 1 - y) * stride + 3 * x;
                out[static_cast<size_t>(y * width + x)] = RGB(p[2], p[1], p[0]);
            }
        return out;
    }
    COLORREF at(int x, int y) const { return pixels()[static_cast<size_t>(y * width + x)]; }
    // The smallest rectangle holding every pixel that is not the colour
    // given (empty when there is none).
    RECT extent_not(COLORREF background) const {
        std::vector<COLORREF> p = pixels();
        RECT r{width, height, 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (p[static_cast<size_t>(y * width + x)] != background) {
                    r.left = x < r.left ? x : r.left;
                    r.top = y < r.top ? y : r.top;
                    r.right = x + 1 > r.right ? x + 1 : r.right;
                    r.bottom = y + 1 > r.bottom ? y + 1 : r.bottom;
                }
        if (r.right == 0) return RECT{};
        return r;
    }
    int count(COLORREF c) const {
        int n = 0;
        for (COLORREF p : pixels()) n += p == c;
        return n;
    }

    int width;
    int height;
    HDC dc = 0;
    HBITMAP bitmap = 0;
    HGDIOBJ old = 0;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace vtl::test
