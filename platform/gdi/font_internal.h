// The parts of the font machinery behind fonts.h: the catalogue of faces
// and the FreeType side that reads the files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gdi/fonts.h"

namespace vtl::platform {

// One face of one file: a size of a bitmap font, or a style of a TrueType
// family (every size).
struct CatalogFace {
    std::string family;  // the name GetTextFace reports
    std::string path;
    int face_index = 0;
    bool truetype = false;
    int weight = FW_NORMAL;
    bool italic = false;
    bool fixed_pitch = false;
    BYTE family_bits = FF_DONTCARE;
    BYTE charset = ANSI_CHARSET;
    // Bitmap faces: the cell and the character height in pixels.
    int cell_height = 0;
    int char_height = 0;
    // Shows OEM (code page 437) text through an ANSI face.
    bool oem = false;
};

const std::vector<CatalogFace>& font_catalog();

// FreeType's side.
struct BitmapStrike {
    int face_index = 0;
    int cell_height = 0;
    int char_height = 0;
    int weight = FW_NORMAL;
    bool fixed_pitch = false;
};
std::vector<BitmapStrike> probe_bitmap_font(const std::string& path);
bool font_file_opens(const std::string& path);

struct FontRequest {
    const CatalogFace* face = nullptr;  // null: no font file at all
    int ppem = 0;                       // TrueType: the em height in pixels
    int width = 0;                      // TrueType: the requested average width, 0 for the natural one
    bool embolden = false;              // bitmap faces: a bold made from the regular
    bool slant = false;                 // bitmap faces: an italic made by shearing
    bool underline = false;
    bool strikeout = false;
    int weight = FW_NORMAL;
};
std::unique_ptr<RealFont> open_real_font(const FontRequest& request);

}  // namespace vtl::platform
