// Realised fonts read through FreeType: bitmap faces of .FON files at
// their one size, and TrueType faces rendered in one bit per pixel with
// the font's hinting, as a 16-colour screen shows them.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_WINFONTS_H

#include <algorithm>
#include <cmath>

#include "gdi/font_internal.h"
#include "kernel/codepage.h"

namespace vtl::platform {
namespace {

// Owns the FreeType library handle. If FreeType does not start, lib_ stays null and open fails for
// every file, so all text ends up in BoxFont.
class Library {
public:
    Library() {
        if (FT_Init_FreeType(&lib_)) lib_ = nullptr;
    }
    ~Library() {
        if (lib_) FT_Done_FreeType(lib_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    // The caller owns the returned face and must close it with FT_Done_Face, which FacePtr does.
    // Null stands for every kind of failure.
    FT_Face open(const std::string& path, int index) {
        FT_Face face = nullptr;
        if (!lib_ || FT_New_Face(lib_, path.c_str(), index, &face)) return nullptr;
        return face;
    }

private:
    FT_Library lib_ = nullptr;
};

// Never destroyed: realised fonts held by caches that other files keep in
// static storage close their faces at process exit, after any static
// library object of this file would be gone.
Library& library() {
    static Library* lib = new Library();
    return *lib;
}

// Lets a unique_ptr hold a face, which has to go back to FreeType instead of being deleted.
struct FaceCloser {
    void operator()(FT_Face f) const {
        if (f) FT_Done_Face(f);
    }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// Code page 1252 above 0x7F, for the TrueType faces' Unicode tables.
unsigned unicode_of(BYTE c) {
    static const unsigned high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    // Only 0x80 to 0x9F differ from Unicode: 0x80 becomes 0x20AC, while 0xE9 stays 0xE9. Positions
    // the code page leaves undefined map to themselves.
    return c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c;
}

// Copies FreeType's rendered bitmap (one bit or eight bits per pixel).
Glyph glyph_from_slot(FT_GlyphSlot slot) {
    Glyph g;
    // The advance is in 64ths of a pixel, and adding 32 before the shift rounds it to the nearest
    // pixel: 480 (7.5 pixels) gives 8.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    // The pixels are copied because the slot belongs to the face and the next FT_Load_Glyph
    // overwrites it. The copy has one byte per pixel and no padding between rows.
    g.ink.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            // In a one-bit bitmap the leftmost pixel is the highest bit, so x = 10 is bit 5 of the
            // second byte. Grey values count as ink from 128 up.
            bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
            g.ink[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] = on ? 1 : 0;
        }
    }
    return g;
}

// A bold made from a regular face: every column of ink doubled one pixel
// to the right, and every character one pixel wider.
void embolden(Glyph& g) {
    // A glyph without ink, such as a space, still gets wider, so that spacing grows evenly.
    if (g.width == 0) {
        g.advance += 1;
        return;
    }
    // The ink goes into a new buffer because the wider glyph has a different row length. A row 100
    // becomes 1100, and 101 becomes 1111.
    Glyph b = g;
    b.width = g.width + 1;
    b.ink.assign(static_cast<size_t>(b.width) * static_cast<size_t>(b.height), 0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.ink[static_cast<size_t>(y * g.width + x)]) {
                b.ink[static_cast<size_t>(y * b.width + x)] = 1;
                b.ink[static_cast<size_t>(y * b.width + x + 1)] = 1;
            }
    b.advance = g.advance + 1;
    g = std::move(b);
}

// An italic made by shearing: each row moves right by half its height
// above the cell's bottom.
void slant(Glyph& g, int descent, int& overhang) {
    if (g.width == 0 || g.height == 0) return;
    // The top row moves furthest, so its shift is also the extra width needed. With top 13 and
    // descent 3 it is 15 / 2 = 7, and the cell's bottom row stays in place. Counting from the
    // cell's bottom instead of the glyph's makes all characters lean along the same line.
    int top_shift = (g.top + descent - 1) / 2;
    Glyph s = g;
    s.width = g.width + std::max(0, top_shift);
    s.ink.assign(static_cast<size_t>(s.width) * static_cast<size_t>(s.height), 0);
    for (int y = 0; y < g.height; ++y) {
        int shift = std::max(0, (g.top - y + descent - 1) / 2);
        for (int x = 0; x < g.width; ++x)
            if (g.ink[static_cast<size_t>(y * g.width + x)] && x + shift < s.width)
                s.ink[static_cast<size_t>(y * s.width + x + shift)] = 1;
    }
    // The advance is not changed, so sheared ink can reach past it. The caller learns from
    // overhang how far, and a larger value already there is kept.
    overhang = std::max(overhang, top_shift);
    g = std::move(s);
}

// One strike of a .FON file, with its metrics taken from the font header. Bold and italic are made
// from the plain glyph when the request asks for them.
class BitmapFont : public RealFont {
public:
    BitmapFont(FacePtr face, const FontRequest& req) : face_(std::move(face)), req_(req) {
        FT_Set_Charmap(face_.get(), face_->num_charmaps > 0 ? face_->charmaps[0] : nullptr);
        if (face_->num_fixed_sizes > 0) FT_Select_Size(face_.get(), 0);
        // probe_bitmap_font lists only faces whose header could be read, so the catalogue's bitmap
        // faces have one.
        FT_WinFNT_HeaderRec h{};
        FT_Get_WinFNT_Header(face_.get(), &h);
        face_name_ = req.face->family;
        underline_ = req.underline;
        strikeout_ = req.strikeout;
        TEXTMETRIC& m = metrics_;
        // Matches the pixel that embolden adds to every advance.
        int extra = req.embolden ? 1 : 0;
        m.tmHeight = h.pixel_height;
        m.tmAscent = h.ascent;
        m.tmDescent = h.pixel_height - h.ascent;
        m.tmInternalLeading = h.internal_leading;
        m.tmExternalLeading = h.external_leading;
        m.tmAveCharWidth = h.avg_width + extra;
        m.tmMaxCharWidth = h.max_width + extra;
        m.tmWeight = req.embolden ? FW_BOLD : h.weight;
        m.tmItalic = req.slant ? 1 : 0;
        m.tmUnderlined = req.underline ? 1 : 0;
        m.tmStruckOut = req.strikeout ? 1 : 0;
        m.tmFirstChar = h.first_char;
        m.tmLastChar = h.last_char;
        // The header counts the default and break characters from the first one. With first_char
        // 0x20, a default_char of 0x60 means character 0x80.
        m.tmDefaultChar = static_cast<BYTE>(h.first_char + h.default_char);
        m.tmBreakChar = static_cast<BYTE>(h.first_char + h.break_char);
        m.tmPitchAndFamily = h.pitch_and_family;
        m.tmCharSet = req.face->charset;
        m.tmDigitizedAspectX = h.horizontal_resolution;
        m.tmDigitizedAspectY = h.vertical_resolution;
        if (req.slant) {
            int overhang = 0;
            // A tall letter is sheared to measure the overhang. This has to come after the metrics
            // are filled in, because load_plain and slant read them.
            Glyph probe = load_plain('W');
            slant(probe, m.tmDescent, overhang);
            m.tmOverhang = overhang;
        }
    }

protected:
    Glyph load(BYTE ch) override {
        Glyph g = load_plain(ch);
        // The glyph is thickened before it is sheared, so the slant applies to the widened strokes
        // too.
        if (req_.embolden) embolden(g);
        if (req_.slant) {
            // Thrown away here, as the constructor has already put the overhang in the metrics.
            int overhang = 0;
            slant(g, metrics_.tmDescent, overhang);
        }
        return g;
    }

private:
    Glyph load_plain(BYTE ch) {
        // An OEM face draws from an ANSI font, so the byte is translated before it is looked up.
        BYTE c = req_.face->oem ? codepage::oem_to_ansi(ch) : ch;
        FT_UInt index = FT_Get_Char_Index(face_.get(), c);
        // Index 0 means the font lacks the character, and its default character is tried instead.
        // If that fails too, the result is a blank of average width, so the text after it still
        // moves on.
        if (!index) index = FT_Get_Char_Index(face_.get(), metrics_.tmDefaultChar);
        if (!index || FT_Load_Glyph(face_.get(), index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO))
            return Glyph{metrics_.tmAveCharWidth, 0, 0, 0, 0, {}};
        return glyph_from_slot(face_->glyph);
    }

