// Palettes: the default palette of the twenty static colours, and the
// resolution of palette-relative colours.
#pragma once

#include <vector>

#include "platform/win.h"

namespace vtl::platform {

std::vector<PALETTEENTRY> default_palette_entries();
// The 16 colours of the VGA screen, in the order of a 4-bit DIB's default
// colour table.
const std::vector<COLORREF>& vga_colors();

}  // namespace vtl::platform
