// Fonts: the faces of the font files (bitmap fonts of the .FON kind and
// TrueType fonts, both through FreeType), the choice of the nearest face
// for a LOGFONT, and realised fonts with their metrics and glyphs.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::platform {

struct Glyph {
    int advance = 0;  // pixels to the next character's origin
    int left = 0;     // ink's left edge from the origin
    int top = 0;      // ink's top row above the baseline
    int width = 0;
    int height = 0;
    std::vector<unsigned char> ink;  // width * height, 1 where the glyph is
};

class RealFont {
public:
    virtual ~RealFont() = default;
    const TEXTMETRIC& metrics() const { return metrics_; }
    const std::string& face_name() const { return face_name_; }
    bool underline() const { return underline_; }
    bool strikeout() const { return strikeout_; }
    const Glyph& glyph(BYTE ch);
    int advance(BYTE ch) { return glyph(ch).advance; }

protected:
    virtual Glyph load(BYTE ch) = 0;
    TEXTMETRIC metrics_{};
    std::string face_name_;
    bool underline_ = false;
    bool strikeout_ = false;

private:
    std::array<std::optional<Glyph>, 256> glyphs_;
};

// The font a LOGFONT gets: the nearest face by name, height, weight,
// italic and pitch. Realised fonts live as long as the process (font files
// do not change), so the same request gives the same object.
RealFont& realize_font(const LOGFONT& request);
// The font selected into a DC (the system font for an unknown DC).
RealFont& dc_font(HDC hdc);

// A face the catalogue knows, for the documentation and the tests.
struct FaceInfo {
    std::string family;
    std::string file;  // the host file, empty when it is missing
    bool truetype = false;
};
std::vector<FaceInfo> known_faces();

}  // namespace vtl::platform
