#!/usr/bin/env python3
"""Writes the tray icons of the server: a round lamp in the colour of the link
state, at 16 x 16 and 32 x 32 pixels, 32 bits a pixel with an AND mask.
Run it again after changing a colour; the .ico files are kept in the repository."""
import struct

ICONS = {
    "link_up.ico": (0x2E, 0xA0, 0x3C),        # 130: link up
    "disabled.ico": (0x90, 0x90, 0x90),       # 143: no link
    "coming_up.ico": (0xE8, 0xA8, 0x20),      # 149: link coming up
}


def image(size, rgb):
    r, g, b = rgb
    centre = (size - 1) / 2.0
    radius = size / 2.0 - 0.5
    rows = []
    mask_rows = []
    for y in range(size - 1, -1, -1):  # bottom-up, as bitmaps are stored
        row = bytearray()
        bits = 0
        mask = bytearray()
        for x in range(size):
            d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            inside = d <= radius
            if inside:
                shade = 1.0 - 0.35 * (d / radius)  # a lighter centre
                light = d < radius * 0.35 and x < centre and y < centre
                k = 1.25 if light else shade
                row += bytes([min(255, int(b * k)), min(255, int(g * k)), min(255, int(r * k)), 255])
            else:
                row += bytes([0, 0, 0, 0])
            bits = (bits << 1) | (0 if inside else 1)
            if x % 8 == 7:
                mask.append(bits)
                bits = 0
        while len(mask) % 4:
            mask.append(0)
        rows.append(bytes(row))
        mask_rows.append(bytes(mask))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + b"".join(mask_rows)


def icon(rgb):
    images = [image(16, rgb), image(32, rgb)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((16, 32), images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


if __name__ == "__main__":
    for name, rgb in ICONS.items():
        with open(name, "wb") as f:
            f.write(icon(rgb))
