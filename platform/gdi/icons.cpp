// Icons and cursors: from resources, from the system's own set, or made
// from bits; DrawIcon.
#include "gdi/icons.h"

#include "platform/host_probe.h"

#include <algorithm>
#include <map>
#include <string>

#include "gdi/dc.h"
#include "gdi/dib.h"
#include "gdi/gdi_boot.h"
#include "gdi/gdi_internal.h"
#include "gdi/system_images.h"
#include "kernel/module.h"
#include "kernel/resources.h"
#include "kernel/ownership.h"

namespace vtl::platform {
namespace {

// Builds icon and cursor objects from resource data, system images or caller-supplied bits, and
// draws them with an AND mask and an XOR image. Loading goes through load, which looks in a cache
// keyed by instance, kind and name before it builds anything; the create and copy calls bypass the
// cache and give a new handle. The objects live in the GDI object table and the cache holds just
// their handles, so it must not outlast that table. Until reset_icons has run, loading returns 0.
// DestroyIcon consults the cache to leave shared handles alone.
struct IconCache {
    // Icons and cursors loaded from resources are shared: the same name
    // gives the same handle, and DestroyIcon leaves them.
    std::map<std::pair<HINSTANCE, std::string>, HICON> loaded;
};

IconCache* g_icons = nullptr;

unsigned read_u16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// The top byte is cast before the shift because a value of 0x80 or more moved up 24 places would
// not fit a signed int.
unsigned read_u32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned>(p[3]) << 24); }

// Integer names and strings share one key space: the integer 5 becomes "#5", and "app" and "App"
// both become "APP", so lookups ignore case.
std::string name_key(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    std::string s = name;
    for (auto& c : s) c = static_cast<char>(AnsiUpperChar(c));
    return s;
}

bool is_shared(HICON icon) {
    if (!g_icons) return false;
    for (auto& [key, h] : g_icons->loaded)
        if (h == icon) return true;
    return false;
}

HICON load(HINSTANCE instance, LPCSTR name, bool cursor) {
    if (!g_icons || !name) return 0;
    auto key = std::make_pair(instance, (cursor ? "cursor " : "icon ") + name_key(name));
    auto it = g_icons->loaded.find(key);
    // A cached handle counts only while it still names an icon object; otherwise the image is
    // built again and the entry replaced below.
    if (it != g_icons->loaded.end() && object_as<IconObject>(it->second)) return it->second;
    IconObject icon;
    bool ok = false;
    if (!instance) {
        // System images are chosen by integer id, so a string name without an instance is passed
        // on as id 0.
        int id = IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<std::uintptr_t>(name)) : 0;
        ok = cursor ? make_system_cursor(id, icon) : make_system_icon(id, icon);
    } else {
        const ResourceTable* table = module_resources(instance);
        const ResourceEntry* e = table ? table->find(cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, name) : nullptr;
        ok = e && icon_from_file(e->data, e->size, cursor, icon);
    }
    // Failures are not cached, so a later call with the same name tries again.
    if (!ok) return 0;
    HICON h = add_icon(std::move(icon));
    g_icons->loaded[key] = h;
    return h;
}

// Bits of CreateIcon and CreateCursor: device-dependent rows, padded to
// 16-bit words.
void read_ddb_rows(const unsigned char* bits, int width, int height, int depth, Surface& out) {
    // Rows are rounded up to whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16 = 2 words,
    // or 4 bytes. Row 0 is the top row, unlike a bottom-up DIB.
    int stride = ((width * depth + 15) / 16) * 2;
    std::vector<std::uint32_t> palette = standard_palette(depth);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* row = bits + y * stride;
            std::uint32_t p = 0;
            switch (depth) {
                // The leftmost pixel is the highest bit: x = 0 shifts by 7, x = 7 by 0.
                case 1: p = (row[x >> 3] >> (7 - (x & 7))) & 1 ? kWhite : kBlack; break;
                // Two pixels share a byte, the even x in the high half and the odd x in the low
                // half.
                case 4: p = palette[(x & 1) ? row[x >> 1] & 15 : row[x >> 1] >> 4]; break;
                case 8: p = palette[row[x]]; break;
                case 24: p = static_cast<std::uint32_t>(row[3 * x + 2] << 16 | row[3 * x + 1] << 8 | row[3 * x]); break;
            }
            out.row(y)[x] = p;
        }
}

