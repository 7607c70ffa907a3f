/*
 * Translates between packed DIB memory and a Surface's 0x00RRGGBB pixels, in both directions.
 * read_dib_header has to run first: it checks the sizes and turns the colour table into pixels,
 * and decoding relies on the DibHeader it fills. decode_dib sends RLE data to decode_rle and
 * unpacks the other formats itself; both write through store, which clips to the destination and
 * reduces colours for a monochrome one. encode_dib goes the other way, matching pixels to the
 * nearest palette entry for depths that use a table.
 */
#include "gdi/dib.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/palette.h"

namespace vtl::platform {
namespace {

std::uint32_t read_u32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t read_u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The smallest squared RGB distance wins; it is at most 3 * 255 * 255 = 195075, so an int holds
// it. On a tie the lower index stays, and an empty palette gives 0.
std::uint32_t nearest_index(const std::vector<std::uint32_t>& palette, std::uint32_t p) {
    std::uint32_t best = 0;
    int best_d = INT_MAX;
    for (std::uint32_t i = 0; i < palette.size(); ++i) {
        std::uint32_t q = palette[i];
        int dr = static_cast<int>((p >> 16) & 255) - static_cast<int>((q >> 16) & 255);
        int dg = static_cast<int>((p >> 8) & 255) - static_cast<int>((q >> 8) & 255);
        int db = static_cast<int>(p & 255) - static_cast<int>(q & 255);
        int d = dr * dr + dg * dg + db * db;
        if (d < best_d) {
            best_d = d;
            best = i;
            if (!d) break;
        }
    }
    return best;
}

// The surface row that holds a scanline.
int row_of(int scanline, int height, bool top_down) { return top_down ? scanline : height - 1 - scanline; }

// A colour table may be shorter than the depth allows, so an index past its end reads as pixel 0
// instead of running off the vector.
std::uint32_t palette_at(const DibHeader& h, unsigned index) { return index < h.palette.size() ? h.palette[index] : 0; }

void store(Surface& dst, int x, int y, std::uint32_t p) {
    if (dst.contains(x, y)) dst.row(y)[x] = dst.mono ? mono_of(p) : p;
}

// RLE8 and RLE4: runs and literal runs, end of line, end of bitmap and
// deltas, bottom-up.
int decode_rle(const DibHeader& h, const unsigned char* data, size_t size, Surface& dst) {
    bool four = h.compression == BI_RLE4;
    int x = 0, line = 0;
    size_t i = 0;
    while (i + 1 < size && line < h.height) {
        unsigned count = data[i], value = data[i + 1];
        i += 2;
        if (count) {
            for (unsigned k = 0; k < count; ++k) {
                // An RLE4 run alternates the two nibbles, high first: count 3 with value 0x12
                // gives 1, 2, 1.
                unsigned index = four ? ((k & 1) ? value & 15 : value >> 4) : value;
                store(dst, x++, row_of(line, h.height, false), palette_at(h, index));
            }
            continue;
        }
        if (value == 0) {
            x = 0;
            ++line;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // A delta moves the position without painting, so the pixels it skips keep what the
            // surface held.
            if (i + 1 >= size) break;
            x += data[i];
            line += data[i + 1];
            i += 2;
        } else {
            // Literal data is padded to an even length: five RLE4 pixels take (5 + 1) / 2 = 3
            // bytes and i moves on by 4. The loop also stops at size, so a run cut short paints
            // only the pixels it has.
            size_t bytes = four ? (value + 1) / 2 : value;
            for (unsigned k = 0; k < value && i + (four ? k / 2 : k) < size; ++k) {
                unsigned b = data[i + (four ? k / 2 : k)];
                unsigned index = four ? ((k & 1) ? b & 15 : b >> 4) : b;
                store(dst, x++, row_of(line, h.height, false), palette_at(h, index));
            }
            i += (bytes + 1) & ~static_cast<size_t>(1);
        }
    }
    return h.height;
}

}  // namespace

// Scanlines are padded to 4 bytes: width 10 at 4 bits is 40 bits, (40 + 31) / 32 = 2 words, so 8
// bytes.
size_t dib_stride(int width, int bit_count) {
    return ((static_cast<size_t>(width) * static_cast<size_t>(bit_count) + 31) / 32) * 4;
}

size_t dib_image_size(const DibHeader& h) { return dib_stride(h.width, h.bit_count) * static_cast<size_t>(h.height); }

std::vector<std::uint32_t> standard_palette(int bit_count) {
    std::vector<std::uint32_t> p;
    if (bit_count == 1) return {kBlack, kWhite};
    if (bit_count == 4) {
        for (COLORREF c : vga_colors()) p.push_back(pixel_of(c));
        return p;
    }
    if (bit_count == 8) {
        // The static colours, a colour cube and a ramp of grays.
        for (const PALETTEENTRY& e : default_palette_entries()) p.push_back((e.peRed << 16) | (e.peGreen << 8) | e.peBlue);
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) p.push_back(static_cast<std::uint32_t>((r * 51) << 16 | (g * 51) << 8 | (b * 51)));
        // Fills whatever is left up to 256 entries with grays 12, 24, 36 and so on, capped at 255.
        for (int i = 1; p.size() < 256; ++i) {
            std::uint32_t v = static_cast<std::uint32_t>(std::min(255, i * 12));
            p.push_back(v << 16 | v << 8 | v);
        }
    }
    return p;
}

