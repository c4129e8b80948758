#!/usr/bin/env python3
"""Draws the manager's icons, cursors and tool-bar images and writes the resource
script that names them.

    makeart.py VIEW_TABLE OUT_DIR [TABLE...]

VIEW_TABLE is the view registry's table (ViewTable.cpp): every icon its screens name
gets a picture of its own, so that the navigation tree and the outlook bar show one
for each screen. The pictures are plain shapes in a colour of their own, drawn here
so that the program carries no image made elsewhere."""
import os
import re
import struct
import sys

# Icons the shell itself shows: the program, "no screen", the numbering-plan check
# window, the help window, and the outlook bar's two extras.
SHELL_ICONS = [118, 146, 213, 3003, 369, 370]
# The screens' own icon buttons: password (262), reset (1861), and the first-time
# wizard's Next, Back and End, drawn as arrows and a stop square.
SCREEN_BUTTON_ICONS = [262, 1861, 1858, 1859, 1860]
ICON_SHAPES = {1858: 4, 1859: 5, 1860: 1}
# The hunting group form's buttons: add the chosen extensions (an arrow towards the
# selected list), remove them (an arrow back) and remove all (a square).
ICON_SHAPES.update({1855: 4, 1856: 5, 1857: 1})
# The time tables' interval form: add (1830) and delete (1831) an interval, create
# (1832) and delete (1833) an LCR tab. A sign, or a tab with a small sign on it.
GREEN, RED, TAB_BLUE = (40, 170, 60), (210, 40, 40), (90, 130, 210)
INTERVAL_ICONS = {1830: [("plus", GREEN)], 1831: [("minus", RED)],
                  1832: [("tab", TAB_BLUE), ("small plus", GREEN)],
                  1833: [("tab", TAB_BLUE), ("small cross", RED)]}
# The time tables' delete pick: an arrow with a red cross below its tip.
DELETE_PICK_CURSOR = 545
# The busy cursor's frames.
BUSY_CURSORS = [230, 232, 233, 234, 235, 236, 238]
# The hand over a telephone key of the key-programming screen.
HAND_CURSOR = 391
# Tool bar 118 and the menu-image bar 375, button by button (0 a separator).
TOOLBAR_MAIN = [32773, 32775, 0, 32774, 0, 57634, 57637, 0, 57643, 57644, 0, 32902, 0, 32904, 0, 32799, 0,
                57667, 59394, 40010]
TOOLBAR_MENU_IMAGES = [32773, 59394, 32905, 32790]


