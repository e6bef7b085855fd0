#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Colours at points of the tutor's screen in a screenshot of a terminal.

The screenshot is raw RGB (ImageMagick's `import -depth 8 rgb:FILE`). Points
are given in the screen's own raster (640x350 for EgaVga) and found in the
screenshot through the picture's rectangle, which `locate` finds as the
bounding box of the splash's blue background.

  pixel_probe.py locate SHOT WIDTH HEIGHT            -> "x y width height"
  pixel_probe.py check SHOT WIDTH HEIGHT RECT POINTS  -> exit 1 on a mismatch
      RECT: "x y width height"; POINTS: "x,y,RRGGBB ..." (or x,y,=NAME to
      be the colour of the point named NAME:x,y earlier in the list, x,y,!NAME
      to differ from it)
  pixel_probe.py count SHOT WIDTH HEIGHT RRGGBB       -> pixels of about that colour
  pixel_probe.py outside SHOT WIDTH HEIGHT RECT INSET -> pixels not black outside RECT,
      leaving out INSET pixels at the screenshot's edges (the terminal's border)
"""
import sys

RASTER = (640, 350)
TOLERANCE = 3  # sixel colours are percentages: 0xAA comes back as 0xA8-0xAB


def load(path, width, height):
    data = open(path, "rb").read()
    if len(data) != width * height * 3:
        sys.exit(f"{path}: {len(data)} bytes, not {width}x{height} RGB")
    return data


def colour(data, width, x, y):
    at = (y * width + x) * 3
    return data[at], data[at + 1], data[at + 2]


def near(a, b):
    return all(abs(p - q) <= TOLERANCE for p, q in zip(a, b))


def parse(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))


def locate(data, width, height):
    # A row low on the screen and a column near its left edge cross only
    # the splash's background between the black bars.
    blue = parse("0000AA")
    # The picture's blue from top to bottom at the middle column gives the
    # height in which to look, wherever in the terminal the picture sits.
    middle = [y for y in range(height) if near(colour(data, width, width // 2, y), blue)]
    if not middle:
        sys.exit("no blue picture in the screenshot")
    low = middle[0] + (middle[-1] - middle[0]) * 85 // 100
    row = [x for x in range(width) if near(colour(data, width, x, low), blue)]
    if not row:
        sys.exit("no blue picture in the screenshot")
    column_x = row[0] + (row[-1] - row[0]) // 10
    column = [y for y in range(height) if near(colour(data, width, column_x, y), blue)]
    return row[0], column[0], row[-1] - row[0] + 1, column[-1] - column[0] + 1


def place(rect, x, y):
    left, top, width, height = rect
    return left + int((x + 0.5) * width / RASTER[0]), top + int((y + 0.5) * height / RASTER[1])


def check(data, width, rect, points):
    named, failures = {}, []
    for point in points:
        if ":" in point:
            name, place_of_name = point.split(":", 1)
            named[name] = colour(data, width, *place(rect, *map(int, place_of_name.split(","))))
            continue
        x, y, wanted = point.split(",")
        found = colour(data, width, *place(rect, int(x), int(y)))
        if wanted.startswith("="):
            matches = near(found, named[wanted[1:]])
        elif wanted.startswith("!"):
            matches = not near(found, named[wanted[1:]])
        else:
            matches = near(found, parse(wanted))
        if not matches:
            failures.append(f"({x},{y}): wanted {wanted}, found {bytes(found).hex()}")
    for failure in failures:
        print(failure)
    return not failures


def main():
    command, path, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    data = load(path, width, height)
    if command == "locate":
        print(*locate(data, width, height))
    elif command == "check":
        rect = tuple(int(v) for v in sys.argv[5].split())
        sys.exit(0 if check(data, width, rect, sys.argv[6].split()) else 1)
    elif command == "outside":
        left, top, rect_width, rect_height = (int(v) for v in sys.argv[5].split())
        inset = int(sys.argv[6])
        black = (0, 0, 0)
        print(sum(1 for y in range(inset, height - inset) for x in range(inset, width - inset)
                  if not (left <= x < left + rect_width and top <= y < top + rect_height)
                  and not near(colour(data, width, x, y), black)))
    elif command == "count":
        wanted = parse(sys.argv[5])
        print(sum(1 for i in range(0, len(data), 3) if near(tuple(data[i:i + 3]), wanted)))


main()