    FacePtr face_;
    // Its face member points into the catalogue and is not owned. load_plain reads it for as long
    // as the font is in use.
    FontRequest req_;
};

// Turns font design units into pixels, rounded to the nearest: 1825 units at 16 pixels per em of
// 2048 units is 14.26, so 14.
int scaled(long units, int ppem, int upem) {
    return static_cast<int>(std::lround(static_cast<double>(units) * ppem / upem));
}

class TrueTypeFont : public RealFont {
public:
    TrueTypeFont(FacePtr face, const FontRequest& req) : face_(std::move(face)) {
        FT_Face f = face_.get();
        // Every later size is divided by upem, so it must not be 0.
        int upem = f->units_per_EM ? f->units_per_EM : 2048;
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
        auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA));
        // The OS/2 table's Windows values set the cell when the font has them. The face's own
        // descender is negative below the baseline, hence the minus sign in the fallback.
        long win_ascent = os2 ? os2->usWinAscent : f->ascender;
        long win_descent = os2 ? os2->usWinDescent : -f->descender;
        // A positive height asks for the cell, a negative one for the em.
        int ppem = req.ppem < 0 ? -req.ppem
                   : req.ppem > 0 ? static_cast<int>(std::lround(static_cast<double>(req.ppem) * upem / (win_ascent + win_descent)))
                                  : 16;
        // With an em of 2048 units and a cell of 2304, a requested height of 18 gives 16 pixels
        // per em, while -18 gives 18. The lower limit catches a small cell that rounds to 0.
        ppem = std::max(ppem, 1);
        int natural_avg = std::max(1, scaled(os2 ? os2->xAvgCharWidth : upem / 2, ppem, upem));
        // A requested width stretches the horizontal size only. At 16 pixels per em with a natural
        // average of 8, asking for 12 gives 24 across. natural_avg is kept at 1 or more because it
        // is the divisor.
        int x_ppem = req.width > 0 ? std::max(1, ppem * req.width / natural_avg) : ppem;
        FT_Set_Pixel_Sizes(f, static_cast<FT_UInt>(x_ppem), static_cast<FT_UInt>(ppem));
        face_name_ = req.face->family;
        underline_ = req.underline;
        strikeout_ = req.strikeout;
        TEXTMETRIC& m = metrics_;
        m.tmAscent = scaled(win_ascent, ppem, upem);
        m.tmDescent = scaled(win_descent, ppem, upem);
        // Summed from the rounded parts so that ascent and descent always fill the cell exactly.
        // The result can be a pixel off the height asked for.
        m.tmHeight = m.tmAscent + m.tmDescent;
        m.tmInternalLeading = std::max(0, m.tmHeight - ppem);
        // The line gap is reduced by whatever the Windows cell already adds to the hhea height. A
        // gap of 67 with a cell of 2300 against 2250 leaves 17, and a negative rest becomes 0
        // below.
        long gap = hhea ? hhea->Line_Gap - ((win_ascent + win_descent) - (hhea->Ascender - hhea->Descender)) : 0;
        m.tmExternalLeading = std::max(0, scaled(gap, ppem, upem));
        // Widths use x_ppem and heights use ppem, because the two differ when a width was
        // requested.
        m.tmAveCharWidth = scaled(os2 ? os2->xAvgCharWidth : upem / 2, x_ppem, upem);
        m.tmMaxCharWidth = scaled(f->bbox.xMax - f->bbox.xMin, x_ppem, upem);
        m.tmWeight = req.face->weight;
        m.tmItalic = req.face->italic ? 1 : 0;
        m.tmUnderlined = req.underline ? 1 : 0;
        m.tmStruckOut = req.strikeout ? 1 : 0;
        m.tmFirstChar = 0x1E;
        m.tmLastChar = 0xFF;
        m.tmDefaultChar = 0x1F;
        m.tmBreakChar = 0x20;
        // Despite its name, TMPF_FIXED_PITCH is set for fonts of variable pitch, so the test is
        // reversed.
        m.tmPitchAndFamily = static_cast<BYTE>(req.face->family_bits | TMPF_TRUETYPE | TMPF_VECTOR |
                                               (req.face->fixed_pitch ? 0 : TMPF_FIXED_PITCH));
        m.tmCharSet = ANSI_CHARSET;
        m.tmDigitizedAspectX = m.tmDigitizedAspectY = 96;
    }

protected:
    Glyph load(BYTE ch) override {
        FT_Face f = face_.get();
        // A character the font lacks gives index 0, which is the font's own missing-character
        // glyph, so no default character is tried. Only a failed load gives a blank.
        FT_UInt index = FT_Get_Char_Index(f, unicode_of(ch));
        if (FT_Load_Glyph(f, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) return Glyph{metrics_.tmAveCharWidth, 0, 0, 0, 0, {}};
        return glyph_from_slot(f->glyph);
    }

private:
    FacePtr face_;
};

// What text shows when the machine has no font files: hollow boxes with
// the metrics of the system font.
class BoxFont : public RealFont {
public:
    explicit BoxFont(const FontRequest& req) {
        face_name_ = "System";
        underline_ = req.underline;
        strikeout_ = req.strikeout;
        TEXTMETRIC& m = metrics_;
        m.tmHeight = 16;
        m.tmAscent = 13;
        m.tmDescent = 3;
        m.tmInternalLeading = 3;
        m.tmAveCharWidth = 7;
        m.tmMaxCharWidth = 7;
        // Reports the weight that was asked for, although the boxes look the same at every weight.
        m.tmWeight = req.weight;
        m.tmFirstChar = 0x20;
        m.tmLastChar = 0xFF;
        m.tmDefaultChar = 0x80;
        m.tmBreakChar = 0x20;
        m.tmPitchAndFamily = FF_SWISS;
        m.tmDigitizedAspectX = m.tmDigitizedAspectY = 96;
    }

protected:
    Glyph load(BYTE ch) override {
        // The box is 5 pixels wide in an advance of 7, which leaves a free column on each side,
        // and it stands 10 pixels high on the baseline.
        Glyph g{7, 1, 10, 5, 10, {}};
        g.ink.assign(50, 0);
        // Spaces and control characters have no ink but keep the advance of 7.
        if (ch <= ' ') {
            g.width = g.height = 0;
            g.ink.clear();
            return g;
        }
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 5; ++x) g.ink[static_cast<size_t>(y * 5 + x)] = (y == 0 || y == 9 || x == 0 || x == 4) ? 1 : 0;
        return g;
    }
};

}  // namespace

