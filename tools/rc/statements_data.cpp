// RCDATA and resources of the script's own types, and the resources read
// from files: BITMAP, ICON and CURSOR.
#include "parser.h"

namespace vtl::rc {

namespace {

std::uint32_t le32(const std::string& s, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::uint16_t le16(const std::string& s, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

std::vector<std::uint8_t> bytes_of(const std::string& s, size_t from = 0) {
    return std::vector<std::uint8_t>(s.begin() + static_cast<std::ptrdiff_t>(from), s.end());
}

// BEGIN item [,] item ... END: strings without terminator, numbers as WORDs
// or, with the L suffix, DWORDs.
std::vector<std::uint8_t> parse_raw_data(ScriptParser& p) {
    auto& c = p.cursor();
    resfmt::Writer w;
    bool first = true;
    while (!p.accept_end()) {
        if (!first) c.accept_punct(",");
        first = false;
        if (p.accept_end()) break;
        if (c.peek().is(TokenKind::String)) {
            const std::string& s = c.next().text;
            w.bytes(s.data(), s.size());
            continue;
        }
        Value v = p.parse_value("a number, a string or END");
        if (v.is_long) {
            w.u32(static_cast<std::uint32_t>(v.number));
        } else {
            w.u16(static_cast<std::uint16_t>(v.number));
        }
    }
    return w.take();
}

}  // namespace

void parse_data(ScriptParser& p, const resfmt::Id& type, const resfmt::Id& name, const Location& where) {
    p.skip_load_options();
    std::vector<std::uint8_t> data = p.accept_begin() ? parse_raw_data(p) : bytes_of(p.read_named_file());
    p.resources().add(type, name, std::move(data), where);
}

void parse_bitmap(ScriptParser& p, const resfmt::Id& name, const Location& where) {
    p.skip_load_options();
    const Token& at = p.cursor().peek();
    std::string path;
    std::string file = p.read_named_file(&path);
    // BITMAPFILEHEADER (14 bytes), then a header of 12 (OS/2) or 40 or more
    // bytes.
    if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M') fail_at(at, "'" + path + "' is not a BMP file");
    std::uint32_t header = le32(file, 14);
    if (header != 12 && (header < 40 || file.size() < 14 + header)) fail_at(at, "'" + path + "' is not a BMP file");
    p.resources().add(resfmt::Id::of(resfmt::kTypeBitmap), name, bytes_of(file, 14), where);
}

void parse_icon_or_cursor(ScriptParser& p, bool cursor, const resfmt::Id& name, const Location& where) {
    p.skip_load_options();
    const Token& at = p.cursor().peek();
    std::string path;
    std::string file = p.read_named_file(&path);
    // ICONDIR: WORD reserved 0, WORD type (1 icon, 2 cursor), WORD count,
    // then 16 bytes per image.
    bool ok = file.size() >= 6 && le16(file, 0) == 0 && le16(file, 2) == (cursor ? 2 : 1) && le16(file, 4) > 0 &&
              file.size() >= 6 + 16u * le16(file, 4);
    if (!ok) fail_at(at, "'" + path + "' is not " + (cursor ? "a cursor (.CUR)" : "an icon (.ICO)") + " file");
    auto type = cursor ? resfmt::kTypeGroupCursor : resfmt::kTypeGroupIcon;
    p.resources().add(resfmt::Id::of(type), name, bytes_of(file), where);
}

}  // namespace vtl::rc
