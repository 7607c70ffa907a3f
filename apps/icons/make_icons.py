#!/usr/bin/env python3
"""Writes the icons of the machine's programs (32 by 32, 16 colours) as .ICO
files next to their resource scripts. The pictures are drawn here with a few
rectangles; run it again after changing one:

    python3 apps/icons/make_icons.py
"""
import os
import struct

# The 16 colours of the VGA palette, as Windows orders them.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0x80, 0x80, 0x80),
    (0xC0, 0xC0, 0xC0), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, NAVY, TEAL, GRAY, SILVER, BLUE, YELLOW, WHITE, OLIVE = 0, 4, 6, 7, 8, 12, 11, 15, 3
SIZE = 32


class Picture:
    def __init__(self):
        self.pixels = [[None] * SIZE for _ in range(SIZE)]  # None is transparent

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.pixels[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.pixels[y0][x] = self.pixels[y1][x] = colour
        for y in range(y0, y1 + 1):
            self.pixels[y][x0] = self.pixels[y][x1] = colour

    def window(self, x0, y0, x1, y1, caption=NAVY):
        self.fill(x0, y0, x1, y1, WHITE)
        self.frame(x0, y0, x1, y1, BLACK)
        self.fill(x0 + 1, y0 + 1, x1 - 1, y0 + 4, caption)


def ico_bytes(picture):
    xor = bytearray()
    mask = bytearray()
    for row in reversed(picture.pixels):  # bottom-up
        for x in range(0, SIZE, 2):
            hi = row[x] if row[x] is not None else 0
            lo = row[x + 1] if row[x + 1] is not None else 0
            xor.append((hi << 4) | lo)
        bits = 0
        for x, p in enumerate(row):
            if p is None:
                bits |= 1 << (SIZE - 1 - x)
        mask += struct.pack(">I", bits)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    return directory + image


def shell_icon():
    p = Picture()
    p.window(1, 3, 30, 28)
    for i, colour in enumerate((BLUE, TEAL, OLIVE)):
        x = 4 + i * 9
        p.fill(x, 11, x + 6, 17, colour)
        p.frame(x, 11, x + 6, 17, BLACK)
    p.fill(4, 21, 27, 24, SILVER)
    return p


def group_icon():
    p = Picture()
    p.window(2, 6, 29, 26)
    for x in (6, 14, 22):
        p.fill(x, 14, x + 4, 18, BLUE)
        p.fill(x - 1, 21, x + 5, 21, GRAY)
    return p


def editor_icon():
    p = Picture()
    p.fill(6, 2, 25, 29, WHITE)
    p.frame(6, 2, 25, 29, BLACK)
    p.fill(6, 2, 25, 5, TEAL)
    for y in range(9, 27, 3):
        p.fill(9, y, 22 if y % 2 else 18, y, GRAY)
    p.fill(20, 16, 28, 18, YELLOW)
    p.frame(20, 16, 28, 18, BLACK)
    return p


def oldfile_icon():
    p = Picture()
    p.fill(3, 8, 28, 27, YELLOW)
    p.frame(3, 8, 28, 27, BLACK)
    p.fill(3, 5, 13, 8, YELLOW)
    p.frame(3, 5, 13, 8, BLACK)
    p.fill(8, 14, 23, 22, WHITE)
    p.frame(8, 14, 23, 22, BLACK)
    for y in (16, 18, 20):
        p.fill(10, y, 21, y, GRAY)
    return p


ICONS = {
    "shell/progman.ico": shell_icon,
    "shell/group.ico": group_icon,
    "editor/editor.ico": editor_icon,
    "oldfile/oldfile.ico": oldfile_icon,
}


def main():
    apps = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for name, draw in ICONS.items():
        with open(os.path.join(apps, name), "wb") as out:
            out.write(ico_bytes(draw()))


if __name__ == "__main__":
    main()
