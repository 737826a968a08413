#!/usr/bin/env python3
"""Writes the report pictures: the 3D plan legend symbols, the inspection direction arrow and
the two water flow signs. Plain shapes, drawn pixel by pixel, so no drawing library is needed."""
import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def write_png(name, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(rows), 9))
    png += chunk(b'IEND', b'')
    (HERE / name).write_bytes(png)


CLEAR = (255, 255, 255, 0)


def manhole(x, y):
    d = math.hypot(x - 31.5, y - 31.5)
    if d <= 28:
        return (19, 19, 19, 255) if d >= 24 else (200, 200, 200, 255)
    return CLEAR


def pipe(x, y):
    return (0, 242, 0, 255) if 26 <= y <= 37 else CLEAR


def crawler(x, y):
    body = 10 <= x <= 53 and 18 <= y <= 41
    wheel = any(math.hypot(x - cx, y - 46) <= 7 for cx in (18, 45))
    if wheel:
        return (40, 40, 40, 255)
    return (240, 160, 0, 255) if body else CLEAR


def arrow_down(x, y):
    shaft = 26 <= x <= 37 and y <= 40
    head = y > 40 and abs(x - 31.5) <= (63 - y) * 1.2
    return (0, 0, 0, 255) if shaft or head else CLEAR


def wave(up):
    def pixel(x, y):
        yy = y if up else 127 - y
        # a wavy shaft with an arrow head at the top
        centre = 31.5 + 8 * math.sin(yy / 9.0)
        shaft = yy >= 30 and abs(x - centre) <= 4
        head = yy < 30 and abs(x - 31.5) <= yy * 0.9
        return (20, 90, 230, 255) if shaft or head else CLEAR
    return pixel


write_png('LegendManhole.png', 64, 64, manhole)
write_png('LegendPipe.png', 64, 64, pipe)
write_png('LegendCrawler.png', 64, 64, crawler)
write_png('insDirDown.png', 64, 64, arrow_down)
write_png('d_up.png', 64, 128, wave(True))
write_png('d_down.png', 64, 128, wave(False))
