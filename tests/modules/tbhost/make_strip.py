#!/usr/bin/env python3
"""Writes the test strip of the toolbar host: eight 16 by 15 images side
by side, each one solid colour, so that a test can tell which image a
button shows and whether a neighbour bleeds in:

    python3 tests/modules/tbhost/make_strip.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "resources"))

from make_vtllib_bitmaps import write_bmp  # noqa: E402

# Palette indexes: red, green, blue, yellow, magenta, cyan, navy, olive.
COLOURS = [9, 10, 12, 11, 13, 14, 4, 3]

if __name__ == "__main__":
    images = [[[c] * 16 for _ in range(15)] for c in COLOURS]
    write_bmp(os.path.join(HERE, "strip.bmp"), images, image_width=16, height=15)
