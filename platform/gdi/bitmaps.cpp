// Bitmaps: device-dependent ones (monochrome or of the screen's format),
// their bits, LoadBitmap, and the DIB functions that fill and read them.
#include <utility>
#include <algorithm>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/dib.h"
#include "gdi/draw.h"
#include "gdi/system_images.h"
#include "kernel/resources.h"
#include "kernel/module.h"
#include "kernel/ownership.h"

namespace vtl::platform {
namespace {

// Device-dependent scanlines are padded to whole 16-bit words.
int ddb_stride(int width, int bits) { return ((width * bits + 15) / 16) * 2; }

// Surface holds one 32-bit value per pixel at any depth. bits_pixel is kept beside it because
// GetBitmapBits and SetBitmapBits need it to lay out the caller's bytes.
HBITMAP add_bitmap(Surface surface, int bits_pixel) {
    return add_object(BitmapObject{std::make_shared<Surface>(std::move(surface)), bits_pixel, {}, 0});
}

// Reads rows top first, each padded to a 16-bit word: 10 monochrome pixels take (10 + 15) / 16 * 2
// = 2 bytes, 3 pixels of 24 bits take 10.
void unpack_ddb(const unsigned char* bits, size_t size, int bits_pixel, Surface& s) {
    int stride = ddb_stride(s.width, bits_pixel);
    std::vector<std::uint32_t> palette = standard_palette(bits_pixel);
    for (int y = 0; y < s.height; ++y) {
        // A row that does not fit whole in size is not read, and it and the rows below keep their
        // pixels. With a stride of 2 and 5 bytes given, rows 0 and 1 are set; row 2 would need 6.
        if (static_cast<size_t>((y + 1) * stride) > size) break;
        const unsigned char* row = bits + y * stride;
        for (int x = 0; x < s.width; ++x) {
            std::uint32_t p = 0;
            switch (bits_pixel) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts it right
                // by 7 - 2 = 5.
                case 1: p = (row[x >> 3] >> (7 - (x & 7))) & 1 ? kWhite : kBlack; break;
                // Two pixels share a byte, the even one in the high half: x = 2 is the upper four
                // bits of byte 1, x = 3 the lower four.
                case 4: p = palette[(x & 1) ? row[x >> 1] & 15 : row[x >> 1] >> 4]; break;
                case 8: p = palette[row[x]]; break;
                // Bytes lie blue, green, red and the pixel becomes 0x00RRGGBB. The 32-bit case
                // below differs only in skipping a fourth byte.
                case 24: p = static_cast<std::uint32_t>(row[3 * x + 2] << 16 | row[3 * x + 1] << 8 | row[3 * x]); break;
                case 32: p = static_cast<std::uint32_t>(row[4 * x + 2] << 16 | row[4 * x + 1] << 8 | row[4 * x]); break;
            }
            s.row(y)[x] = p;
        }
    }
}

// The same bytes, top row first, as encode_dib writes bottom-up rows.
void pack_ddb(const Surface& s, int bits_pixel, unsigned char* out, size_t size) {
    int stride = ddb_stride(s.width, bits_pixel);
    size_t dib = dib_stride(s.width, bits_pixel);
    // The line buffer has the DIB's row length because encode_dib fills whole DIB rows, which are
    // padded to 32 bits: 10 monochrome pixels take 4 bytes there and 2 in the device-dependent
    // row.
    std::vector<unsigned char> line(dib);
    std::vector<std::uint32_t> palette = standard_palette(bits_pixel);
    for (int y = 0; y < s.height; ++y) {
        if (static_cast<size_t>((y + 1) * stride) > size) break;
        // encode_dib counts rows from the bottom, so in a bitmap of 5 rows the top one, y = 0, is
        // asked for as row 4.
        encode_dib(s, bits_pixel, palette, s.height - 1 - y, 1, line.data());
        // Only the word-padded part is copied; copying the whole DIB row would run into the next
        // row and, on the last one, past the end of out.
        std::memcpy(out + y * stride, line.data(), static_cast<size_t>(stride));
    }
}

bool compatible_is_mono(HDC hdc) {
    DeviceContext* dc = dc_of(hdc);
    // Outside a monochrome display only a memory DC with a monochrome surface asks for a
    // monochrome bitmap. A null or unknown handle counts as colour here, so callers check the
    // handle themselves.
    return display_is_mono() || (dc && dc->kind == DcKind::Memory && dc->mono());
}

// A bitmap that holds a DIB on its way to a device: in the device's
// nearest black and white when that is monochrome (rather than by the
// background colour, as a colour bitmap's pixels become on a monochrome
// one).
HBITMAP dib_image_bitmap(HDC hdc, const DibHeader& h) {
    DeviceContext* dc = dc_of(hdc);
    bool mono = dc && dc->mono();
    // With source and target both monochrome or both colour, conversion_between in blit.cpp
    // chooses Same, and the DC's text and background colours play no part in the transfer.
    return add_bitmap(Surface(h.width, h.height, mono, kBlack), mono ? 1 : 24);
}

// A bitmap of the display's own kind.
HBITMAP display_bitmap(int width, int height) {
    Surface s(std::max(width, 1), std::max(height, 1), display_is_mono(), kBlack);
    return add_bitmap(std::move(s), screen_bits_pixel());
}

BitmapObject* bitmap_of(HBITMAP h) { return object_as<BitmapObject>(h); }

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    VTL_OWNED_BY_CALLER();
    if (width < 0 || height < 0) return 0;
    int depth = static_cast<int>(planes * bitsPerPixel);
    bool mono = depth == 1;
    // These are the depths unpack_ddb has a case for; a new one must be added in both places.
    // Anything else, such as 16, is refused.
    if (!mono && depth != 4 && depth != 8 && depth != 24 && depth != 32) return 0;
    Surface s(std::max(width, 1), std::max(height, 1), mono, mono ? kBlack : kBlack);
    // The caller passes no length, so it is worked out from the size and depth: bits must hold
    // every row, padded to 16-bit words.
    if (bits) unpack_ddb(static_cast<const unsigned char*>(bits), static_cast<size_t>(ddb_stride(s.width, depth)) * s.height, depth, s);
    return add_bitmap(std::move(s), depth);
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bm) {
    VTL_OWNED_BY_CALLER();
    // bmWidthBytes is not consulted: the rows are taken to have the padding that ddb_stride
    // computes from width and depth.
    return bm ? CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits) : 0;
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int width, int height) {
    VTL_OWNED_BY_CALLER();
    if (!dc_of(hdc) || width < 0 || height < 0) return 0;
    if (compatible_is_mono(hdc)) return CreateBitmap(width, height, 1, 1, nullptr);
    return display_bitmap(width, height);
}

