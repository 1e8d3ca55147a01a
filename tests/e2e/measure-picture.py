#!/usr/bin/env python3
"""Measures a picture drawn on the screen, from a screenshot.

  measure-picture.py SHOT.png LEFT TOP RIGHT BOTTOM R,G,B [TOLERANCE]

Looks inside the rectangle (screen pixels, right and bottom exclusive) for the first
pixel, row by row, within TOLERANCE (default 24, per channel) of the colour R,G,B, takes
every such pixel connected to it (pixels up to two apart count as connected, so that a
picture's outline whose corners a smoothed scaling softened stays one piece) and prints
the width and height of their bounding box as "W H". Prints nothing and exits 1 when no
pixel has the colour. ImageMagick's convert reads the screenshot.
"""

import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) < 7:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    shot = sys.argv[1]
    left, top, right, bottom = (int(v) for v in sys.argv[2:6])
    colour = tuple(int(v) for v in sys.argv[6].split(","))
    tolerance = int(sys.argv[7]) if len(sys.argv) > 7 else 24
    width, height = right - left, bottom - top
    if width <= 0 or height <= 0:
        return 1
    with tempfile.NamedTemporaryFile(suffix=".rgb") as raw:
        subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{left}+{top}", "+repage", "-depth", "8",
                        f"rgb:{raw.name}"], check=True)
        data = open(raw.name, "rb").read()
    width = min(width, len(data) // 3 // height) if height else 0

    def matches(x, y):
        i = 3 * (y * width + x)
        return all(abs(data[i + c] - colour[c]) <= tolerance for c in range(3))

    start = next(((x, y) for y in range(height) for x in range(width) if matches(x, y)), None)
    if start is None:
        return 1
    seen = {start}
    todo = [start]
    while todo:
        x, y = todo.pop()
        for dy in range(-2, 3):
            for dx in range(-2, 3):
                n = (x + dx, y + dy)
                if n in seen or not (0 <= n[0] < width and 0 <= n[1] < height) or not matches(*n):
                    continue
                seen.add(n)
                todo.append(n)
    xs = [p[0] for p in seen]
    ys = [p[1] for p in seen]
    print(max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
