// The resources of a module as the resource compiler (tools/rc) writes them
// and the loader reads them. Only the standard library is used here, so that
// the compiler, which runs on the build host, can include this header too.
//
// Blob (little-endian throughout):
//   "VRES"              magic
//   u16 version         1
//   u16 count           number of entries
//   count entries:
//     type              u8 kind: 0 = integer, followed by u16 id
//                                1 = string, followed by u8 length and the
//                                    characters (upper case, no terminator)
//     name              same form as the type
//     u32 size          number of data bytes
//     data bytes
//
// Data of each resource type, laid out as Windows 3.1 lays it out so that a
// program can build the same structures in memory:
//
// RT_STRING   Blocks of 16 strings; block id = (string id >> 4) + 1 and the
//             string at index (string id & 15) of the block. Each string is a
//             BYTE length and its characters without terminator; an absent
//             string has length 0.
//
// RT_DIALOG   DLGTEMPLATE: DWORD style, BYTE item count, WORD x, y, cx, cy,
//             menu, class, caption; if the style has DS_SETFONT, WORD point
//             size and the face name. Menu: a single 0 byte for none, 0xFF
//             and a WORD for an integer id, else a zero-terminated name.
//             Class: 0 byte for the standard dialog class, else a
//             zero-terminated class name. Caption: zero-terminated.
//             Each item: WORD x, y, cx, cy, WORD id, DWORD style, class (one
//             byte 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x84
//             scroll bar, 0x85 combo box, or a zero-terminated class name),
//             text (a zero-terminated string, or 0xFF and a WORD when the
//             text is an integer resource id, as the ICON control's icon
//             usually is), BYTE count of creation data and those bytes.
//
// RT_MENU     WORD version 0, WORD header size 0, then the items of the top
//             level. Each item: WORD flags (MF_ values; MF_END on the last
//             item of every level), WORD id unless MF_POPUP, zero-terminated
//             text. A popup's own items follow it directly. A separator is
//             flags 0, id 0 and an empty text.
//
// RT_BITMAP   The BMP file without its 14-byte file header: the data start
//             at the BITMAPINFOHEADER (or BITMAPCOREHEADER).
//
// RT_GROUP_ICON, RT_GROUP_CURSOR
//             The whole .ICO or .CUR file under the name the script gives.
//             Windows splits such a file into a directory resource and one
//             RT_ICON or RT_CURSOR resource per image; the loader here picks
//             the image from the file itself, so the split is not made and
//             no RT_ICON or RT_CURSOR resources exist.
//
// RT_VERSION  Win16 VS_VERSION_INFO: each block is WORD length (the block and
//             its children, without trailing padding), WORD value length
//             (bytes), the zero-terminated key, padding to a multiple of 4
//             from the start of the resource, the value, padding to 4, then
//             the child blocks. The root's key is "VS_VERSION_INFO" and its
//             value a VS_FIXEDFILEINFO (13 DWORDs, signature 0xFEEF04BD). String
//             values include their terminator.
//
// RT_RCDATA   Raw bytes: each number a WORD (a DWORD with the L suffix), each
//             string its characters without terminator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vtl::resfmt {

