#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws Orvik's pictures: into src/resources/ the window icon at 16 and 32 pixels and the
about box's background picture; into dist/icons/hicolor/ the desktop icon at 16, 32, 48, 64,
128 and 256 pixels and as SVG, laid out as the icon theme installs them; into dist/windows/ the
same icon as orvik.ico for the Windows programs and their installer.

The pictures are committed; this script only lets anyone make them again. It uses Python's
standard library alone (PNG written with zlib and struct) and is deterministic: the same
script always writes the same bytes, so a rerun shows up in git only when the drawing changed.

    python3 scripts/make-art.py            # writes into src/resources/ and dist/icons/
    python3 scripts/make-art.py OUT_DIR    # writes both sets below OUT_DIR, e.g. to compare
"""

import math
import struct
import sys
import zlib
from pathlib import Path

# --------------------------------------------------------------------------------------------
# PNG writing


def _chunk(kind: bytes, data: bytes) -> bytes:
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a: int, b: int, c: int) -> int:
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_row(row: bytes, prev: bytes, bpp: int) -> bytes:
    """Tries the five PNG row filters and keeps the one with the smallest sum of absolute
    values, the usual rule of thumb that makes smooth gradients compress well."""
    n = len(row)
    candidates = []
    candidates.append(bytes([0]) + row)
    candidates.append(bytes([1]) + bytes((row[i] - (row[i - bpp] if i >= bpp else 0)) & 0xFF
                                         for i in range(n)))
    candidates.append(bytes([2]) + bytes((row[i] - prev[i]) & 0xFF for i in range(n)))
    candidates.append(bytes([3]) + bytes(
        (row[i] - (((row[i - bpp] if i >= bpp else 0) + prev[i]) >> 1)) & 0xFF
        for i in range(n)))
    candidates.append(bytes([4]) + bytes(
        (row[i] - _paeth(row[i - bpp] if i >= bpp else 0, prev[i],
                         prev[i - bpp] if i >= bpp else 0)) & 0xFF
        for i in range(n)))

    def cost(line: bytes) -> int:
        return sum(v if v < 128 else 256 - v for v in line[1:])

    return min(candidates, key=cost)


def write_png(path: Path, width: int, height: int, pixels: list, alpha: bool) -> None:
    """pixels: rows of (r, g, b) or (r, g, b, a) tuples of ints 0..255."""
    bpp = 4 if alpha else 3
    raw = bytearray()
    prev = bytes(width * bpp)
    for y in range(height):
        row = bytes(v for px in pixels[y] for v in px[:bpp])
        raw += _filter_row(row, prev, bpp)
        prev = row
    colour_type = 6 if alpha else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n"
    data += _chunk(b"IHDR", header)
    data += _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += _chunk(b"IEND", b"")
    path.write_bytes(data)


# --------------------------------------------------------------------------------------------
# The icon: a flag of three equal horizontal stripes, white over blue over red, with a black
# frame of one pixel. The flag keeps the whole width of the square and about two thirds of its
# height; the rows above and below it stay transparent.

WHITE = (255, 255, 255)
BLUE = (0, 64, 192)
RED = (216, 24, 24)
BLACK = (0, 0, 0)


def flag_geometry(size: int) -> tuple:
    """The frame's width, a stripe's height, the flag's height and its top row. The frame is
    one pixel up to 32 pixels and grows with the icon above, so it still shows at 256."""
    frame = max(1, size // 32)
    stripe = round((size * 2 / 3 - 2 * frame) / 3)
    flag_height = 3 * stripe + 2 * frame
    top = (size - flag_height) // 2
    return frame, stripe, flag_height, top


def draw_flag(size: int) -> list:
    frame, stripe, flag_height, top = flag_geometry(size)
    clear = (0, 0, 0, 0)
    rows = []
    for y in range(size):
        inside = y - top
        if inside < 0 or inside >= flag_height:
            rows.append([clear] * size)
            continue
        row = []
        for x in range(size):
            if (inside < frame or inside >= flag_height - frame or x < frame
                    or x >= size - frame):
                colour = BLACK
            else:
                colour = (WHITE, BLUE, RED)[(inside - frame) // stripe]
            row.append(colour + (255,))
        rows.append(row)
    return rows


def flag_svg(size: int = 256) -> str:
    """The same flag as the 256-pixel icon, as rectangles on a square canvas."""
    frame, stripe, flag_height, top = flag_geometry(size)

    def hex_colour(colour: tuple) -> str:
        return "#%02x%02x%02x" % colour

    rects = [(0, top, size, flag_height, BLACK)]
    for k, colour in enumerate((WHITE, BLUE, RED)):
        rects.append((frame, top + frame + k * stripe, size - 2 * frame, stripe, colour))
    body = "".join(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{hex_colour(c)}"/>\n'
                   for x, y, w, h, c in rects)
    return ('<!-- SPDX-License-Identifier: MIT -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">\n{body}</svg>\n')


# The desktop icon's name: the program's reverse-DNS ID, as the desktop entry names it.
APP_ID = "org.orvik.Orvik"
ICON_SIZES = (16, 32, 48, 64, 128, 256)


# --------------------------------------------------------------------------------------------
# The about box's picture: a soft sky-to-sand gradient with a small tree of rules drawn over
# it, the goal at the top, rules below it and the variables they ask about at the leaves. The
# top rows lie under the black title and version labels, so the tree starts below them.

ABOUT_W, ABOUT_H = 299, 382
SKY = (196, 214, 236)
SAND = (244, 238, 222)
LINE = (86, 98, 124)


def _mix(a: tuple, b: tuple, t: float) -> tuple:
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def _clamp01(v: float) -> float:
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


class Canvas:
    def __init__(self, width: int, height: int):
        self.w, self.h = width, height
        self.px = []
        for y in range(height):
            t = y / (height - 1)
            # An ease-in-out so the middle of the picture is a calm blend.
            t = t * t * (3 - 2 * t)
            colour = _mix(SKY, SAND, t)
            self.px.append([list(colour) for _ in range(width)])

    def _blend(self, x: int, y: int, colour: tuple, cover: float) -> None:
        if cover <= 0.0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        p = self.px[y][x]
        for i in range(3):
            p[i] += (colour[i] - p[i]) * cover

    def _shape(self, box: tuple, distance, colour: tuple, opacity: float = 1.0) -> None:
        """Fills the points whose signed distance is below zero, with one pixel of soft
        edge for anti-aliasing."""
        x0, y0, x1, y1 = (int(math.floor(box[0])) - 1, int(math.floor(box[1])) - 1,
                          int(math.ceil(box[2])) + 1, int(math.ceil(box[3])) + 1)
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                d = distance(x + 0.5, y + 0.5)
                self._blend(x, y, colour, _clamp01(0.5 - d) * opacity)

    def line(self, a: tuple, b: tuple, width: float, colour: tuple, opacity: float = 1.0):
        ax, ay = a
        bx, by = b
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        half = width / 2

        def distance(x: float, y: float) -> float:
            t = _clamp01(((x - ax) * dx + (y - ay) * dy) / length2)
            return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) - half

        box = (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half)
        self._shape(box, distance, colour, opacity)

    def disc(self, centre: tuple, radius: float, colour: tuple, opacity: float = 1.0):
        cx, cy = centre

        def distance(x: float, y: float) -> float:
            return math.hypot(x - cx, y - cy) - radius

        box = (cx - radius, cy - radius, cx + radius, cy + radius)
        self._shape(box, distance, colour, opacity)

    def node(self, centre: tuple, radius: float, fill: tuple, ring: tuple):
        self.disc(centre, radius + 1.5, ring)
        self.disc(centre, radius, fill)
        # A small highlight, up and to the left, gives the node some body.
        self.disc((centre[0] - radius * 0.35, centre[1] - radius * 0.35), radius * 0.35,
                  (255, 255, 255), 0.45)

    def pixels(self) -> list:
        return [[tuple(int(round(c)) for c in p) for p in row] for row in self.px]


def draw_about() -> list:
    c = Canvas(ABOUT_W, ABOUT_H)

    # Faint level lines behind the tree, one per depth.
    for y in (78, 158, 238, 318):
        c.line((12, y), (ABOUT_W - 12, y), 1.0, (255, 255, 255), 0.55)

    goal = (150, 78)
    rules = [(72, 158), (228, 158)]
    subrules = [(36, 238), (108, 238), (190, 238), (262, 238)]
    variables = [(20, 318), (58, 318), (108, 318), (170, 318), (212, 318), (262, 318)]
    leaves_of = {0: [0, 1], 1: [2], 2: [3, 4], 3: [5]}

    for r in rules:
        c.line(goal, r, 2.4, LINE)
    for i, s in enumerate(subrules):
        c.line(rules[i // 2], s, 2.0, LINE)
        for v in leaves_of[i]:
            c.line(s, variables[v], 1.4, LINE, 0.8)

    c.node(goal, 17, (236, 184, 56), (120, 84, 20))
    for r in rules:
        c.node(r, 12, (84, 160, 96), (32, 80, 44))
    for s in subrules:
        c.node(s, 10, (84, 140, 204), (30, 62, 112))
    for v in variables:
        c.node(v, 7, (232, 122, 74), (120, 52, 24))

    return c.pixels()


def write_ico(path: Path, pngs: list) -> None:
    """An icon file whose images are PNG files, as Windows reads them since Vista: a header,
    one directory entry per image (0 stands for 256 pixels), then the PNGs themselves."""
    header = struct.pack("<HHH", 0, 1, len(pngs))
    offset = len(header) + 16 * len(pngs)
    entries = b""
    for size, data in pngs:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    path.write_bytes(header + entries + b"".join(data for _, data in pngs))


def main() -> int:
    root = Path(__file__).resolve().parent.parent
    if len(sys.argv) > 1:
        out = Path(sys.argv[1])
        icons = out / "icons" / "hicolor"
        windows = out / "windows"
    else:
        out = root / "src" / "resources"
        icons = root / "dist" / "icons" / "hicolor"
        windows = root / "dist" / "windows"
    out.mkdir(parents=True, exist_ok=True)
    for size in (16, 32):
        write_png(out / f"flag{size}.png", size, size, draw_flag(size), alpha=True)
    write_png(out / "about.png", ABOUT_W, ABOUT_H, draw_about(), alpha=False)

    for size in ICON_SIZES:
        folder = icons / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        write_png(folder / f"{APP_ID}.png", size, size, draw_flag(size), alpha=True)
    scalable = icons / "scalable" / "apps"
    scalable.mkdir(parents=True, exist_ok=True)
    (scalable / f"{APP_ID}.svg").write_text(flag_svg(), encoding="utf-8")

    windows.mkdir(parents=True, exist_ok=True)
    write_ico(windows / "orvik.ico",
              [(size, (icons / f"{size}x{size}" / "apps" / f"{APP_ID}.png").read_bytes())
               for size in (16, 32, 48, 256)])
    return 0


if __name__ == "__main__":
    sys.exit(main())
