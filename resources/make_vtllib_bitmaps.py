#!/usr/bin/env python3
"""Writes the picture strips of the core library, 16 colours: the icon
strip (bitmap 576) of the directory list, images of 16 by 15 pixels at a
pitch of 16 on a red key (0 the open folder of a parent directory, 1 the
open folder of the current directory, 2 the closed folder of a
subdirectory), and the toolbar's buttons (bitmap "TOOLBAR"), 16 by 16 images
on a silver key. The pictures are a few rectangles each; run it again after
changing one:

    python3 resources/make_vtllib_bitmaps.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "apps", "icons"))

from make_icons import BLACK, BLUE, GRAY, NAVY, OLIVE, PALETTE, SILVER, WHITE, YELLOW  # noqa: E402

MAROON, GREEN, RED = 1, 2, 9

# The key colour of the toolbar's pictures: drawn as the button face.
KEY = SILVER
SIZE = 16


def blank(key=KEY, height=SIZE):
    return [[key] * SIZE for _ in range(height)]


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


def list_folder(open_, key, height):
    """A manila folder with its tab; an open one has a darker back and its
    front flap tilted forward over it."""
    p = blank(key, height)
    bottom = height - 3
    fill(p, 1, 1, 6, 3, YELLOW)
    frame(p, 1, 1, 6, 3, BLACK)
    fill(p, 1, 3, 13, bottom, OLIVE if open_ else YELLOW)
    frame(p, 1, 3, 13, bottom, BLACK)
    if open_:
        top = 6
        for y in range(top, bottom + 1):
            shift = (bottom - y) // 2
            x0, x1 = 1 + shift, min(13 + shift, 15)
            fill(p, x0, y, x1, y, YELLOW)
            p[y][x0] = p[y][x1] = BLACK
        fill(p, 1 + (bottom - top) // 2, top, 15, top, BLACK)
        fill(p, 1, bottom, 13, bottom, BLACK)
    return p


# The directory list's pictures; the current directory's folder is open
# like its parents'.
STRIP_HEIGHT = 15
IMAGES = [list_folder(True, RED, STRIP_HEIGHT), list_folder(True, RED, STRIP_HEIGHT),
          list_folder(False, RED, STRIP_HEIGHT)]


def document(lines):
    p = blank()
    fill(p, 3, 1, 12, 14, WHITE)
    frame(p, 3, 1, 12, 14, BLACK)
    for i in range(lines):
        fill(p, 5, 4 + 2 * i, 10, 4 + 2 * i, NAVY)
    return p




def line(p, x0, y0, x1, y1, c):
    steps = max(abs(x1 - x0), abs(y1 - y0))
    for i in range(steps + 1):
        p[y0 + (y1 - y0) * i // steps][x0 + (x1 - x0) * i // steps] = c


def cross():
    p = blank()
    for d in range(2):
        line(p, 3 + d, 3, 12 + d, 12, RED)
        line(p, 12 + d, 3, 3 + d, 12, RED)
    return p


def arrow(p, y, c):
    fill(p, 2, y - 1, 10, y + 1, c)
    for i in range(4):
        fill(p, 10 + i, y - 3 + i, 10 + i, y + 3 - i, c)
    return p


def renamed():
    p = document(0)
    fill(p, 5, 5, 10, 6, BLUE)
    fill(p, 7, 7, 8, 11, BLUE)
    return p


def copies():
    p = blank()
    for x, y in ((1, 1), (5, 4)):
        fill(p, x, y, x + 9, y + 10, WHITE)
        frame(p, x, y, x + 9, y + 10, BLACK)
    return p


def new_folder():
    p = folder(False)
    fill(p, 10, 0, 12, 6, YELLOW)
    fill(p, 8, 2, 14, 4, YELLOW)
    return p


def properties():
    p = document(0)
    fill(p, 7, 4, 8, 5, BLUE)
    fill(p, 7, 7, 8, 12, BLUE)
    return p


def gear():
    p = blank()
    fill(p, 4, 4, 11, 11, GRAY)
    for x0, y0, x1, y1 in ((7, 1, 8, 14), (1, 7, 14, 8)):
        fill(p, x0, y0, x1, y1, GRAY)
    fill(p, 6, 6, 9, 9, SILVER)
    frame(p, 4, 4, 11, 11, BLACK)
    return p


def magnifier():
    p = blank()
    frame(p, 2, 2, 9, 9, BLACK)
    fill(p, 3, 3, 8, 8, WHITE)
    for d in range(2):
        line(p, 9 + d, 10, 13 + d, 14, BLACK)
    return p


def question():
    p = blank()
    fill(p, 5, 2, 10, 3, NAVY)
    fill(p, 10, 3, 11, 6, NAVY)
    fill(p, 7, 7, 10, 8, NAVY)
    fill(p, 7, 9, 8, 10, NAVY)
    fill(p, 7, 12, 8, 13, NAVY)
    return p


def wand(lit):
    p = blank()
    for d in range(2):
        line(p, 2 + d, 13, 10 + d, 5, BLACK)
    star = YELLOW if lit else WHITE
    fill(p, 11, 1, 12, 6, star)
    fill(p, 9, 3, 14, 4, star)
    return p


# The toolbar's buttons in the order of its button table, then the two
# states the defaults button blinks between (12 and 15; 13 and 14 unused).
TOOLBAR_IMAGES = [document(4), folder(True), cross(), renamed(), arrow(blank(), 8, GREEN), copies(), new_folder(),
                  properties(), gear(), magnifier(), question(), wand(False), wand(True), blank(), blank(),
                  wand(False)]


def doubled(p):
    """A 16 by 16 picture drawn twice as large, for the 32 by 32 pictures
    of the file-function dialogs."""
    return [[row[x // 2] for x in range(2 * SIZE)] for row in p for _ in range(2)]


# The pictures of the file-function dialogs (32 by 32): rename, move, copy
# and make directory, the toolbar's pictures of those functions enlarged.
FILE_FUNCTION_PICTURES = {
    "vtllib_rename.bmp": renamed(),
    "vtllib_move.bmp": arrow(blank(), 8, GREEN),
    "vtllib_copy.bmp": copies(),
    "vtllib_makedir.bmp": new_folder(),
}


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
    write_bmp(os.path.join(HERE, "vtllib_icons.bmp"), IMAGES, height=STRIP_HEIGHT)
    write_bmp(os.path.join(HERE, "vtllib_toolbar.bmp"), TOOLBAR_IMAGES)
    for name, picture in FILE_FUNCTION_PICTURES.items():
        write_bmp(os.path.join(HERE, name), [doubled(picture)], 2 * SIZE, 2 * SIZE)
