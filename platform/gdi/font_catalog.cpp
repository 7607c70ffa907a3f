// The faces the machine has and the choice of the nearest one. The bitmap
// faces come from the .FON files of fonts-wine, the TrueType faces that
// stand in for Times New Roman, Arial and Courier New from
// fonts-liberation2 (docs/fonts.md).
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "gdi/dc.h"
#include "gdi/font_internal.h"

namespace vtl::platform {
namespace {

namespace fs = std::filesystem;

// One bitmap family and the .FON file that holds it. build_catalog copies these values into every
// strike it finds in the file, while heights, weight and pitch come from the file itself.
struct BitmapFamily {
    const char* family;
    const char* file;
    BYTE family_bits;
    BYTE charset;
    bool oem;
};

// Fixedsys and Terminal read the same file and differ in charset and oem. A name here must not
// also stand in kTrueTypeStyles, because realize_font looks only at a family's first member to
// tell whether the whole family is TrueType.
constexpr BitmapFamily kBitmapFamilies[] = {
    {"System", "vgasys.fon", FF_SWISS, ANSI_CHARSET, false},
    {"Fixedsys", "vgafix.fon", FF_MODERN, ANSI_CHARSET, false},
    {"Terminal", "vgafix.fon", FF_MODERN, OEM_CHARSET, true},
    {"MS Sans Serif", "sserife.fon", FF_SWISS, ANSI_CHARSET, false},
    {"Small Fonts", "smalle.fon", FF_SWISS, ANSI_CHARSET, false},
    {"Courier", "coure.fon", FF_MODERN, ANSI_CHARSET, false},
};

struct TrueTypeStyle {
    const char* family;
    const char* file;
    int weight;
    bool italic;
    BYTE family_bits;
    bool fixed;
};

constexpr TrueTypeStyle kTrueTypeStyles[] = {
    {"Times New Roman", "LiberationSerif-Regular.ttf", FW_NORMAL, false, FF_ROMAN, false},
    {"Times New Roman", "LiberationSerif-Bold.ttf", FW_BOLD, false, FF_ROMAN, false},
    {"Times New Roman", "LiberationSerif-Italic.ttf", FW_NORMAL, true, FF_ROMAN, false},
    {"Times New Roman", "LiberationSerif-BoldItalic.ttf", FW_BOLD, true, FF_ROMAN, false},
    {"Arial", "LiberationSans-Regular.ttf", FW_NORMAL, false, FF_SWISS, false},
    {"Arial", "LiberationSans-Bold.ttf", FW_BOLD, false, FF_SWISS, false},
    {"Arial", "LiberationSans-Italic.ttf", FW_NORMAL, true, FF_SWISS, false},
    {"Arial", "LiberationSans-BoldItalic.ttf", FW_BOLD, true, FF_SWISS, false},
    {"Courier New", "LiberationMono-Regular.ttf", FW_NORMAL, false, FF_MODERN, true},
    {"Courier New", "LiberationMono-Bold.ttf", FW_BOLD, false, FF_MODERN, true},
    {"Courier New", "LiberationMono-Italic.ttf", FW_NORMAL, true, FF_MODERN, true},
    {"Courier New", "LiberationMono-BoldItalic.ttf", FW_BOLD, true, FF_MODERN, true},
};

// Names of Windows 3.0 and of other systems, and the face that answers them.
const std::map<std::string, std::string>& aliases() {
    // Keys are in lower case because family_for looks them up with a lowered name. Values need the
    // exact spelling of the tables above, since has_family compares case.
    static const std::map<std::string, std::string> a = {
        {"helv", "MS Sans Serif"},      {"helvetica", "Arial"},          {"ms serif", "Times New Roman"},
        {"tms rmn", "Times New Roman"}, {"times", "Times New Roman"},    {"roman", "Times New Roman"},
        {"modern", "Courier New"},      {"script", "Times New Roman"},   {"ms sans serif", "MS Sans Serif"},
    };
    return a;
}

// VTL_FONT_PATH (directories separated by ':') comes first, then Debian's.
std::vector<fs::path> font_directories() {
    std::vector<fs::path> dirs;
    if (const char* env = std::getenv("VTL_FONT_PATH")) {
        std::string all = env;
        size_t start = 0;
        // Empty pieces are dropped, so "a::b:" gives just a and b. After the last piece start
        // becomes size + 1, which ends the loop.
        while (start <= all.size()) {
            size_t end = all.find(':', start);
            if (end == std::string::npos) end = all.size();
            if (end > start) dirs.emplace_back(all.substr(start, end - start));
            start = end + 1;
        }
    }
    dirs.emplace_back("/usr/share/wine/fonts");
    dirs.emplace_back("/usr/share/fonts/truetype/liberation2");
    dirs.emplace_back("/usr/share/fonts/truetype/liberation");
    return dirs;
}

// The first directory that has the file wins, so a file in VTL_FONT_PATH hides a system file of
// the same name. Gives an empty string when none has it.
std::string find_file(const char* name) {
    for (const fs::path& d : font_directories()) {
        std::error_code ec;
        fs::path p = d / name;
        // The error_code form does not throw, so a directory that is missing or cannot be read
        // counts as no match.
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::vector<CatalogFace> build_catalog() {
    std::vector<CatalogFace> faces;
    for (const BitmapFamily& f : kBitmapFamilies) {
        std::string path = find_file(f.file);
        // A missing file leaves its family out of the catalogue, and the name lookup in family_for
        // then passes it by.
        if (path.empty()) continue;
        // One file can hold several sizes, and each usable one becomes a face of its own. A file
        // without any adds nothing.
        for (const BitmapStrike& s : probe_bitmap_font(path)) {
            CatalogFace c;
            c.family = f.family;
            c.path = path;
            c.face_index = s.face_index;
            c.weight = s.weight;
            c.fixed_pitch = s.fixed_pitch;
            c.family_bits = f.family_bits;
            c.charset = f.charset;
            c.cell_height = s.cell_height;
            c.char_height = s.char_height;
            c.oem = f.oem;
            faces.push_back(c);
        }
    }
    for (const TrueTypeStyle& t : kTrueTypeStyles) {
        std::string path = find_file(t.file);
        // The file is opened once as a test, so that one FreeType cannot read is not offered as a
        // match. face_index keeps its default of 0.
        if (path.empty() || !font_file_opens(path)) continue;
        CatalogFace c;
        c.family = t.family;
        c.path = path;
        c.truetype = true;
        c.weight = t.weight;
        c.italic = t.italic;
        c.fixed_pitch = t.fixed;
        c.family_bits = t.family_bits;
        faces.push_back(c);
    }
    return faces;
}

std::string lower(const char* s) {
    std::string out;
    // tolower is undefined for negative values, which a plain char above 0x7F can have, hence the
    // cast.
    for (; *s; ++s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*s))));
    return out;
}

bool has_family(const std::string& family) {
    for (const CatalogFace& f : font_catalog())
        if (f.family == family) return true;
    return false;
}

// The family that answers a request: its name (or an alias), else its
// character set, pitch and family bits.
std::string family_for(const LOGFONT& lf) {
    // One byte longer than the field, so a name that fills all of lfFaceName still ends in a zero.
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, lf.lfFaceName, LF_FACESIZE);
    std::string wanted = lower(name);
    if (!wanted.empty()) {
        // A family in the catalogue goes before an alias. The catalogue's own spelling is
        // returned, not the caller's, because realize_font compares names exactly.
        for (const CatalogFace& f : font_catalog())
            if (lower(f.family.c_str()) == wanted) return f.family;
        auto it = aliases().find(wanted);
        // An alias whose family has no files is ignored, and the request is decided by the hints
        // below.
        if (it != aliases().end() && has_family(it->second)) return it->second;
    }
    // The names returned from here on are not checked against the catalogue. If such a family is
    // missing, realize_font finds no members and the text is drawn by BoxFont.
    if (lf.lfCharSet == OEM_CHARSET) return "Terminal";
    int pitch = lf.lfPitchAndFamily & 0x03;
    int family = lf.lfPitchAndFamily & 0xF0;
    // An unknown name with FIXED_PITCH gives Courier New. Fixedsys is chosen only when the request
    // has neither a name nor a height.
    if (pitch == FIXED_PITCH || family == FF_MODERN) return lf.lfHeight == 0 && wanted.empty() ? "Fixedsys" : "Courier New";
    if (family == FF_ROMAN) return "Times New Roman";
    if (family == FF_SWISS) return "Arial";
    if (wanted.empty() && lf.lfHeight == 0) return "System";
    return "Arial";
}

