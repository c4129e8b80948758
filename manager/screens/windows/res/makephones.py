#!/usr/bin/env python3
"""Draws the key-programming screen's pictures and writes the resource script that
names them.

    makephones.py LAYOUT_SOURCE OUT_DIR

LAYOUT_SOURCE is PhoneKeyLayout.cpp: its picture and key-image ids, picture sizes and
key columns place the keys on each photograph, so that a key drawn here lies exactly
under the key the view blends and hit-tests there. Each key kind gets its three
images: the lit key, the grey alpha map (the lit key's weight per pixel) and the hit
mask (white where a click selects the key, black at its rounded corners). Everything
is drawn here: the program carries no image made elsewhere. (The hand cursor shown
over a key is the shell's, with its other cursors: cursor images of separate resource
scripts would share numbers.)"""
import os
import re
import struct
import sys

# Key image sizes per lit-image id (all three images of a kind share it).
KEY_SIZES = {384: (27, 17), 538: (33, 23), 228: (33, 23), 209: (39, 25)}
# The display area the view writes the caption into (picture pixels).
DISPLAY = (233, 78, 420, 150)
# The expansion module's photograph: a key column beside a paper label strip.
MODULE_PICTURE = 207


def parse_layouts(path):
    """[(picture, width, height, (lit, alpha, hit), [(x, y, labelX, labelY, labelW, labelH)])]."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    body = source[source.index("PhoneKeyLayout GetLayout("):]
    body = body[:body.index("\n}\n")]
    layouts = []
    for branch in re.split(r"\n    \}", body):
        images = re.search(r"SetImages\(layout, (\d+), (\d+), (\d+), (\d+), (\d+), (\d+)\)", branch)
        if not images:
            continue
        picture, width, height, lit, alpha, hit = (int(v) for v in images.groups())
        keys = []
        for m in re.finditer(r"AddColumn\(layout, (\d+), ([\d.]+), ([\d.]+), ([\d.]+), ([\d.]+), ([\d.]+), ([\d.]+), "
                             r"([\d.]+), ([\d.]+)\)", branch):
            count = int(m.group(1))
            x, y, step, lx, ly, lstep, lw, lh = (float(v) for v in m.groups()[1:])
            for _ in range(count):
                keys.append((x, y, lx, ly, lw, lh))
                y += step
                ly += lstep
        uneven = re.search(r"AddUnevenColumn\(layout, ([\d.]+), ([\d.]+), keySteps, ([\d.]+), ([\d.]+), labelSteps, "
                           r"([\d.]+), ([\d.]+)\)", branch)
        if uneven:
            x, y, lx, ly, lw, lh = (float(v) for v in uneven.groups())
            key_steps, label_steps = [], []
            for m in re.finditer(r"for \(int i = 0; i < (\d+); \+\+i\) keySteps\.push_back\(([\d.]+)\), "
                                 r"labelSteps\.push_back\(([\d.]+)\);", branch):
                key_steps += [float(m.group(2))] * int(m.group(1))
                label_steps += [float(m.group(3))] * int(m.group(1))
            for i in range(len(key_steps) + 1):
                keys.append((x, y, lx, ly, lw, lh))
                if i < len(key_steps):
                    y += key_steps[i]
                    ly += label_steps[i]
        layouts.append((picture, width, height, (lit, alpha, hit), keys))
    if len(layouts) != 4:
        sys.exit("makephones.py: expected four layouts in %s, found %d" % (path, len(layouts)))
    return layouts


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour, radius=0):
        for y in range(max(0, int(y0)), min(self.height, int(y1))):
            row = self.pixels[y]
            for x in range(max(0, int(x0)), min(self.width, int(x1))):
                if radius and not inside_rounded(x - x0, y - y0, x1 - x0, y1 - y0, radius):
                    continue
                row[x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0 + 1, colour)
        self.rect(x0, y1 - 1, x1, y1, colour)
        self.rect(x0, y0, x0 + 1, y1, colour)
        self.rect(x1 - 1, y0, x1, y1, colour)

    def vertical_gradient(self, x0, y0, x1, y1, top, bottom, radius=0):
        span = max(1, int(y1) - int(y0))
        for y in range(max(0, int(y0)), min(self.height, int(y1))):
            t = (y - int(y0)) / span
            colour = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
            for x in range(max(0, int(x0)), min(self.width, int(x1))):
                if radius and not inside_rounded(x - x0, y - y0, x1 - x0, y1 - y0, radius):
                    continue
                self.pixels[y][x] = colour

    def write_bmp(self, path):
        """An 8-bit BMP: the pictures hold few colours (gradients of a handful of
        hues), so a palette keeps the program small; colours are merged by rounding
        until 256 remain."""
        step = 1
        while True:
            quantise = lambda c: tuple(min(255, (v + step // 2) // step * step) for v in c)
            palette = sorted({quantise(c) for row in self.pixels for c in row})
            if len(palette) <= 256:
                break
            step *= 2
        index = {c: i for i, c in enumerate(palette)}
        stride = (self.width + 3) & ~3
        data = bytearray()
        for row in reversed(self.pixels):
            line = bytes(index[quantise(c)] for c in row)
            data += line + b"\0" * (stride - len(line))
        colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
        colours += b"\0" * (4 * (256 - len(palette)))
        header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 8, 0, len(data), 2835, 2835, 256, 0)
        offset = 14 + len(header) + len(colours)
        with open(path, "wb") as f:
            f.write(b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset))
            f.write(header + colours + data)


def inside_rounded(x, y, width, height, radius):
    """Whether (x, y) lies in a width x height rectangle with corners of that radius."""
    cx = min(max(x + 0.5, radius), width - radius)
    cy = min(max(y + 0.5, radius), height - radius)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius


def key_radius(width, height):
    return min(width, height) / 3.0


def draw_key_cap(canvas, x, y, width, height):
    """An unlit key as the photograph shows it: a grey cap with a shadow below."""
    r = key_radius(width, height)
    canvas.rect(x + 1, y + 2, x + width + 1, y + height + 2, (58, 60, 66), r)
    canvas.vertical_gradient(x, y, x + width, y + height, (214, 216, 220), (160, 163, 170), r)
    canvas.vertical_gradient(x + 3, y + 3, x + width - 3, y + 6, (236, 238, 240), (214, 216, 220))
    canvas.rect(x + width - 8, y + height / 2 - 2, x + width - 4, y + height / 2 + 2, (120, 124, 130))


def draw_telephone(width, height, layout_keys, key_size, display):
    c = Canvas(width, height, (255, 255, 255))
    # body and handset
    c.vertical_gradient(12, 30, width - 12, height - 12, (86, 90, 98), (44, 46, 52), 36)
    c.vertical_gradient(24, 46, 24 + width // 5, height - 60, (70, 74, 82), (34, 36, 40), 28)
    c.rect(32, 70, 24 + width // 5 - 8, 90, (30, 31, 35), 6)
    c.rect(32, height - 110, 24 + width // 5 - 8, height - 90, (30, 31, 35), 6)
    # display
    x0, y0, x1, y1 = display
    c.rect(x0 - 6, y0 - 6, x1 + 6, y1 + 6, (28, 29, 33), 8)
    c.vertical_gradient(x0, y0, x1, y1, (196, 214, 170), (164, 186, 140), 4)
    # label strips and programmable keys
    for (x, y, lx, ly, lw, lh) in layout_keys:
        c.rect(lx, ly, lx + lw, ly + lh, (236, 236, 228))
        c.frame(lx, ly, lx + lw, ly + lh, (150, 150, 140))
    kw, kh = key_size
    for (x, y, *_rest) in layout_keys:
        draw_key_cap(c, x, y, kw, kh)
    # dial pad below the keys
    bottom = max(y for (_x, y, *_r) in layout_keys) + kh + 30
    pad_left = x0 if width > 400 else 120
    for row in range(4):
        for col in range(3):
            px, py = pad_left + col * 46, bottom + row * 34
            if py + 26 < height - 24:
                draw_key_cap(c, px, py, 38, 24)
    return c


def draw_module(width, height, layout_keys, key_size):
    c = Canvas(width, height, (255, 255, 255))
    c.vertical_gradient(10, 20, width - 10, height - 10, (86, 90, 98), (44, 46, 52), 30)
    first, last = layout_keys[0], layout_keys[-1]
    c.rect(first[2] - 6, first[3] - 8, first[2] + first[4] + 6, last[3] + last[5] + 8, (236, 236, 228), 4)
    for (x, y, lx, ly, lw, lh) in layout_keys:
        c.rect(lx, ly + lh - 1, lx + lw, ly + lh, (180, 180, 170))
    kw, kh = key_size
    for (x, y, *_rest) in layout_keys:
        draw_key_cap(c, x, y, kw, kh)
    return c


def draw_key_images(width, height):
    """The lit key, its alpha map and its hit mask."""
    r = key_radius(width, height)
    lit = Canvas(width, height, (0, 0, 0))
    lit.vertical_gradient(0, 0, width, height, (255, 214, 120), (236, 150, 40), r)
    lit.rect(width - 8, height / 2 - 2, width - 4, height / 2 + 2, (255, 255, 210))
    alpha = Canvas(width, height, (0, 0, 0))
    mask = Canvas(width, height, (0, 0, 0))
    for y in range(height):
        for x in range(width):
            if inside_rounded(x, y, width, height, r):
                mask.pixels[y][x] = (255, 255, 255)
                edge = not inside_rounded(x, y, width, height, r + 1.5) or x in (0, width - 1) or y in (0, height - 1)
                weight = 150 if edge else 215
                alpha.pixels[y][x] = (weight, weight, weight)
    return lit, alpha, mask


def main():
    layout_source, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    lines = ["// Made by makephones.py: the key-programming screen's pictures and key images."]
    kinds_done = set()
    for picture, width, height, kind, keys in parse_layouts(layout_source):
        lit_id = kind[0]
        key_size = KEY_SIZES[lit_id]
        if picture == MODULE_PICTURE:
            canvas = draw_module(width, height, keys, key_size)
        elif width < 400:  # the small telephone: its display sits above the key column
            canvas = draw_telephone(width, height, keys, key_size, (195, 64, min(width - 10, 335), 98))
        else:
            canvas = draw_telephone(width, height, keys, key_size, DISPLAY)
        name = "phone%d.bmp" % picture
        canvas.write_bmp(os.path.join(out_dir, name))
        lines.append('%d BITMAP "%s"' % (picture, name))
        if lit_id in kinds_done:
            continue
        kinds_done.add(lit_id)
        for image, key in zip(draw_key_images(*key_size), kind):
            name = "key%d.bmp" % key
            image.write_bmp(os.path.join(out_dir, name))
            lines.append('%d BITMAP "%s"' % (key, name))
    with open(os.path.join(out_dir, "phones.rc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