// Each character is loaded on first use and then kept, blanks from failed loads included. The
// reference stays valid as long as the font. Measuring through advance fills the same cache.
const Glyph& RealFont::glyph(BYTE ch) {
    auto& slot = glyphs_[ch];
    if (!slot) slot = load(ch);
    return *slot;
}

std::vector<BitmapStrike> probe_bitmap_font(const std::string& path) {
    std::vector<BitmapStrike> out;
    // The number of faces is known only after one is open, so the loop starts with 1 and takes the
    // real count from the file.
    long count = 1;
    for (long i = 0; i < count; ++i) {
        FacePtr face(library().open(path, static_cast<int>(i)));
        if (!face) break;
        count = face->num_faces;
        FT_WinFNT_HeaderRec h{};
        // A face without a Windows font header is skipped, whereas a failed open above ends the
        // search.
        if (FT_Get_WinFNT_Header(face.get(), &h)) continue;
        // Faces made for other resolutions than the 96 dpi of a VGA screen
        // are not this screen's.
        if (h.vertical_resolution != 96) continue;
        // The index within the file is stored, not the position in the list, so it still opens the
        // right face when others were skipped. A cell of 16 with 3 rows of internal leading has a
        // character height of 13.
        out.push_back(BitmapStrike{static_cast<int>(i), h.pixel_height, h.pixel_height - h.internal_leading, h.weight,
                                   (h.pitch_and_family & 1) == 0});
    }
    return out;
}

// The temporary FacePtr closes the face again at once.
bool font_file_opens(const std::string& path) { return FacePtr(library().open(path, 0)) != nullptr; }

// Never returns null: without a face, or when its file no longer opens, the result is a BoxFont.
// The two FreeType classes therefore always receive an open face.
std::unique_ptr<RealFont> open_real_font(const FontRequest& req) {
    if (req.face) {
        FacePtr face(library().open(req.face->path, req.face->face_index));
        if (face && req.face->truetype) return std::make_unique<TrueTypeFont>(std::move(face), req);
        if (face) return std::make_unique<BitmapFont>(std::move(face), req);
    }
    return std::make_unique<BoxFont>(req);
}

}  // namespace vtl::platform