// Bitmap sizes: the largest that is not taller than asked, else the
// smallest. Height 0 asks for the family's smallest size.
const CatalogFace* nearest_strike(const std::vector<const CatalogFace*>& strikes, int height) {
    const CatalogFace* best = nullptr;
    const CatalogFace* smallest = nullptr;
    for (const CatalogFace* f : strikes) {
        // A negative height is compared with the character height, a positive one with the whole
        // cell. A strike with a cell of 16 and characters of 13 therefore fits both 16 and -13,
        // but not 13.
        int h = height < 0 ? f->char_height : f->cell_height;
        if (!smallest || f->cell_height < smallest->cell_height) smallest = f;
        if (height != 0 && h <= std::abs(height) && (!best || f->cell_height > best->cell_height)) best = f;
    }
    return best ? best : smallest;
}

const CatalogFace* nearest_style(const std::vector<const CatalogFace*>& styles, int weight, bool italic) {
    const CatalogFace* best = nullptr;
    int best_score = 0;
    for (const CatalogFace* f : styles) {
        // The wrong slant costs 1000, more than the weights of ordinary requests can differ, so
        // italic is settled before weight. Asking for 700 italic scores 1300 for regular, 1000 for
        // bold, 300 for italic and 0 for bold italic. On a tie, such as weight 550, the earlier
        // table row stays.
        int score = std::abs(f->weight - weight) + (f->italic != italic ? 1000 : 0);
        if (!best || score < best_score) {
            best = f;
            best_score = score;
        }
    }
    return best;
}