inline constexpr char kMagic[4] = {'V', 'R', 'E', 'S'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::uint8_t kKindInteger = 0;
inline constexpr std::uint8_t kKindString = 1;
inline constexpr std::size_t kHeaderSize = 8;

// Integer resource types.
inline constexpr std::uint16_t kTypeCursor = 1;
inline constexpr std::uint16_t kTypeBitmap = 2;
inline constexpr std::uint16_t kTypeIcon = 3;
inline constexpr std::uint16_t kTypeMenu = 4;
inline constexpr std::uint16_t kTypeDialog = 5;
inline constexpr std::uint16_t kTypeString = 6;
inline constexpr std::uint16_t kTypeFontDir = 7;
inline constexpr std::uint16_t kTypeFont = 8;
inline constexpr std::uint16_t kTypeAccelerator = 9;
inline constexpr std::uint16_t kTypeRcData = 10;
inline constexpr std::uint16_t kTypeGroupCursor = 12;
inline constexpr std::uint16_t kTypeGroupIcon = 14;
inline constexpr std::uint16_t kTypeVersion = 16;

// String tables.
inline constexpr unsigned kStringsPerBlock = 16;
inline constexpr unsigned kMaxStringLength = 255;
constexpr std::uint16_t string_block_id(unsigned string_id) { return static_cast<std::uint16_t>((string_id >> 4) + 1); }
constexpr unsigned string_index_in_block(unsigned string_id) { return string_id & 15; }

// Dialog templates.
inline constexpr std::uint32_t kDsSetFont = 0x40;
inline constexpr std::uint8_t kOrdinalMarker = 0xFF;
inline constexpr std::uint8_t kClassButton = 0x80;
inline constexpr std::uint8_t kClassEdit = 0x81;
inline constexpr std::uint8_t kClassStatic = 0x82;
inline constexpr std::uint8_t kClassListBox = 0x83;
inline constexpr std::uint8_t kClassScrollBar = 0x84;
inline constexpr std::uint8_t kClassComboBox = 0x85;
inline constexpr std::size_t kMaxDialogItems = 255;

// Menu templates.
inline constexpr std::uint16_t kMfGrayed = 0x0001;
inline constexpr std::uint16_t kMfDisabled = 0x0002;
inline constexpr std::uint16_t kMfChecked = 0x0008;
inline constexpr std::uint16_t kMfPopup = 0x0010;
inline constexpr std::uint16_t kMfMenuBarBreak = 0x0020;
inline constexpr std::uint16_t kMfMenuBreak = 0x0040;
inline constexpr std::uint16_t kMfEnd = 0x0080;
inline constexpr std::uint16_t kMfHelp = 0x4000;

// Version resources.
inline constexpr std::uint32_t kVsSignature = 0xFEEF04BD;
inline constexpr std::uint32_t kVsStrucVersion = 0x00010000;
inline constexpr std::size_t kFixedFileInfoSize = 13 * 4;

// A resource type or name: an integer id or an upper-case string.
struct Id {
    bool is_string = false;
    std::uint16_t number = 0;
    std::string text;

    static Id of(std::uint16_t n) { return Id{false, n, {}}; }
    static Id of(std::string s) { return Id{true, 0, std::move(s)}; }
    bool operator==(const Id& o) const {
        return is_string == o.is_string && (is_string ? text == o.text : number == o.number);
    }
};

// Appends little-endian values to a byte vector.
class Writer {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
    }
    void bytes(const std::vector<std::uint8_t>& v) { bytes_.insert(bytes_.end(), v.begin(), v.end()); }
    // A zero-terminated string.
    void cstr(const std::string& s) {
        bytes(s.data(), s.size());
        u8(0);
    }
    void align4() {
        while (bytes_.size() % 4) u8(0);
    }
    void patch_u16(std::size_t offset, std::uint16_t v) {
        bytes_[offset] = static_cast<std::uint8_t>(v);
        bytes_[offset + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& data() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads little-endian values with bounds checks: a read past the end makes
// the reader fail (ok() false) and returns zeros from then on.
class Reader {
public:
    Reader(const void* data, std::size_t size) : p_(static_cast<const std::uint8_t*>(data)), size_(size) {}

    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    std::size_t remaining() const { return ok_ ? size_ - pos_ : 0; }
    bool at_end() const { return pos_ >= size_; }
    const std::uint8_t* here() const { return p_ + pos_; }

    bool skip(std::size_t n) {
        if (!ok_ || size_ - pos_ < n) return ok_ = false;
        pos_ += n;
        return true;
    }
    std::uint8_t u8() {
        if (!ok_ || pos_ >= size_) {
            ok_ = false;
            return 0;
        }
        return p_[pos_++];
    }
    std::uint16_t u16() {
        std::uint16_t lo = u8();
        std::uint16_t hi = u8();
        return ok_ ? static_cast<std::uint16_t>(lo | (hi << 8)) : 0;
    }
    std::uint32_t u32() {
        std::uint32_t lo = u16();
        std::uint32_t hi = u16();
        return ok_ ? lo | (hi << 16) : 0;
    }
    // A zero-terminated string; fails when the terminator is missing.
    std::string cstr() {
        std::string s;
        while (ok_) {
            std::uint8_t c = u8();
            if (!ok_ || c == 0) break;
            s.push_back(static_cast<char>(c));
        }
        return ok_ ? s : std::string();
    }
    std::string chars(std::size_t n) {
        if (!skip(n)) return {};
        return std::string(reinterpret_cast<const char*>(p_ + pos_ - n), n);
    }

private:
    const std::uint8_t* p_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// ---- The blob

struct OwnedEntry {
    Id type;
    Id name;
    std::vector<std::uint8_t> data;
};

struct EntryView {
    Id type;
    Id name;
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
};

inline void write_id(Writer& w, const Id& id) {
    if (id.is_string) {
        w.u8(kKindString);
        w.u8(static_cast<std::uint8_t>(id.text.size()));
        w.bytes(id.text.data(), id.text.size());
    } else {
        w.u8(kKindInteger);
        w.u16(id.number);
    }
}

inline bool read_id(Reader& r, Id& id) {
    std::uint8_t kind = r.u8();
    if (kind == kKindInteger) {
        id = Id::of(r.u16());
    } else if (kind == kKindString) {
        std::uint8_t n = r.u8();
        id = Id::of(r.chars(n));
    } else {
        return false;
    }
    return r.ok();
}

// The caller keeps string ids at most 255 characters and entries at most
// 65535 (the compiler reports both as script errors).
inline std::vector<std::uint8_t> encode_blob(const std::vector<OwnedEntry>& entries) {
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.u16(kVersion);
    w.u16(static_cast<std::uint16_t>(entries.size()));
    for (const auto& e : entries) {
        write_id(w, e.type);
        write_id(w, e.name);
        w.u32(static_cast<std::uint32_t>(e.data.size()));
        w.bytes(e.data);
    }
    return w.take();
}

// False when the blob is damaged (bad magic or version, truncated, bytes
// left over); the views then point into the blob.
inline bool decode_blob(const void* blob, std::size_t size, std::vector<EntryView>& out) {
    out.clear();
    if (!blob || size < kHeaderSize) return false;
    Reader r(blob, size);
    if (r.chars(4) != std::string(kMagic, sizeof kMagic) || r.u16() != kVersion) return false;
    std::uint16_t count = r.u16();
    for (std::uint16_t i = 0; i < count; ++i) {
        EntryView e;
        if (!read_id(r, e.type) || !read_id(r, e.name)) return false;
        e.size = r.u32();
        e.data = r.here();
        if (!r.skip(e.size)) return false;
        out.push_back(std::move(e));
    }
    return r.ok() && r.at_end();
}

// ---- Readers of the templates, for the code that builds dialogs and menus

// An item's class or text, or a dialog's menu: a name or an integer id.
struct NameOrOrdinal {
    bool is_ordinal = false;
    std::uint16_t ordinal = 0;
    std::string name;
};

struct DialogItem {
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::uint16_t id = 0;
    std::uint32_t style = 0;
    std::uint8_t class_byte = 0;  // 0x80..0x85, or 0 when class_name is set
    std::string class_name;
    NameOrOrdinal text;
    std::vector<std::uint8_t> extra;
};

struct DialogTemplate {
    std::uint32_t style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;  // empty name: no menu
    std::string class_name;  // empty: the standard dialog class
    std::string caption;
    bool has_font = false;
    std::uint16_t point_size = 0;
    std::string face_name;
    std::vector<DialogItem> items;
};

inline NameOrOrdinal read_name_or_ordinal(Reader& r) {
    NameOrOrdinal n;
    if (r.remaining() > 0 && *r.here() == kOrdinalMarker) {
        r.u8();
        n.is_ordinal = true;
        n.ordinal = r.u16();
    } else {
        n.name = r.cstr();
    }
    return n;
}

inline bool parse_dialog(const void* data, std::size_t size, DialogTemplate& t) {
    t = DialogTemplate{};
    Reader r(data, size);
    t.style = r.u32();
    std::uint8_t count = r.u8();
    t.x = static_cast<std::int16_t>(r.u16());
    t.y = static_cast<std::int16_t>(r.u16());
    t.cx = static_cast<std::int16_t>(r.u16());
    t.cy = static_cast<std::int16_t>(r.u16());
    t.menu = read_name_or_ordinal(r);
    t.class_name = r.cstr();
    t.caption = r.cstr();
    if (t.style & kDsSetFont) {
        t.has_font = true;
        t.point_size = r.u16();
        t.face_name = r.cstr();
    }
    for (unsigned i = 0; i < count && r.ok(); ++i) {
        DialogItem item;
        item.x = static_cast<std::int16_t>(r.u16());
        item.y = static_cast<std::int16_t>(r.u16());
        item.cx = static_cast<std::int16_t>(r.u16());
        item.cy = static_cast<std::int16_t>(r.u16());
        item.id = r.u16();
        item.style = r.u32();
        if (r.remaining() > 0 && *r.here() >= kClassButton) {
            item.class_byte = r.u8();
        } else {
            item.class_name = r.cstr();
        }
        item.text = read_name_or_ordinal(r);
        std::uint8_t extra = r.u8();
        const std::uint8_t* p = r.here();
        if (r.skip(extra)) item.extra.assign(p, p + extra);
        t.items.push_back(std::move(item));
    }
    return r.ok();
}

struct MenuItem {
    std::uint16_t flags = 0;  // without MF_END
    std::uint16_t id = 0;     // 0 for popups
    std::string text;
    std::vector<MenuItem> items;  // a popup's items
};

inline bool parse_menu_items(Reader& r, std::vector<MenuItem>& items, int depth) {
    if (depth > 16) return false;
    for (;;) {
        MenuItem item;
        std::uint16_t flags = r.u16();
        if (!(flags & kMfPopup)) item.id = r.u16();
        item.text = r.cstr();
        if (!r.ok()) return false;
        item.flags = static_cast<std::uint16_t>(flags & ~kMfEnd);
        if ((flags & kMfPopup) && !parse_menu_items(r, item.items, depth + 1)) return false;
        items.push_back(std::move(item));
        if (flags & kMfEnd) return true;
    }
}

inline bool parse_menu(const void* data, std::size_t size, std::vector<MenuItem>& items) {
    items.clear();
    Reader r(data, size);
    std::uint16_t version = r.u16();
    std::uint16_t header = r.u16();
    if (!r.ok() || version != 0 || !r.skip(header)) return false;
    return parse_menu_items(r, items, 0);
}

// ---- Writers of the templates

inline void write_name_or_ordinal(Writer& w, const NameOrOrdinal& n) {
    if (n.is_ordinal) {
        w.u8(kOrdinalMarker);
        w.u16(n.ordinal);
    } else {
        w.cstr(n.name);
    }
}

// The font is written when the style has DS_SETFONT; the caller keeps the
// item count at most 255.
inline std::vector<std::uint8_t> encode_dialog(const DialogTemplate& t) {
    Writer w;
    w.u32(t.style);
    w.u8(static_cast<std::uint8_t>(t.items.size()));
    for (std::int16_t v : {t.x, t.y, t.cx, t.cy}) w.u16(static_cast<std::uint16_t>(v));
    write_name_or_ordinal(w, t.menu);
    w.cstr(t.class_name);
    w.cstr(t.caption);
    if (t.style & kDsSetFont) {
        w.u16(t.point_size);
        w.cstr(t.face_name);
    }
    for (const auto& item : t.items) {
        for (std::int16_t v : {item.x, item.y, item.cx, item.cy}) w.u16(static_cast<std::uint16_t>(v));
        w.u16(item.id);
        w.u32(item.style);
        if (item.class_byte) {
            w.u8(item.class_byte);
        } else {
            w.cstr(item.class_name);
        }
        write_name_or_ordinal(w, item.text);
        w.u8(static_cast<std::uint8_t>(item.extra.size()));
        w.bytes(item.extra);
    }
    return w.take();
}

// Popups (MF_POPUP in flags) must have items.
inline void write_menu_items(Writer& w, const std::vector<MenuItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        w.u16(static_cast<std::uint16_t>(item.flags | (i + 1 == items.size() ? kMfEnd : 0)));
        if (!(item.flags & kMfPopup)) w.u16(item.id);
        w.cstr(item.text);
        if (item.flags & kMfPopup) write_menu_items(w, item.items);
    }
}

inline std::vector<std::uint8_t> encode_menu(const std::vector<MenuItem>& items) {
    Writer w;
    w.u16(0);
    w.u16(0);
    write_menu_items(w, items);
    return w.take();
}

// ---- RT_ACCELERATOR
// Entries of five bytes: BYTE flags (FVIRTKEY 0x01, FNOINVERT 0x02, FSHIFT
// 0x04, FCONTROL 0x08, FALT 0x10; 0x80 on the last entry), WORD key (a
// virtual-key code with FVIRTKEY, else a character) and WORD command.

inline constexpr std::uint8_t kAccelVirtKey = 0x01;
inline constexpr std::uint8_t kAccelNoInvert = 0x02;
inline constexpr std::uint8_t kAccelShift = 0x04;
inline constexpr std::uint8_t kAccelControl = 0x08;
inline constexpr std::uint8_t kAccelAlt = 0x10;
inline constexpr std::uint8_t kAccelLast = 0x80;

struct Accelerator {
    std::uint8_t flags = 0;  // without kAccelLast
    std::uint16_t key = 0;
    std::uint16_t command = 0;
};

inline std::vector<std::uint8_t> encode_accelerators(const std::vector<Accelerator>& entries) {
    Writer w;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        w.u8(static_cast<std::uint8_t>((entries[i].flags & ~kAccelLast) | (i + 1 == entries.size() ? kAccelLast : 0)));
        w.u16(entries[i].key);
        w.u16(entries[i].command);
    }
    return w.take();
}

// Reads entries up to the one marked last, or as many whole ones as there are.
inline std::vector<Accelerator> parse_accelerators(const void* data, std::size_t size) {
    std::vector<Accelerator> out;
    Reader r(data, size);
    while (r.remaining() >= 5) {
        std::uint8_t flags = r.u8();
        Accelerator a{static_cast<std::uint8_t>(flags & ~kAccelLast), r.u16(), r.u16()};
        out.push_back(a);
        if (flags & kAccelLast) break;
    }
    return out;
}

}  // namespace vtl::resfmt
