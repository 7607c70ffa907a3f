#!/usr/bin/env python3
"""Writes the icons of the long-name library's warning (lfnwarn.ico: a
yellow warning sign) and of its help (lfnhelp.ico: a question mark in a
blue disc), 32 by 32, 16 colours, with the drawing helpers of the machine's
own icons. Run it again after changing a picture:

    python3 resources/make_vtllfn_icons.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "apps", "icons"))

from make_icons import BLACK, BLUE, WHITE, YELLOW, Picture, ico_bytes  # noqa: E402


def warning_icon():
    p = Picture()
    # A triangle standing on its base, edged in black.
    for y in range(3, 29):
        half = (y - 3) * 13 // 25
        p.fill(15 - half, y, 16 + half, y, YELLOW)
        p.pixels[y][15 - half] = p.pixels[y][16 + half] = BLACK
    p.fill(2, 29, 29, 29, BLACK)
    # The exclamation mark.
    p.fill(14, 10, 17, 21, BLACK)
    p.fill(14, 24, 17, 26, BLACK)
    return p


def help_icon():
    p = Picture()
    for y in range(2, 30):
        for x in range(2, 30):
            if (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 13.5 ** 2:
                p.pixels[y][x] = BLUE
    # A question mark in white.
    p.fill(11, 8, 20, 10, WHITE)
    p.fill(18, 10, 20, 15, WHITE)
    p.fill(14, 15, 20, 17, WHITE)
    p.fill(14, 17, 16, 20, WHITE)
    p.fill(14, 23, 16, 25, WHITE)
    p.fill(11, 10, 13, 12, WHITE)
    return p


def main():
    for name, picture in (("lfnwarn.ico", warning_icon()), ("lfnhelp.ico", help_icon())):
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(ico_bytes(picture))


if __name__ == "__main__":
    main()