// The key is the bytes of the whole LOGFONT, so a difference in any field makes a separate font.
// What lies behind the name's terminator is cleared first, or leftover bytes there would make
// equal requests look different.
std::string request_key(const LOGFONT& lf) {
    LOGFONT clean = lf;
    size_t n = strnlen(clean.lfFaceName, LF_FACESIZE);
    std::memset(clean.lfFaceName + n, 0, LF_FACESIZE - n);
    return std::string(reinterpret_cast<const char*>(&clean), sizeof clean);
}

}  // namespace

const std::vector<CatalogFace>& font_catalog() {
    // Built on first use and never changed afterwards. Pointers into this vector, such as
    // FontRequest::face, rely on that.
    static const std::vector<CatalogFace> catalog = build_catalog();
    return catalog;
}

RealFont& realize_font(const LOGFONT& lf) {
    static std::map<std::string, std::unique_ptr<RealFont>> by_request;
    std::string key = request_key(lf);
    auto it = by_request.find(key);
    if (it != by_request.end()) return *it->second;

    FontRequest req;
    // Weight 0 means no preference and is treated as normal.
    int weight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    bool italic = lf.lfItalic != 0;
    req.weight = weight;
    req.underline = lf.lfUnderline != 0;
    req.strikeout = lf.lfStrikeOut != 0;
    std::string family = family_for(lf);
    std::vector<const CatalogFace*> members;
    for (const CatalogFace& f : font_catalog())
        if (f.family == family) members.push_back(&f);
    // TrueType families are chosen by style and scaled to the height. Bitmap families are chosen
    // by height, and a missing bold or italic is made from the strike. With no members req.face
    // stays null.
    if (!members.empty() && members.front()->truetype) {
        req.face = nearest_style(members, weight, italic);
        req.ppem = lf.lfHeight;  // resolved against the face's own ascent and descent
        req.width = std::abs(lf.lfWidth);
    } else if (!members.empty()) {
        req.face = nearest_strike(members, lf.lfHeight);
        // A strike that is already semibold or heavier is left alone, so it does not get thickened
        // twice.
        req.embolden = weight >= FW_SEMIBOLD && req.face->weight < FW_SEMIBOLD;
        req.slant = italic;
    }
    auto font = open_real_font(req);
    RealFont* raw = font.get();
    // The map owns the font and never drops an entry, which keeps the returned reference valid for
    // later callers.
    by_request.emplace(key, std::move(font));
    return *raw;
}

RealFont& dc_font(HDC hdc) {
    DeviceContext* dc = dc_of(hdc);
    auto* f = object_as<FontObject>(dc ? dc->attr.font : 0);
    // Covers an unknown DC as well as a DC whose font handle is not a font.
    if (!f) f = object_as<FontObject>(stock_object(SYSTEM_FONT));
    if (!f) {
        static const LOGFONT system{16, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "System"};
        return realize_font(system);
    }
    return realize_font(f->logfont);
}

std::vector<FaceInfo> known_faces() {
    std::vector<FaceInfo> out;
    for (const CatalogFace& f : font_catalog()) {
        bool seen = false;
        // The strikes of one bitmap file collapse into a single entry. Fixedsys and Terminal both
        // stay, since they share the file but not the family.
        for (auto& o : out) seen |= o.family == f.family && o.file == f.path;
        if (!seen) out.push_back(FaceInfo{f.family, f.path, f.truetype});
    }
    return out;
}

}  // namespace vtl::platform
