// Drawing and measuring text in a DC's font.
#pragma once

#include <string>

#include "gdi/draw.h"
#include "gdi/fonts.h"

namespace vtl::platform {

// The width of a run of text, with the DC's character extra.
int text_width(RealFont& font, const DcAttributes& a, const char* text, int count);

// Draws a run with its cell's top-left corner at (x, y) on the surface,
// within clip (surface coordinates) when given: the text in the DC's text
// colour, its cell in the background colour when opaque is set, and the
// font's underline and strikeout. dx, when given, holds each character's
// advance. Returns the run's width.
int draw_text_run(DrawTarget& t, RealFont& font, int x, int y, const char* text, int count, const int* dx,
                  bool opaque, const RECT* clip);

// An underline of width pixels under the cell whose top-left is (x, y), as
// a mnemonic or the font's underline draws it.
void draw_underline(DrawTarget& t, RealFont& font, int x, int y, int width, std::uint32_t color, const RECT* clip);

int text_length(LPCSTR text, int count);

}  // namespace vtl::platform