bool read_dib_header(const void* info, size_t size, UINT usage, HDC hdc, DibHeader& out) {
    auto* p = static_cast<const unsigned char*>(info);
    if (!p || size < 12) return false;
    DWORD header = read_u32(p);
    // Filled locally and moved to out only at the end, so a refused header leaves out as it was.
    DibHeader h;
    bool core = header == 12;
    int colors_used = 0;
    if (core) {
        h.width = read_u16(p + 4);
        int height = static_cast<std::int16_t>(read_u16(p + 6));
        h.height = std::abs(height);
        h.top_down = height < 0;
        h.bit_count = read_u16(p + 10);
    } else {
        // Longer headers are accepted too: their extra fields are ignored, but the colour table is
        // looked for after the full header length.
        if (header < 40 || size < 40) return false;
        h.width = static_cast<std::int32_t>(read_u32(p + 4));
        int height = static_cast<std::int32_t>(read_u32(p + 8));
        h.top_down = height < 0;
        h.height = std::abs(height);
        h.bit_count = read_u16(p + 14);
        h.compression = read_u32(p + 16);
        colors_used = static_cast<int>(read_u32(p + 32));
    }
    if (h.width <= 0 || h.width > 32767 || h.height <= 0 || h.height > 32767) return false;
    switch (h.bit_count) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return false;
    }
    if (h.compression == BI_RLE8 && h.bit_count != 8) return false;
    if (h.compression == BI_RLE4 && h.bit_count != 4) return false;
    if (h.compression > BI_RLE4) return false;
    // A count of 0 means a full table, 16 entries at 4 bits, and a larger count is cut to that.
    int entries = h.bit_count <= 8 ? (colors_used ? std::min(colors_used, 1 << h.bit_count) : 1 << h.bit_count) : 0;
    // Palette indices are 2-byte words, core headers use 3-byte triples, and info headers 4-byte
    // entries whose last byte is ignored. Sixteen of those after a 40-byte header put the bits at
    // 40 + 64 = 104.
    size_t entry_size = usage == DIB_PAL_COLORS ? 2 : core ? 3 : 4;
    size_t table = static_cast<size_t>(entries) * entry_size;
    if (header + table > size) return false;
    const unsigned char* t = p + header;
    for (int i = 0; i < entries; ++i) {
        const unsigned char* e = t + static_cast<size_t>(i) * entry_size;
        if (usage == DIB_PAL_COLORS) {
            COLORREF c = resolve_color(hdc, PALETTEINDEX(read_u16(e)));
            h.palette.push_back(pixel_of(c));
        } else {
            h.palette.push_back(static_cast<std::uint32_t>(e[2] << 16 | e[1] << 8 | e[0]));
        }
    }
    h.header_bytes = header + table;
    out = std::move(h);
    return true;
}

