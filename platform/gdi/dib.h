// Device-independent bitmaps: headers, colour tables and scanlines of 1,
// 4, 8, 16, 24 and 32 bits per pixel (and RLE-compressed 4 and 8 bits),
// to and from surfaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gdi/surface.h"
#include "platform/win.h"

namespace vtl::platform {

struct DibHeader {
    int width = 0;
    int height = 0;  // rows, always positive
    bool top_down = false;
    int bit_count = 0;
    DWORD compression = BI_RGB;
    size_t header_bytes = 0;  // header and colour table: where the bits start in a packed DIB
    std::vector<std::uint32_t> palette;
};

// Reads a BITMAPINFOHEADER or BITMAPCOREHEADER and its colour table
// (DIB_PAL_COLORS entries resolve through the DC's palette). size bounds
// what may be read; false when the header is damaged or not supported.
bool read_dib_header(const void* info, size_t size, UINT usage, HDC hdc, DibHeader& out);
size_t dib_stride(int width, int bit_count);
size_t dib_image_size(const DibHeader& h);

// Decodes the scanlines [start, start + lines) (scanline 0 is the bottom
// row of a bottom-up DIB) into the surface's rows; returns the lines done.
int decode_dib(const DibHeader& h, const void* bits, size_t size, int start, int lines, Surface& dst);
// Encodes rows of the surface as the scanlines [start, start + lines) of a
// DIB with bit_count bits (the surface's height gives the scanline order).
void encode_dib(const Surface& src, int bit_count, const std::vector<std::uint32_t>& palette, int start, int lines, void* bits);
// The colour table GetDIBits writes for a depth (empty above 8 bits).
std::vector<std::uint32_t> standard_palette(int bit_count);

// A surface from a packed DIB (header, colour table and bits); a DIB of
// two colours, black and white, becomes a monochrome surface when
// allow_mono is set.
bool surface_from_packed_dib(const void* data, size_t size, bool allow_mono, Surface& out);

}  // namespace vtl::platform