HICON create(int hot_x, int hot_y, int width, int height, int depth, const void* and_bits, const void* xor_bits, bool cursor) {
    if (width <= 0 || height <= 0 || !and_bits || !xor_bits) return 0;
    // These are the depths that read_ddb_rows decodes; a caller's planes times bits per pixel must
    // come to one of them.
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24) return 0;
    IconObject icon;
    icon.cursor = cursor;
    icon.hot_x = hot_x;
    icon.hot_y = hot_y;
    icon.mask = Surface(width, height, true, kWhite);
    icon.image = Surface(width, height, false, kBlack);
    read_ddb_rows(static_cast<const unsigned char*>(and_bits), width, height, 1, icon.mask);
    read_ddb_rows(static_cast<const unsigned char*>(xor_bits), width, height, depth, icon.image);
    return add_icon(std::move(icon));
}

}  // namespace

void reset_icons() {
    delete g_icons;
    g_icons = new IconCache();
}

void free_icons() {
    delete g_icons;
    g_icons = nullptr;
}

const IconObject* icon_object(HICON icon) { return object_as<IconObject>(icon); }


HICON add_icon(IconObject icon) { return add_object(std::move(icon)); }

bool icon_from_file(const unsigned char* data, size_t size, bool cursor, IconObject& out) {
    // The directory starts with three words: a zero, the type (1 for icons, 2 for cursors) and the
    // number of 16-byte entries that follow.
    if (!data || size < 6 || read_u16(data) != 0) return false;
    unsigned type = read_u16(data + 2), count = read_u16(data + 4);
    if ((type != 1 && type != 2) || size < 6 + 16 * static_cast<size_t>(count)) return false;
    // The image nearest 32 x 32, then of the most colours a 16-colour
    // screen shows (4 bits), then of the fewest above that.
    int best = -1, best_score = 0;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* e = data + 6 + 16 * i;
        // The size fields are single bytes, in which 0 stands for 256.
        int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        unsigned offset = read_u32(e + 12), bytes = read_u32(e + 8);
        if (offset + 40 > size || offset + bytes > size) continue;
        // The depth comes from the bitmap header's own bit count, not from the directory entry,
        // whose words at 4 and 6 hold the hot spot in a cursor file.
        int depth = static_cast<int>(read_u16(data + offset + 14));
        // Lower is better, and size outweighs depth. At 32 x 32, 4 bits score 0, 1 bit scores 3
        // and 8 bits score 8, while a 16 x 16 image at 4 bits scores 3200. On a tie the earlier
        // entry stays.
        int score = std::abs(w - 32) * 100 + std::abs(h - 32) * 100 + (depth <= 4 ? 4 - depth : depth);
        if (best < 0 || score < best_score) {
            best = static_cast<int>(i);
            best_score = score;
        }
    }
    if (best < 0) return false;
    const unsigned char* e = data + 6 + 16 * best;
    unsigned offset = read_u32(e + 12), bytes = read_u32(e + 8);
    const unsigned char* image = data + offset;
    DibHeader h;
    if (!read_dib_header(image, bytes, DIB_RGB_COLORS, 0, h)) return false;
    // A 32 x 32 icon has a header height of 64. Halving must come before the surfaces and sizes
    // below are worked out, since they all use h.height.
    h.height /= 2;  // the colour image, then the mask
    if (h.height <= 0) return false;
    out.cursor = cursor;
    // The hot spot follows the type in the data, not the cursor argument; icon data leaves it at
    // 0, 0.
    out.hot_x = type == 2 ? static_cast<int>(read_u16(e + 4)) : 0;
    out.hot_y = type == 2 ? static_cast<int>(read_u16(e + 6)) : 0;
    out.image = Surface(h.width, h.height, false, kBlack);
    out.mask = Surface(h.width, h.height, true, kWhite);
    size_t xor_size = dib_image_size(h);
    if (h.header_bytes + xor_size > bytes) return false;
    decode_dib(h, image + h.header_bytes, xor_size, 0, h.height, out.image);
    // The mask has no header of its own: it takes the colour image's size and row order, but is
    // always 1 bit and uncompressed, with 0 as black (covered) and 1 as white (background kept).
    DibHeader mask = h;
    mask.bit_count = 1;
    mask.compression = BI_RGB;
    mask.palette = {kBlack, kWhite};
    size_t mask_size = dib_image_size(mask);
    if (h.header_bytes + xor_size + mask_size <= bytes)
        decode_dib(mask, image + h.header_bytes + xor_size, mask_size, 0, h.height, out.mask);
    else
        std::fill(out.mask.pixels.begin(), out.mask.pixels.end(), kBlack);
    return true;
}

}  // namespace vtl::platform

