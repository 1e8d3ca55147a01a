#!/usr/bin/env python3
"""The palette's four nine-part pictures (editor/PalettePictures.h).

  make-palette-images.py draw --out-dir resources/images
      PaletteBackground.png (4 x 24: the strip's background, a soft vertical gradient
      with a darker last row; margins 0, 0, 0, 1),
      PaletteGroup.png (12 x 24: a group's panel, lighter at the top, with a grooved
      separator in its last three columns; margins 0, 0, 3, 0),
      PaletteButtonHot.png (12 x 12: the button under the pointer, a rounded warm frame;
      margins 3 on every side),
      PaletteButtonPressed.png (12 x 14: a pressed or checked button, a darker rounded
      frame with a shade at the top; margins 3, 4, 3, 4).

Only the standard library is used; the output is byte-for-byte the same on every run.
"""

import argparse
import os
import sys

from picture_files import write_png

CLEAR = (0, 0, 0, 0)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def background():
    width, height = 4, 24
    top, bottom, line = (247, 249, 253, 255), (226, 232, 243, 255), (160, 176, 202, 255)
    rows = []
    for y in range(height):
        colour = line if y == height - 1 else mix(top, bottom, y / (height - 2))
        rows.append([colour] * width)
    return width, height, rows


def group():
    width, height = 12, 24
    top, bottom = (255, 255, 255, 150), (255, 255, 255, 20)
    groove_dark, groove_light = (176, 189, 212, 255), (255, 255, 255, 230)
    rows = []
    for y in range(height):
        face = mix(top, bottom, y / (height - 1))
        row = [face] * (width - 3)
        # The separator fades out at both ends.
        edge = min(y, height - 1 - y)
        strength = min(1.0, edge / 4.0)
        dark = mix(CLEAR, groove_dark, strength)
        light = mix(CLEAR, groove_light, strength)
        row += [light, dark, light]
        rows.append(row)
    return width, height, rows


def rounded(width, height, edge, face_top, face_bottom, shade_rows=0, shade=None):
    rows = []
    last_x, last_y = width - 1, height - 1
    for y in range(height):
        row = []
        for x in range(width):
            corner = (x in (0, last_x)) and (y in (0, last_y))
            if corner:
                row.append(CLEAR)
                continue
            border = x in (0, last_x) or y in (0, last_y)
            near_corner = (x in (1, last_x - 1)) and (y in (1, last_y - 1))
            if border:
                row.append(edge)
            elif near_corner:
                row.append(mix(edge, face_top, 0.5))
            else:
                colour = mix(face_top, face_bottom, (y - 1) / max(1, height - 3))
                if shade is not None and y - 1 < shade_rows:
                    colour = mix(shade, colour, (y - 1) / shade_rows)
                row.append(colour)
        rows.append(row)
    return width, height, rows


def hot():
    return rounded(12, 12, (222, 182, 92, 255), (255, 248, 222, 255), (255, 226, 150, 255))


def pressed():
    return rounded(12, 14, (184, 138, 52, 255), (250, 214, 132, 255), (252, 232, 176, 255), shade_rows=3,
                   shade=(214, 168, 84, 255))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    draw = sub.add_parser("draw")
    draw.add_argument("--out-dir", required=True)
    args = parser.parse_args(argv)
    for name, make in (("PaletteBackground", background), ("PaletteGroup", group), ("PaletteButtonHot", hot),
                       ("PaletteButtonPressed", pressed)):
        width, height, rows = make()
        write_png(os.path.join(args.out_dir, name + ".png"), width, height, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