def colour_of(key):
    """A saturated colour that differs from one key to the next."""
    hue = (key * 47) % 360
    c, x = 200, int(200 * (1 - abs((hue / 60.0) % 2 - 1)))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(hue // 60) % 6]
    return (r + 30, g + 30, b + 30)


def shape_pixel(kind, size, x, y):
    """Whether (x, y) lies inside shape `kind` drawn on a size x size square."""
    m = size / 16.0
    cx = cy = (size - 1) / 2.0
    dx, dy = x - cx, y - cy
    if kind == 0:  # disc
        return dx * dx + dy * dy <= (7 * m) ** 2
    if kind == 1:  # rounded square
        return abs(dx) <= 6.5 * m and abs(dy) <= 6.5 * m and not (abs(dx) > 5 * m and abs(dy) > 5 * m)
    if kind == 2:  # diamond
        return abs(dx) + abs(dy) <= 7.5 * m
    if kind in (4, 5):  # arrow to the right (4) or to the left (5): shaft and head
        ax = dx if kind == 4 else -dx
        shaft = -6.5 * m <= ax <= 0.5 * m and abs(dy) <= 2 * m
        head = 0 <= ax <= 6.5 * m and abs(dy) <= 6.5 * m - ax
        return shaft or head
    return dy >= -6.5 * m and abs(dx) <= (dy + 6.5 * m) * 0.55 + 0.5 * m  # triangle


def icon_pixels(key, size):
    """BGRA rows, top first, and the mask (True = transparent)."""
    colour = colour_of(key)
    kind = ICON_SHAPES.get(key, key % 4)
    rows, mask = [], []
    for y in range(size):
        row, mrow = [], []
        for x in range(size):
            inside = shape_pixel(kind, size, x, y)
            edge = inside and not all(shape_pixel(kind, size, x + a, y + b) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if not inside:
                row.append((0, 0, 0, 0))
            elif edge:
                row.append((colour[2] // 3, colour[1] // 3, colour[0] // 3, 255))
            else:
                # a lighter band marks the key's lowest bits, so neighbours differ
                band = ((y * 4 // size) == (key // 4) % 4)
                c = tuple(min(255, v + 60) for v in colour) if band else colour
                row.append((c[2], c[1], c[0], 255))
            mrow.append(not inside)
        rows.append(row)
        mask.append(mrow)
    return rows, mask


def glyph_pixel(glyph, size, x, y):
    """Whether (x, y) lies inside a glyph of the interval form's buttons."""
    m = size / 16.0
    u, v = x / m, y / m  # in sixteenths of the icon
    if glyph == "plus":
        return (6 <= u < 10 and 1 <= v < 15) or (1 <= u < 15 and 6 <= v < 10)
    if glyph == "minus":
        return 1 <= u < 15 and 6 <= v < 10
    if glyph == "tab":  # a card with an ear on its upper left
        return (0 <= u < 14 and 4 <= v < 13) or (0 <= u < 7 and 1 <= v < 4)
    if glyph == "small plus":
        return (10 <= u < 13 and 7 <= v < 16) or (7 <= u < 16 and 10 <= v < 13)
    if glyph == "small cross":
        du, dv = u - 11.5, v - 11.5
        return abs(du) <= 4.5 and abs(dv) <= 4.5 and abs(abs(du) - abs(dv)) < 1.1
    return False


def layered_pixels(layers, size):
    """BGRA rows and mask of glyphs drawn one over the other, each with a dark edge."""
    rows = [[(0, 0, 0, 0)] * size for _ in range(size)]
    mask = [[True] * size for _ in range(size)]
    for glyph, colour in layers:
        inside = lambda x, y: glyph_pixel(glyph, size, x, y)
        for y in range(size):
            for x in range(size):
                if not inside(x, y):
                    continue
                edge = not all(inside(x + a, y + b) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                c = tuple(v // 3 for v in colour) if edge else colour
                rows[y][x] = (c[2], c[1], c[0], 255)
                mask[y][x] = False
    return rows, mask


def dib(rows, mask, size):
    """A 32-bit DIB with its AND mask, as stored in icon and cursor files."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes(p for px in row for p in px) for row in reversed(rows))
    stride = ((size + 31) // 32) * 4
    and_bits = b""
    for mrow in reversed(mask):
        bits = 0
        line = bytearray(stride)
        for x, transparent in enumerate(mrow):
            if transparent:
                line[x // 8] |= 0x80 >> (x % 8)
        and_bits += bytes(line)
    return header + xor + and_bits


def write_icon(path, key, sizes=(16, 32), cursor_hotspot=None):
    images = []
    for size in sizes:
        rows, mask = layered_pixels(INTERVAL_ICONS[key], size) if key in INTERVAL_ICONS else icon_pixels(key, size)
        images.append((size, dib(rows, mask, size)))
    kind = 2 if cursor_hotspot else 1
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        a, b = cursor_hotspot if cursor_hotspot else (1, 32)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, a, b, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


def busy_cursor_rows(frame, size=32):
    """An hourglass-like ring whose lit segment turns with the frame."""
    import math
    rows, mask = [], []
    for y in range(size):
        row, mrow = [], []
        for x in range(size):
            dx, dy = x - 15.5, y - 15.5
            r = math.hypot(dx, dy)
            inside = 7 <= r <= 12
            if inside:
                angle = (math.degrees(math.atan2(dy, dx)) + 360) % 360
                lit = int(angle // 45) == frame % 8
                row.append((40, 40, 220, 255) if lit else (200, 200, 200, 255))
            else:
                row.append((0, 0, 0, 0))
            mrow.append(not inside)
        rows.append(row)
        mask.append(mrow)
    return rows, mask


def write_cursor(path, frame):
    rows, mask = busy_cursor_rows(frame)
    data = dib(rows, mask, 32)
    out = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 16, 16, len(data), 22) + data
    with open(path, "wb") as f:
        f.write(out)


def write_hand_cursor(path):
    """A pointing hand, 32 x 32, hot spot at the finger tip."""
    size = 32
    finger = lambda x, y: 10 <= x <= 14 and 2 <= y <= 16
    palm = lambda x, y: 6 <= x <= 24 and 13 <= y <= 27 and not (x > 22 and y < 16) and not (x < 8 and y < 18)
    knuckles = lambda x, y: 14 <= x <= 24 and 11 <= y <= 14 and (x % 4) != 2
    inside = lambda x, y: finger(x, y) or palm(x, y) or knuckles(x, y)
    rows, and_rows = [], []
    for y in range(size):
        row, and_row = [], []
        for x in range(size):
            if inside(x, y):
                edge = not all(inside(x + a, y + b) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                row.append((0, 0, 0, 255) if edge else (255, 255, 255, 255))
                and_row.append(False)
            else:
                row.append((0, 0, 0, 0))
                and_row.append(True)
        rows.append(row)
        and_rows.append(and_row)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes(p for px in row for p in px) for row in reversed(rows))
    and_bits = b""
    for and_row in reversed(and_rows):
        bits = 0
        for x, transparent in enumerate(and_row):
            if transparent:
                bits |= 1 << (31 - x)
        and_bits += struct.pack(">I", bits)
    data = header + xor + and_bits
    out = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 12, 2, len(data), 22) + data
    with open(path, "wb") as f:
        f.write(out)


def write_delete_pick_cursor(path):
    """An arrow, 32 x 32, hot spot at its tip, with a red cross below and right of it."""
    size = 32
    outline = [(0, 0), (0, 18), (5, 14), (8, 21), (11, 20), (8, 13), (13, 13)]

    def arrow(x, y):  # the pointer's outline, by the even-odd rule at the pixel's centre
        px, py, inside = x + 0.5, y + 0.5, False
        for (x1, y1), (x2, y2) in zip(outline, outline[1:] + outline[:1]):
            if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                inside = not inside
        return inside

    cross = lambda x, y: 13 <= x <= 25 and 16 <= y <= 28 and abs(abs(x - 19) - abs(y - 22)) < 2.2
    rows = [[(0, 0, 0, 0)] * size for _ in range(size)]
    mask = [[True] * size for _ in range(size)]
    for inside, fill, edge_colour in ((arrow, (255, 255, 255), (0, 0, 0)), (cross, (220, 30, 30), (90, 0, 0))):
        for y in range(size):
            for x in range(size):
                if inside(x, y):
                    edge = not all(inside(x + a, y + b) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                    c = edge_colour if edge else fill
                    rows[y][x] = (c[2], c[1], c[0], 255)
                    mask[y][x] = False
    data = dib(rows, mask, size)
    out = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 0, 0, len(data), 22) + data
    with open(path, "wb") as f:
        f.write(out)


def write_toolbar_bitmap(path, commands):
    """One 16 x 15 image per button (separators have none), 24 bits, on light grey."""
    buttons = [c for c in commands if c]
    width, height = 16 * len(buttons), 15
    pixels = [[(192, 192, 192)] * width for _ in range(height)]
    for i, command in enumerate(buttons):
        rows, mask = icon_pixels(command, 16)
        for y in range(15):
            for x in range(16):
                if not mask[y][x]:
                    b, g, r, _ = rows[y][x]
                    pixels[y][16 * i + x] = (b, g, r)
    stride = (width * 3 + 3) & ~3
    data = b""
    for row in reversed(pixels):
        line = bytes(v for px in row for v in px)
        data += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)) + header + data)


def view_icons(table_path):
    """The icon ids the view table names (the last two numbers of each record)."""
    ids = set()
    with open(table_path, encoding="utf-8") as f:
        for line in f:
            m = re.search(r"\{EView\w+,.*?,\s*(-?\d+),\s*(-?\d+)\}", line)
            if m:
                ids.update(int(v) for v in m.groups() if int(v) > 0)
    return ids


def table_icons(table_path):
    """The icon ids of the image table's entries (list, type, state, icon, value) and of
    the control tables' icon buttons (after the dependents: notice text, function-47
    version, lowest family, then the icon)."""
    ids = set()
    with open(table_path, encoding="utf-8") as f:
        source = f.read()
    for m in re.finditer(r"\{ImageList\w+,\s*\d+,\s*\d+,\s*(\d+),", source):
        ids.add(int(m.group(1)))
    for m in re.finditer(r"kStyleIcon,[^}]*?\{\},\s*-?\d+,\s*-?\d+,\s*-?\d+,\s*(\d+)", source):
        ids.add(int(m.group(1)))
    return ids


def toolbar_resource(name_id, commands):
    """The tool-bar resource (type 241): version 1, image width and height, the button
    count, then one command per button, 0 for a separator."""
    words = [1, 16, 15, len(commands)] + commands
    return "%d 241\nBEGIN\n    %s\nEND\n" % (name_id, ", ".join(str(w) for w in words))


def main():
    table, out_dir, more_tables = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    icons = set(view_icons(table) | set(SHELL_ICONS) | set(SCREEN_BUTTON_ICONS) | set(INTERVAL_ICONS))
    for path in more_tables:
        icons |= table_icons(path)
    icons = sorted(icons)
    lines = ["// Made by makeart.py: the icons, cursors and tool-bar images of the manager."]
    for key in icons:
        name = "icon%d.ico" % key
        write_icon(os.path.join(out_dir, name), key)
        lines.append('%d ICON "%s"' % (key, name))
    for frame, key in enumerate(BUSY_CURSORS):
        name = "cursor%d.cur" % key
        write_cursor(os.path.join(out_dir, name), frame)
        lines.append('%d CURSOR "%s"' % (key, name))
    write_hand_cursor(os.path.join(out_dir, "cursor%d.cur" % HAND_CURSOR))
    lines.append('%d CURSOR "cursor%d.cur"' % (HAND_CURSOR, HAND_CURSOR))
    write_delete_pick_cursor(os.path.join(out_dir, "cursor%d.cur" % DELETE_PICK_CURSOR))
    lines.append('%d CURSOR "cursor%d.cur"' % (DELETE_PICK_CURSOR, DELETE_PICK_CURSOR))
    for key, commands in ((118, TOOLBAR_MAIN), (375, TOOLBAR_MENU_IMAGES)):
        name = "toolbar%d.bmp" % key
        write_toolbar_bitmap(os.path.join(out_dir, name), commands)
        lines.append('%d BITMAP "%s"' % (key, name))
        lines.append(toolbar_resource(key, commands))
    with open(os.path.join(out_dir, "art.rc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
