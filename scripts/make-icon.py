#!/usr/bin/env python3
"""Writes the program's icon: one 32 x 32 image in 16 colours, a black disc with a
small white highlight above a blue and cyan band drawn in perspective.

usage: scripts/make-icon.py [OUTPUT]   (default ui/dovrel.ico)
Python standard library only; the output is the same on every run.
"""
import os
import struct
import sys

SIZE = 32
# The standard 16-colour palette, as (blue, green, red).
PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128),
    (128, 0, 0), (128, 0, 128), (128, 128, 0), (192, 192, 192),
    (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255),
    (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255),
]
BLACK, GREY, BLUE, CYAN, WHITE = 0, 8, 12, 14, 15
TRANSPARENT = None

DISC_CENTRE = (15.5, 11.5)
DISC_RADIUS = 10.5
HIGHLIGHT_CENTRE = (11.5, 7.5)
HIGHLIGHT_RADIUS = 2.6
BAND_TOP, BAND_BOTTOM = 22, 31         # rows of the band
BAND_TOP_HALF_WIDTH = 9.0              # half widths of its far and near edges
BAND_BOTTOM_HALF_WIDTH = 16.0
BAND_STRIPES = 6                       # stripes converging on the vanishing point


def inside(x, y, centre, radius):
    dx, dy = x - centre[0], y - centre[1]
    return dx * dx + dy * dy <= radius * radius


def band_color(x, y):
    if not BAND_TOP <= y <= BAND_BOTTOM:
        return TRANSPARENT
    depth = (y - BAND_TOP) / (BAND_BOTTOM - BAND_TOP)
    half = BAND_TOP_HALF_WIDTH + depth * (BAND_BOTTOM_HALF_WIDTH - BAND_TOP_HALF_WIDTH)
    offset = x + 0.5 - SIZE / 2
    if abs(offset) > half:
        return TRANSPARENT
    # Stripes of equal share of each row's width meet at a point above the band;
    # rows alternate in pairs, nearer rows taller, as a receding floor.
    stripe = int((offset + half) / (2 * half) * BAND_STRIPES)
    row = int(depth * depth * 3.999)
    return BLUE if (stripe + row) % 2 == 0 else CYAN


def pixel(x, y):
    if inside(x, y, HIGHLIGHT_CENTRE, HIGHLIGHT_RADIUS):
        return WHITE
    if inside(x, y, DISC_CENTRE, DISC_RADIUS):
        return BLACK
    if inside(x, y, DISC_CENTRE, DISC_RADIUS + 1.0):
        return GREY  # a rim, so the disc shows on dark backgrounds
    return band_color(x, y)


def icon_bytes():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    colors = b"".join(struct.pack("<BBBB", b, g, r, 0) for b, g, r in PALETTE)
    xor_mask = b""
    and_mask = b""
    for row in reversed(rows):  # bitmaps run bottom-up
        indices = [0 if p is TRANSPARENT else p for p in row]
        xor_mask += bytes((indices[i] << 4) | indices[i + 1] for i in range(0, SIZE, 2))
        bits = 0
        for p in row:
            bits = (bits << 1) | (1 if p is TRANSPARENT else 0)
        and_mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                         len(xor_mask) + len(and_mask), 0, 0, 16, 0)
    image = header + colors + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "ui", "dovrel.ico")
    with open(output, "wb") as f:
        f.write(icon_bytes())


if __name__ == "__main__":
    main()
