#!/usr/bin/env python3
"""Writes the launcher's icon, vtl.ico (32 by 32, 16 colours), with the
drawing helpers of the machine's own icons: an open folder with a sheet
in it and a large red V on it. Run it again after changing the picture:

    python3 resources/make_vtl_icon.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "apps", "icons"))

from make_icons import BLACK, GRAY, WHITE, YELLOW, Picture, ico_bytes  # noqa: E402

RED = 9
MAROON = 1


def vantrel_icon():
    p = Picture()
    # A sheet of paper standing in an open folder.
    p.fill(8, 2, 25, 14, WHITE)
    p.frame(8, 2, 25, 14, BLACK)
    for y in (5, 8, 11):
        p.fill(11, y, 22, y, GRAY)
    p.fill(2, 9, 12, 12, YELLOW)
    p.frame(2, 9, 12, 12, BLACK)
    p.fill(2, 12, 29, 29, YELLOW)
    p.frame(2, 12, 29, 29, BLACK)
    p.fill(3, 13, 28, 13, WHITE)
    # A large V on the folder, three pixels wide with a dark edge.
    for step in range(0, 13):
        y = 15 + step
        for x, edge in ((8 + step // 2, -2), (23 - step // 2, 2)):
            p.fill(x - 1, y, x + 1, y, RED)
            p.pixels[y][x + edge] = MAROON
    return p


def main():
    with open(os.path.join(HERE, "vtl.ico"), "wb") as out:
        out.write(ico_bytes(vantrel_icon()))


if __name__ == "__main__":
    main()
