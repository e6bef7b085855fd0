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
  pixel_probe.py blink WIDTH HEIGHT CELL_WIDTH CELL_HEIGHT SHOT@SECONDS ...
      -> exit 1 unless the shots, taken at those times, show the typing cursor
      blinking at the window's rate (a change every 267 ms) in one cell and
      nothing else changing, and the cell empty between the blinks (no
      terminal cursor standing over the picture)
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


def blink(width, height, cell_width, cell_height, shots):
    pictures = []
    for shot in shots:
        path, when = shot.rsplit("@", 1)
        pictures.append((load(path, width, height), float(when)))
    first = pictures[0][0]
    left, top, right, bottom = width, height, -1, -1
    for data, _ in pictures[1:]:
        for at in range(0, len(data), 3):
            if data[at:at + 3] != first[at:at + 3]:
                y, x = divmod(at // 3, width)
                left, top = min(left, x), min(top, y)
                right, bottom = max(right, x), max(bottom, y)
    if right < 0:
        return "nothing blinks"
    if right - left + 1 > 2 * cell_width + 2 or bottom - top + 1 > cell_height + 2:
        return f"more than the cursor's cell changes: {left},{top} to {right},{bottom}"

    def look(data):
        return b"".join(data[(y * width + left) * 3:(y * width + right + 1) * 3]
                        for y in range(top, bottom + 1))

    looks = [look(data) for data, _ in pictures]
    if len(set(looks)) != 2:
        return f"{len(set(looks))} looks of the cursor's cell, not 2"
    changes = [pictures[i][1] for i in range(1, len(looks)) if looks[i] != looks[i - 1]]
    if len(changes) < 6:
        return f"only {len(changes)} changes in {pictures[-1][1] - pictures[0][1]:.1f} s"
    half_period = (changes[-1] - changes[0]) / (len(changes) - 1)
    if not 0.15 <= half_period <= 0.45:
        return f"a change every {half_period * 1000:.0f} ms, not every 267 ms"

    # Unlit, the cell is one colour from its top down to where the underline
    # is: no cursor of the terminal's own stands over it.
    def colours(data):
        return {data[(y * width + x) * 3:(y * width + x) * 3 + 3]
                for y in range(max(0, bottom + 1 - cell_height), bottom + 1)
                for x in range(left, right + 1)}

    fewest = min((len(colours(data)), data) for data, _ in pictures)
    if fewest[0] != 1:
        return f"the unlit cursor's cell holds {fewest[0]} colours: a cursor stands over it"
    print(f"{len(changes)} changes, one every {half_period * 1000:.0f} ms, "
          f"at {left},{top} to {right},{bottom}")
    return None


def main():
    command = sys.argv[1]
    if command == "blink":
        failure = blink(*(int(v) for v in sys.argv[2:6]), sys.argv[6:])
        sys.exit(failure)
    path, width, height = sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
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