using namespace vtl::platform;

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name) {
    VTL_OWNED_BY_CALLER();
    return load(instance, name, false);
}
HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name) {
    VTL_OWNED_BY_CALLER();
    return load(instance, name, true);
}

HICON WINAPI CreateIcon(HINSTANCE, int width, int height, BYTE planes, BYTE bitsPixel, const void* andBits, const void* xorBits) {
    VTL_OWNED_BY_CALLER();
    // Planes and bits are multiplied into one depth, so 1 plane of 4 bits reads as packed 4-bit
    // pixels.
    return create(0, 0, width, height, planes * bitsPixel, andBits, xorBits, false);
}

HCURSOR WINAPI CreateCursor(HINSTANCE, int hotX, int hotY, int width, int height, const void* andBits, const void* xorBits) {
    VTL_OWNED_BY_CALLER();
    return create(hotX, hotY, width, height, 1, andBits, xorBits, true);
}

HICON WINAPI CopyIcon(HINSTANCE, HICON icon) {
    VTL_OWNED_BY_CALLER();
    const IconObject* o = icon_object(icon);
    // The copy is not entered in the cache, so DestroyIcon really frees it even when the original
    // is shared.
    return o ? add_icon(*o) : 0;
}

HCURSOR WINAPI CopyCursor(HINSTANCE instance, HCURSOR cursor) {
    VTL_OWNED_BY_CALLER();
    return CopyIcon(instance, cursor);
}

BOOL WINAPI DestroyIcon(HICON icon) {
    GdiObject* o = find_object(icon);
    if (!o || !std::holds_alternative<IconObject>(o->data)) return FALSE;
    // A shared icon reports success but stays, because other callers of LoadIcon or LoadCursor may
    // hold the same handle.
    if (!is_shared(icon)) DeleteObject(icon);
    return TRUE;
}


BOOL WINAPI DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON icon) {
    const IconObject* o = icon_object(icon);
    if (!o) return FALSE;
    // The call is logged in the caller's coordinates before the target is looked up, so it is
    // noted even when the DC cannot be drawn on.
    note_drawing(hdc, "DrawIcon", RECT{x, y, x + o->image.width, y + o->image.height}, std::to_string(icon));
    DrawTarget t;
    if (!draw_target(hdc, t)) return FALSE;
    // Just the corner is converted; the image is drawn pixel for pixel and never stretched.
    POINT at = to_surface(*t.dc, x, y);
    bool mono = t.surface->mono;
    for (const RECT& c : t.clip->rects()) {
        // With at.x = 10, a 32-pixel image and a clip rectangle from 20 to 30, the loop covers 20
        // to 29 and reads image columns 10 to 19.
        int left = std::max(at.x, static_cast<int>(c.left)), right = std::min(at.x + o->image.width, static_cast<int>(c.right));
        int top = std::max(at.y, static_cast<int>(c.top)), bottom = std::min(at.y + o->image.height, static_cast<int>(c.bottom));
        for (int yy = top; yy < bottom; ++yy) {
            std::uint32_t* row = t.surface->row(yy);
            for (int xx = left; xx < right; ++xx) {
                std::uint32_t image = o->image.at(xx - at.x, yy - at.y);
                if (mono) image = mono_of(image);
                // White mask with black image keeps the destination, black mask shows the image,
                // and white mask with white image inverts. The result depends on the old pixel, so
                // a pixel must be visited once per call.
                row[xx] = ((row[xx] & o->mask.at(xx - at.x, yy - at.y)) ^ image) & 0xFFFFFF;
            }
        }
    }
    return TRUE;
}

namespace vtl::host {

// Copies out the colour image without the mask, so transparent pixels appear with their XOR value.
bool icon_image(HICON icon, IconImage& out) {
    const platform::IconObject* o = platform::icon_object(icon);
    if (!o) return false;
    out.width = o->image.width;
    out.height = o->image.height;
    out.pixels = o->image.pixels;
    return true;
}

}  // namespace vtl::host