HBITMAP WINAPI CreateDiscardableBitmap(HDC hdc, int width, int height) {
    VTL_OWNED_BY_CALLER();
    return CreateCompatibleBitmap(hdc, width, height);
}

LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG size, void* bits) {
    BitmapObject* bm = bitmap_of(bitmap);
    if (!bm || !bits || size <= 0) return 0;
    const Surface& s = *bm->surface;
    LONG total = ddb_stride(s.width, bm->bits_pixel) * s.height;
    LONG n = std::min(size, total);
    std::vector<unsigned char> all(static_cast<size_t>(total));
    // The whole bitmap is packed first because pack_ddb writes only complete rows. The copy can
    // then end inside a row: a 10 by 3 monochrome bitmap has 6 bytes, and a caller asking for 5
    // gets 5.
    pack_ddb(s, bm->bits_pixel, all.data(), all.size());
    std::memcpy(bits, all.data(), static_cast<size_t>(n));
    return n;
}

LONG WINAPI SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
    BitmapObject* bm = bitmap_of(bitmap);
    if (!bm || !bits) return 0;
    Surface& s = *bm->surface;
    unpack_ddb(static_cast<const unsigned char*>(bits), size, bm->bits_pixel, s);
    // The pixels changed under an existing handle, so the surface's serial moves on, as it does in
    // SetDIBits.
    s.serial++;
    return static_cast<LONG>(std::min<DWORD>(size, static_cast<DWORD>(ddb_stride(s.width, bm->bits_pixel) * s.height)));
}

DWORD WINAPI SetBitmapDimension(HBITMAP bitmap, int x, int y) {
    BitmapObject* bm = bitmap_of(bitmap);
    if (!bm) return 0;
    // The dimension is a note kept for the program and does not resize the surface. The previous
    // one is returned with its width in the low word: 100 by 50 gives 0x00320064.
    SIZE old = std::exchange(bm->dimension, SIZE{x, y});
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(old.cx), static_cast<WORD>(old.cy)));
}

DWORD WINAPI GetBitmapDimension(HBITMAP bitmap) {
    BitmapObject* bm = bitmap_of(bitmap);
    return bm ? static_cast<DWORD>(MAKELONG(static_cast<WORD>(bm->dimension.cx), static_cast<WORD>(bm->dimension.cy))) : 0;
}

HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name) {
    VTL_OWNED_BY_CALLER();
    if (!name) return 0;
    Surface s;
    if (!instance) {
        // Without an instance the name must be an integer identifier of a system bitmap; a string
        // name fails.
        if (!IS_INTRESOURCE(name) || !make_system_bitmap(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)), s)) return 0;
    } else {
        const ResourceTable* table = module_resources(instance);
        const ResourceEntry* e = table ? table->find(RT_BITMAP, name) : nullptr;
        if (!e || !surface_from_packed_dib(e->data, e->size, true, s)) return 0;
    }
    // A two-colour display keeps a picture as its nearest black and white.
    if (display_is_mono()) to_mono(s);
    // Taken before the call below because arguments have no fixed order of evaluation, and s might
    // already have been moved from.
    bool mono = s.mono;
    return add_bitmap(std::move(s), mono ? 1 : screen_bits_pixel());
}

HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT usage) {
    VTL_OWNED_BY_CALLER();
    if (!header) return 0;
    // A negative height marks a DIB stored top row first; the bitmap itself needs the plain row
    // count.
    int width = static_cast<int>(header->biWidth), height = std::abs(static_cast<int>(header->biHeight));
    // The older core header keeps its sizes as 16-bit fields at other offsets, so the values just
    // read are replaced.
    if (header->biSize == sizeof(BITMAPCOREHEADER)) {
        auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(header);
        width = core->bcWidth;
        height = core->bcHeight;
    }
    HBITMAP bm = CreateCompatibleBitmap(hdc ? hdc : 0, width, height);
    // CreateCompatibleBitmap refuses a null DC, which is allowed here and means a bitmap of the
    // display's kind. A failure with a DC given stays a failure.
    if (!bm && !hdc) bm = display_bitmap(width, height);
    if (bm && (init & CBM_INIT) && bits && info) SetDIBits(hdc, bm, 0, static_cast<UINT>(height), bits, info, usage);
    return bm;
}

int WINAPI SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                     UINT usage) {
    BitmapObject* bm = bitmap_of(bitmap);
    DibHeader h;
    if (!bm || !bits || !read_dib_header(info, 64 * 1024, usage, hdc, h)) return 0;
    size_t size = h.compression == BI_RGB ? dib_stride(h.width, h.bit_count) * scanLines : 64 * 1024 * 1024;
    // The length of compressed rows cannot be worked out from the dimensions, so the header's own
    // figure is used if there is one. A core header has no such field, hence the test of biSize
    // first.
    if (info->bmiHeader.biSize >= sizeof(BITMAPINFOHEADER) && info->bmiHeader.biSizeImage && h.compression != BI_RGB)
        size = info->bmiHeader.biSizeImage;
    // Decoding goes into a surface of the DIB's size, which may differ from the bitmap's. Only the
    // overlap is copied in before and back after: a 100 by 100 DIB changes at most 60 by 80 pixels
    // of a 60 by 80 bitmap.
    Surface decoded(h.width, h.height, bm->surface->mono, kBlack);
    // Rows the DIB does not give keep the bitmap's pixels.
    Surface& s = *bm->surface;
    for (int y = 0; y < decoded.height && y < s.height; ++y)
        for (int x = 0; x < decoded.width && x < s.width; ++x) decoded.row(y)[x] = s.at(x, y);
    int done = decode_dib(h, bits, size, static_cast<int>(startScan), static_cast<int>(scanLines), decoded);
    for (int y = 0; y < decoded.height && y < s.height; ++y)
        for (int x = 0; x < decoded.width && x < s.width; ++x) s.row(y)[x] = decoded.at(x, y);
    s.serial++;
    return done;
}

int WINAPI GetDIBits(HDC, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info, UINT) {
    BitmapObject* bm = bitmap_of(bitmap);
    if (!bm || !info) return 0;
    const Surface& s = *bm->surface;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // A bit count of zero asks for the bitmap's own depth.
    if (h.biBitCount == 0) h.biBitCount = static_cast<WORD>(bm->bits_pixel);
    int depth = h.biBitCount;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return 0;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = s.width;
    h.biHeight = s.height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(dib_stride(s.width, depth) * static_cast<size_t>(s.height));
    std::vector<std::uint32_t> palette = standard_palette(depth);
    // The colour table is written even when bits is null, so info must have room for all the
    // entries behind its header; BITMAPINFO itself declares just one.
    for (size_t i = 0; i < palette.size(); ++i)
        info->bmiColors[i] = RGBQUAD{static_cast<BYTE>(palette[i]), static_cast<BYTE>(palette[i] >> 8), static_cast<BYTE>(palette[i] >> 16), 0};
    if (!bits) return s.height;
    // Limits the rows to those that exist: for a height of 100, startScan 90 and scanLines 20 give
    // 10, and a start at or beyond 100 gives 0.
    int lines = std::clamp(static_cast<int>(scanLines), 0, std::max(0, s.height - static_cast<int>(startScan)));
    encode_dib(s, depth, palette, static_cast<int>(startScan), lines, bits);
    return lines;
}

