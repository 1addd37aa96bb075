#!/usr/bin/env python3
"""Draws the program's icon (wifi_config/ui/rkv3ma-wifi-config.ico): a blue tile with the
three arcs and the dot of a Wi-Fi sign, at 16, 24, 32, 48 and 256 pixels, each as a PNG image
inside the ICO file (what Windows Vista and later read). Standard library only."""
import math
import struct
import zlib
from pathlib import Path

SIZES = (16, 24, 32, 48, 256)
TILE = (0x1E, 0x5A, 0xA8)
SIGN = (0xFF, 0xFF, 0xFF)


def coverage(size, x, y):
    """0..1: how much of the white sign covers pixel (x, y), sampled 4x4."""
    hits = 0
    for sy in range(4):
        for sx in range(4):
            px = (x + (sx + 0.5) / 4) / size
            py = (y + (sy + 0.5) / 4) / size
            dx, dy = px - 0.5, 0.78 - py
            r = math.hypot(dx, dy)
            angle = math.degrees(math.atan2(dy, dx))
            in_fan = 45 <= angle <= 135
            on_arc = any(abs(r - radius) <= 0.045 for radius in (0.2, 0.36, 0.52))
            if (in_fan and on_arc) or r <= 0.07:
                hits += 1
    return hits / 16


def tile_alpha(size, x, y):
    """The tile's rounded corners."""
    radius = size * 0.18
    cx = min(max(x + 0.5, radius), size - radius)
    cy = min(max(y + 0.5, radius), size - radius)
    return 1.0 if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius else 0.0


def png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            c = coverage(size, x, y)
            rgb = [round(t * (1 - c) + s * c) for t, s in zip(TILE, SIGN)]
            rows += bytes(rgb + [round(255 * tile_alpha(size, x, y))])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def main():
    images = [png(size) for size in SIZES]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        edge = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", edge, edge, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    target = Path(__file__).resolve().parent.parent / "wifi_config" / "ui" / "rkv3ma-wifi-config.ico"
    target.write_bytes(bytes(out))
    print(f"{target}: {len(out)} bytes")


if __name__ == "__main__":
    main()
