#!/usr/bin/env python3
"""Writes the icon strip of the core library (bitmap 576): 16 by 16 images
side by side, 16 colours, drawn by the file and directory lists. The
pictures are a few rectangles each; run it again after changing one:

    python3 resources/make_vtllib_bitmaps.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "apps", "icons"))

from make_icons import BLACK, BLUE, GRAY, NAVY, OLIVE, PALETTE, SILVER, WHITE, YELLOW  # noqa: E402

# The key colour of the strip: drawn as the list's background.
KEY = SILVER
SIZE = 16


def blank():
    return [[KEY] * SIZE for _ in range(SIZE)]


def fill(p, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            p[y][x] = c


def frame(p, x0, y0, x1, y1, c):
    for x in range(x0, x1 + 1):
        p[y0][x] = p[y1][x] = c
    for y in range(y0, y1 + 1):
        p[y][x0] = p[y][x1] = c


def folder(open_):
    p = blank()
    fill(p, 1, 3, 6, 4, OLIVE)
    fill(p, 1, 4, 14, 13, YELLOW if open_ else OLIVE)
    frame(p, 1, 4, 14, 13, BLACK)
    if open_:
        fill(p, 3, 7, 15, 13, YELLOW)
        frame(p, 3, 7, 15, 13, BLACK)
    return p


def document(lines):
    p = blank()
    fill(p, 3, 1, 12, 14, WHITE)
    frame(p, 3, 1, 12, 14, BLACK)
    for i in range(lines):
        fill(p, 5, 4 + 2 * i, 10, 4 + 2 * i, NAVY)
    return p


def drive():
    p = blank()
    fill(p, 1, 6, 14, 11, GRAY)
    frame(p, 1, 6, 14, 11, BLACK)
    fill(p, 11, 8, 12, 9, BLUE)
    return p


def long_name():
    p = document(2)
    fill(p, 5, 10, 12, 12, BLUE)
    return p


IMAGES = [folder(False), folder(True), document(4), document(0), drive(), long_name()]


def write_bmp(path, images, image_width=SIZE, height=SIZE):
    """Writes 16-colour images of one size side by side; each image is a
    list of rows of palette indexes."""
    width = image_width * len(images)
    row_bytes = ((width + 1) // 2 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        pixels = [img[y][x] for img in images for x in range(image_width)]
        packed = bytes((pixels[i] << 4) | (pixels[i + 1] if i + 1 < len(pixels) else 0)
                       for i in range(0, len(pixels), 2))
        rows.append(packed + b"\0" * (row_bytes - len(packed)))
    bits = b"".join(rows)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(bits), 0, 0, 16, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + bits)


if __name__ == "__main__":
    write_bmp(os.path.join(HERE, "vtllib_icons.bmp"), IMAGES)