int WINAPI StretchDIBits(HDC hdc, int x, int y, int cx, int cy, int srcX, int srcY, int srcCx, int srcCy,
                         const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    DibHeader h;
    if (!dc_of(hdc) || !bits || !read_dib_header(info, 64 * 1024, usage, hdc, h)) return 0;
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bm = dib_image_bitmap(hdc, h);
    // Selecting the decoded image into a memory DC lets StretchBlt do the scaling, mirroring,
    // clipping and raster operation as for any other source.
    HGDIOBJ old = SelectObject(mem, bm);
    auto* surface = object_as<BitmapObject>(bm)->surface.get();
    decode_dib(h, bits, h.compression == BI_RGB ? dib_image_size(h) : 64 * 1024 * 1024, 0, h.height, *surface);
    // DIB source rectangles count rows from the bottom.
    int top = h.top_down ? srcY : h.height - srcY - srcCy;
    // In a bottom-up DIB of 100 rows, srcY 10 and srcCy 30 give 100 - 10 - 30 = 60, so rows 60 to
    // 89 from the top are used.
    StretchBlt(hdc, x, y, cx, cy, mem, srcX, top, srcCx, srcCy, rop);
    // The old bitmap goes back first, since GDI does not delete a bitmap that is still selected
    // into a DC.
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    return srcCy;
}

int WINAPI SetDIBitsToDevice(HDC hdc, int x, int y, int cx, int cy, int srcX, int srcY, UINT startScan, UINT scanLines,
                             const void* bits, const BITMAPINFO* info, UINT usage) {
    DibHeader h;
    if (!dc_of(hdc) || !bits || !read_dib_header(info, 64 * 1024, usage, hdc, h)) return 0;
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bm = dib_image_bitmap(hdc, h);
    HGDIOBJ old = SelectObject(mem, bm);
    auto* surface = object_as<BitmapObject>(bm)->surface.get();
    // bits begins at scan line startScan, not at the DIB's first, so the length covers scanLines
    // rows only.
    int done = decode_dib(h, bits, dib_stride(h.width, h.bit_count) * scanLines, static_cast<int>(startScan),
                          static_cast<int>(scanLines), *surface);
    // There is no scaling, so the extent cy also measures the source: height 100, srcY 20 and cy
    // 50 start at row 30.
    int top = h.top_down ? srcY : h.height - srcY - cy;
    BitBlt(hdc, x, y, cx, cy, mem, srcX, top, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    return done;
}

HBRUSH WINAPI CreateDIBPatternBrush(HGLOBAL packedDib, UINT usage) {
    VTL_OWNED_BY_CALLER();
    DWORD size = 0;
    void* data = GlobalLock(packedDib);
    if (!data) return 0;
    size = GlobalSize(packedDib);
    DibHeader h;
    Surface s;
    bool ok = read_dib_header(data, size, usage, 0, h);
    if (ok) {
        s = Surface(h.width, h.height, false, kBlack);
        // In a packed DIB the pixels follow the header and colour table directly, so both the
        // pointer and the remaining length move by header_bytes.
        decode_dib(h, static_cast<unsigned char*>(data) + h.header_bytes, size - h.header_bytes, 0, h.height, s);
    }
    // The pixels are now in s, so the memory can be unlocked; doing it before the test of ok
    // covers the failing path too.
    GlobalUnlock(packedDib);
    if (!ok) return 0;
    // The brush is always 8 by 8: a smaller DIB repeats, so with a width of 4 column 6 takes
    // column 2, and a larger one gives only its top left corner.
    auto pattern = std::make_shared<Surface>(8, 8, false, kBlack);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pattern->row(y)[x] = s.at(x % s.width, y % s.height);
    return add_object(BrushObject{BS_DIBPATTERN, 0, 0, std::move(pattern)});
}
