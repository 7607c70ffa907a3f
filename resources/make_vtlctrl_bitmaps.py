#!/usr/bin/env python3
"""Writes the box glyph of the mini windows (bitmap 101 of VTLCTRL): a
small bar, white with a black outline and a grey shadow, on the silver of
the box, drawn centred and unscaled. Run it again after changing it:

    python3 resources/make_vtlctrl_bitmaps.py
"""
import os

from make_vtllib_bitmaps import BLACK, GRAY, HERE, SILVER, WHITE, write_bmp

GLYPH = [
    [BLACK, BLACK, BLACK, BLACK, BLACK, BLACK, BLACK, SILVER],
    [BLACK, WHITE, WHITE, WHITE, WHITE, WHITE, BLACK, GRAY],
    [BLACK, BLACK, BLACK, BLACK, BLACK, BLACK, BLACK, GRAY],
    [SILVER, GRAY, GRAY, GRAY, GRAY, GRAY, GRAY, GRAY],
]

if __name__ == "__main__":
    write_bmp(os.path.join(HERE, "vtlctrl_box.bmp"), [GLYPH], image_width=len(GLYPH[0]), height=len(GLYPH))
