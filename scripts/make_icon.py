#!/usr/bin/env python3
"""Writes the program's icon from the game's own look: a crowd seen from above on the city's grass,
its leader in the first team colour wearing the player's white ring, the members in two rings
around it, and a smaller rival crowd in the second team colour at the corner. The colours are read
from data/city.json, so the icon follows the game when they change.

Writes packaging/icons/throng.svg and throng-48.png, throng-128.png, throng-256.png (drawn here,
without an image library). Run it again after changing a shape or a colour:
    python3 scripts/make_icon.py
"""

import json
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "packaging", "icons")
CANVAS = 256  # shapes are laid out on a 256-unit square
PNG_SIZES = (48, 128, 256)
WHITE = (0.98, 0.98, 0.96, 1.0)
SHADOW = (0.0, 0.0, 0.0, 0.22)


def shapes(ground, player, rival):
    """The icon as shapes in drawing order: ("rect", x0, y0, x1, y1, radius, rgba), ("disc", x, y,
    r, rgba) and ("ring", x, y, r_in, r_out, rgba)."""
    out = [("rect", 8, 8, 248, 248, 52, ground)]

    def person(x, y, r, colour):
        out.append(("disc", x + r * 0.25, y + r * 0.35, r, SHADOW))
        out.append(("disc", x, y, r, colour))

    cx, cy = 122, 140
    for ring, (radius, count) in enumerate(((42, 8), (72, 14))):
        for i in range(count):
            a = 2 * math.pi * (i + 0.5 * ring) / count
            person(cx + radius * math.cos(a), cy + radius * math.sin(a), 11, player)
    out.append(("disc", cx + 5, cy + 7, 28, SHADOW))
    out.append(("ring", cx, cy, 22, 29, WHITE))
    person(cx, cy, 20, player)

    rx, ry = 212, 46
    for i in range(5):
        a = 2 * math.pi * i / 5 + 0.4
        person(rx + 19 * math.cos(a), ry + 19 * math.sin(a), 7, rival)
    person(rx, ry, 11, rival)
    return out


def distance(shape, px, py):
    """Signed distance, in canvas units, from (px, py) to the shape's edge: negative inside."""
    kind = shape[0]
    if kind == "disc":
        _, x, y, r, _ = shape
        d = math.hypot(px - x, py - y) - r
    elif kind == "ring":
        _, x, y, r_in, r_out, _ = shape
        dist = math.hypot(px - x, py - y)
        d = max(dist - r_out, r_in - dist)
    else:
        _, x0, y0, x1, y1, rad, _ = shape
        qx = abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - rad)
        qy = abs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - rad)
        d = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - rad
    return d


def bounds(shape):
    kind = shape[0]
    if kind == "rect":
        return shape[1], shape[2], shape[3], shape[4]
    r = shape[3] if kind == "disc" else shape[4]
    return shape[1] - r, shape[2] - r, shape[1] + r, shape[2] + r


def raster(size, icon):
    """RGBA rows, straight alpha, of the icon drawn at SIZE pixels."""
    scale = CANVAS / size
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    for shape in icon:
        colour = shape[-1]
        x0, y0, x1, y1 = bounds(shape)
        for j in range(max(0, int(y0 / scale) - 1), min(size, int(y1 / scale) + 2)):
            for i in range(max(0, int(x0 / scale) - 1), min(size, int(x1 / scale) + 2)):
                d = distance(shape, (i + 0.5) * scale, (j + 0.5) * scale) / scale
                a = min(1.0, max(0.0, 0.5 - d)) * colour[3]  # the edge smoothed over one pixel
                if a <= 0:
                    continue
                p = pixels[j * size + i]
                out_a = a + p[3] * (1 - a)
                for c in range(3):
                    p[c] = (colour[c] * a + p[c] * p[3] * (1 - a)) / out_a
                p[3] = out_a
    return pixels


def write_png(path, size, pixels):
    rows = b"".join(
        b"\0" + bytes(round(min(1.0, max(0.0, v)) * 255) for p in pixels[j * size:(j + 1) * size] for v in p)
        for j in range(size))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def svg_colour(c):
    return "#%02x%02x%02x" % tuple(round(v * 255) for v in c[:3]), c[3]


def write_svg(path, icon):
    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (CANVAS, CANVAS, CANVAS, CANVAS)]
    for shape in icon:
        fill, alpha = svg_colour(shape[-1])
        opacity = '' if alpha >= 1 else ' fill-opacity="%.2f"' % alpha
        if shape[0] == "rect":
            _, x0, y0, x1, y1, rad, _ = shape
            lines.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s/>'
                         % (x0, y0, x1 - x0, y1 - y0, rad, fill, opacity))
        elif shape[0] == "disc":
            _, x, y, r, _ = shape
            lines.append('  <circle cx="%.2f" cy="%.2f" r="%g" fill="%s"%s/>' % (x, y, r, fill, opacity))
        else:
            _, x, y, r_in, r_out, _ = shape
            lines.append('  <circle cx="%.2f" cy="%.2f" r="%g" fill="none" stroke="%s" stroke-width="%g"/>'
                         % (x, y, (r_in + r_out) / 2, fill, r_out - r_in))
    lines.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    with open(os.path.join(ROOT, "data", "city.json")) as f:
        city = json.load(f)
    teams = city["teamColors"]
    icon = shapes(tuple(city["ground"]["color"]), tuple(teams[0]), tuple(teams[1]))
    os.makedirs(OUT, exist_ok=True)
    write_svg(os.path.join(OUT, "throng.svg"), icon)
    for size in PNG_SIZES:
        write_png(os.path.join(OUT, "throng-%d.png" % size), size, raster(size, icon))


if __name__ == "__main__":
    main()