int decode_dib(const DibHeader& h, const void* bits, size_t size, int start, int lines, Surface& dst) {
    auto* data = static_cast<const unsigned char*>(bits);
    if (!data) return 0;
    // RLE lines have no fixed length to index by, so start and lines are ignored and the whole
    // bitmap is decoded.
    if (h.compression == BI_RLE4 || h.compression == BI_RLE8) return decode_rle(h, data, size, dst);
    size_t stride = dib_stride(h.width, h.bit_count);
    int done = 0;
    for (int k = 0; k < lines; ++k) {
        int scan = start + k;
        // bits begins at scanline start, so k finds the data and scan the row; a line outside the
        // image is skipped, yet its stride still counts.
        if (scan < 0 || scan >= h.height) continue;
        if ((static_cast<size_t>(k) + 1) * stride > size) break;
        const unsigned char* src = data + static_cast<size_t>(k) * stride;
        int y = row_of(scan, h.height, h.top_down);
        for (int x = 0; x < h.width; ++x) {
            std::uint32_t p = 0;
            switch (h.bit_count) {
                case 1: p = palette_at(h, (src[x >> 3] >> (7 - (x & 7))) & 1); break;
                case 4: p = palette_at(h, (x & 1) ? src[x >> 1] & 15 : src[x >> 1] >> 4); break;
                case 8: p = palette_at(h, src[x]); break;
                case 16: {
                    unsigned v = read_u16(src + 2 * x);
                    // Five bits per channel, stretched so that 31 becomes 255; 16 becomes 16 * 255
                    // / 31 = 131.
                    p = ((v >> 10) & 31) * 255 / 31 << 16 | ((v >> 5) & 31) * 255 / 31 << 8 | (v & 31) * 255 / 31;
                    break;
                }
                case 24: p = static_cast<std::uint32_t>(src[3 * x + 2] << 16 | src[3 * x + 1] << 8 | src[3 * x]); break;
                case 32: p = static_cast<std::uint32_t>(src[4 * x + 2] << 16 | src[4 * x + 1] << 8 | src[4 * x]); break;
            }
            store(dst, x, y, p);
        }
        ++done;
    }
    return done;
}

void encode_dib(const Surface& src, int bit_count, const std::vector<std::uint32_t>& palette, int start, int lines, void* bits) {
    auto* out = static_cast<unsigned char*>(bits);
    size_t stride = dib_stride(src.width, bit_count);
    for (int k = 0; k < lines; ++k) {
        int scan = start + k;
        unsigned char* dst = out + static_cast<size_t>(k) * stride;
        // The 1 and 4 bit cases OR pixels into their bytes, so these must start at zero. This also
        // clears the padding, and lines outside the surface stay zero.
        std::memset(dst, 0, stride);
        if (scan < 0 || scan >= src.height) continue;
        const std::uint32_t* row = src.row(src.height - 1 - scan);
        for (int x = 0; x < src.width; ++x) {
            std::uint32_t p = row[x];
            switch (bit_count) {
                case 1:
                    if (nearest_index(palette, p)) dst[x >> 3] |= static_cast<unsigned char>(0x80 >> (x & 7));
                    break;
                case 4: dst[x >> 1] |= static_cast<unsigned char>(nearest_index(palette, p) << ((x & 1) ? 0 : 4)); break;
                case 8: dst[x] = static_cast<unsigned char>(nearest_index(palette, p)); break;
                case 24:
                case 32: {
                    size_t n = static_cast<size_t>(bit_count / 8) * static_cast<size_t>(x);
                    dst[n] = static_cast<unsigned char>(p);
                    dst[n + 1] = static_cast<unsigned char>(p >> 8);
                    dst[n + 2] = static_cast<unsigned char>(p >> 16);
                    break;
                }
            }
        }
    }
}

bool surface_from_packed_dib(const void* data, size_t size, bool allow_mono, Surface& out) {
    DibHeader h;
    if (!read_dib_header(data, size, DIB_RGB_COLORS, 0, h)) return false;
    // Either order of black and white qualifies, because decoding looks each colour up in the
    // table and so keeps the image from being inverted.
    bool mono = allow_mono && h.bit_count == 1 && h.palette.size() == 2 &&
                ((h.palette[0] == kBlack && h.palette[1] == kWhite) || (h.palette[0] == kWhite && h.palette[1] == kBlack));
    out = Surface(h.width, h.height, mono, 0);
    auto* bytes = static_cast<const unsigned char*>(data);
    // read_dib_header has checked that header_bytes fits in size, so the subtraction can't wrap.
    // The line count is not looked at: bits cut short leave the remaining rows as the surface was
    // created.
    decode_dib(h, bytes + h.header_bytes, size - h.header_bytes, 0, h.height, out);
    return true;
}

}  // namespace vtl::platform
