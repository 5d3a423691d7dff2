#!/usr/bin/env python3
"""Draws the program's own images: the compiled-in images and the pictures of
each skin folder (title-bar buttons, icons, loading animations).

Every picture is drawn here from simple shapes, so the images are ours and can
be made again after a change of colour or size. Only the Python standard
library is used: a small anti-aliased rasteriser (shapes as signed distance
functions, 4 x 4 samples per pixel), a PNG writer and a GIF writer for the
animations.

    python3 app/resources/tools/draw_images.py     (from the source root)
"""

import math
import os
import struct
import zlib

SAMPLES = 4  # samples per pixel side for anti-aliasing

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)


# ----------------------------------------------------------------- drawing --

class Canvas:
    """An RGBA picture with premultiplied float channels, drawn shape by shape."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def fill(self, distance, colour, box=None):
        """Covers every pixel where distance(x, y) <= 0 with colour (r, g, b, a 0-255)."""
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        x0, y0 = max(0, int(math.floor(x0)) - 1), max(0, int(math.floor(y0)) - 1)
        x1, y1 = min(self.width, int(math.ceil(x1)) + 1), min(self.height, int(math.ceil(y1)) + 1)
        r, g, b, a = (c / 255.0 for c in colour)
        step = 1.0 / SAMPLES
        for y in range(y0, y1):
            for x in range(x0, x1):
                inside = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if distance(x + (sx + 0.5) * step, y + (sy + 0.5) * step) <= 0:
                            inside += 1
                if inside == 0:
                    continue
                alpha = a * inside / (SAMPLES * SAMPLES)
                p = self.pixels[y * self.width + x]
                keep = 1.0 - alpha
                p[0] = r * alpha + p[0] * keep
                p[1] = g * alpha + p[1] * keep
                p[2] = b * alpha + p[2] * keep
                p[3] = alpha + p[3] * keep

    def circle(self, cx, cy, radius, colour):
        self.fill(lambda x, y: math.hypot(x - cx, y - cy) - radius, colour,
                  (cx - radius, cy - radius, cx + radius, cy + radius))

    def ring(self, cx, cy, radius, width, colour):
        outer = radius + width / 2
        self.fill(lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) - width / 2, colour,
                  (cx - outer, cy - outer, cx + outer, cy + outer))

    def line(self, ax, ay, bx, by, width, colour):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy or 1.0
        half = width / 2

        def distance(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            return math.hypot(x - ax - t * dx, y - ay - t * dy) - half

        self.fill(distance, colour,
                  (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half))

    def rounded_rect(self, x, y, w, h, radius, colour):
        cx, cy, hw, hh = x + w / 2, y + h / 2, w / 2, h / 2

        def distance(px, py):
            qx = abs(px - cx) - hw + radius
            qy = abs(py - cy) - hh + radius
            return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius

        self.fill(distance, colour, (x, y, x + w, y + h))

    def rgba_rows(self):
        """Rows of straight (not premultiplied) 8-bit RGBA."""
        rows = []
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                if a <= 0:
                    row += b"\0\0\0\0"
                    continue
                row += bytes((round(min(1, r / a) * 255), round(min(1, g / a) * 255),
                              round(min(1, b / a) * 255), round(a * 255)))
            rows.append(bytes(row))
        return rows


# ----------------------------------------------------------------- writers --

def write_png(path, canvas):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in canvas.rgba_rows())
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))
    save(path, data)


def lzw_compress(indices, min_code_size=8):
    """GIF LZW. The table is cleared before the code width would grow, so every
    code is min_code_size + 1 bits wide and no decoder can disagree on widths."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    width = min_code_size + 1
    last_code = (1 << width) - 3  # keeps the decoder's table (one entry behind) below 2^width
    out, acc, bits = bytearray(), 0, 0

    def put(code):
        nonlocal acc, bits
        acc |= code << bits
        bits += width
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8

    table, next_code = {}, end + 1
    put(clear)
    prefix = None
    for k in indices:
        if prefix is None:
            prefix = k
            continue
        key = (prefix, k)
        if key in table:
            prefix = table[key]
            continue
        put(prefix)
        if next_code <= last_code:
            table[key] = next_code
            next_code += 1
        else:
            put(clear)
            table, next_code = {}, end + 1
        prefix = k
    if prefix is not None:
        put(prefix)
    put(end)
    if bits:
        out.append(acc & 0xFF)
    return bytes(out)


def write_gif(path, frames, background, delay_cs):
    """An endlessly looping animation. Pixels that no shape covers are
    transparent; covered pixels are blended over background, the colour the
    animation is meant to be seen on, since GIF has no partial transparency."""
    palette = {}
    indexed = []
    for canvas in frames:
        indices = []
        for r, g, b, a in canvas.pixels:
            if a <= 0.02:
                indices.append(0)
                continue
            colour = tuple(round(min(255, c * 255 + bg * (1 - a))) for c, bg in zip((r, g, b), background))
            colour = tuple(c & 0xFC for c in colour)  # at most 64 levels per channel keeps the table small
            if colour not in palette:
                palette[colour] = len(palette) + 1
            indices.append(palette[colour])
        indexed.append(indices)
    if len(palette) > 255:
        raise SystemExit(f"{path}: {len(palette)} colours, more than a GIF holds")

    table = [(0, 0, 0)] * 256
    for colour, index in palette.items():
        table[index] = colour
    width, height = frames[0].width, frames[0].height
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", width, height, 0xF7, 0, 0)  # global table of 256 colours
    for colour in table:
        data += bytes(colour)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for indices in indexed:
        data += b"\x21\xF9\x04" + struct.pack("<BHBB", (2 << 2) | 1, delay_cs, 0, 0)
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        data += b"\x08"
        compressed = lzw_compress(indices)
        for at in range(0, len(compressed), 255):
            piece = compressed[at:at + 255]
            data += bytes((len(piece),)) + piece
        data += b"\x00"
    data += b"\x3B"
    save(path, bytes(data))


def save(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print(os.path.relpath(path, RESOURCES), len(data), "bytes")


# ---------------------------------------------------------------- pictures --

def close_button(size, cross, disc=None):
    c = Canvas(size, size)
    if disc:
        c.circle(size / 2, size / 2, size / 2 - 1, disc)
    inset = size * 0.32
    c.line(inset, inset, size - inset, size - inset, size * 0.1, cross)
    c.line(size - inset, inset, inset, size - inset, size * 0.1, cross)
    return c


def minimise_button(size, colour, disc=None):
    c = Canvas(size, size)
    if disc:
        c.circle(size / 2, size / 2, size / 2 - 1, disc)
    c.line(size * 0.3, size * 0.62, size * 0.7, size * 0.62, size * 0.1, colour)
    return c


def maximise_button(size, colour, disc=None, restore=False):
    c = Canvas(size, size)
    if disc:
        c.circle(size / 2, size / 2, size / 2 - 1, disc)
    w = size * 0.08
    if restore:
        c.fill(lambda x, y: frame_distance(x, y, size * 0.38, size * 0.28, size * 0.34, size * 0.34, w), colour)
        c.fill(lambda x, y: frame_distance(x, y, size * 0.28, size * 0.38, size * 0.34, size * 0.34, w), colour)
    else:
        c.fill(lambda x, y: frame_distance(x, y, size * 0.3, size * 0.3, size * 0.4, size * 0.4, w), colour)
    return c


def frame_distance(x, y, left, top, w, h, line):
    """Distance to the outline of a rectangle drawn with a line of the given width."""
    cx, cy = left + w / 2, top + h / 2
    qx, qy = abs(x - cx) - w / 2, abs(y - cy) - h / 2
    outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0)
    return abs(outside) - line / 2


def magnifier(size, colour):
    c = Canvas(size, size)
    r = size * 0.27
    cx = cy = size * 0.42
    c.ring(cx, cy, r, size * 0.09, colour)
    d = r / math.sqrt(2)
    c.line(cx + d + 1, cy + d + 1, size * 0.84, size * 0.84, size * 0.13, colour)
    return c


def clear_text(size, disc, cross):
    c = Canvas(size, size)
    c.circle(size / 2, size / 2, size / 2 - 0.5, disc)
    inset = size * 0.33
    c.line(inset, inset, size - inset, size - inset, size * 0.12, cross)
    c.line(size - inset, inset, inset, size - inset, size * 0.12, cross)
    return c


def logo(size, body, lens, glint):
    """The program's mark: a camera lens in a rounded square."""
    c = Canvas(size, size)
    c.rounded_rect(size * 0.04, size * 0.04, size * 0.92, size * 0.92, size * 0.2, body)
    mid = size / 2
    c.circle(mid, mid, size * 0.31, (255, 255, 255, 255))
    c.circle(mid, mid, size * 0.25, lens)
    c.circle(mid, mid, size * 0.12, (20, 24, 32, 255))
    c.circle(mid - size * 0.07, mid - size * 0.07, size * 0.045, glint)
    return c


def spinner_frames(size, colour, count=12):
    """A ring of dots, the brightest one moving clockwise one step per frame."""
    frames = []
    centre = size / 2
    orbit = size * 0.36
    dot = max(1.5, size * 0.075)
    for frame in range(count):
        c = Canvas(size, size)
        for i in range(count):
            angle = 2 * math.pi * i / count - math.pi / 2
            age = (frame - i) % count  # 0 = the leading dot
            alpha = round(255 * max(0.18, 1.0 - age / count))
            c.circle(centre + orbit * math.cos(angle), centre + orbit * math.sin(angle), dot,
                     colour[:3] + (alpha,))
        frames.append(c)
    return frames


def alarm_tip_frames(size, bell, alarm, count=8):
    """A bell with a red ring that swells and fades, one step per frame."""
    frames = []
    mid = size / 2
    for frame in range(count):
        c = Canvas(size, size)
        grow = frame / count
        alpha = round(255 * (1.0 - grow))
        c.ring(mid, mid, size * (0.30 + 0.16 * grow), max(1.5, size * 0.06), alarm[:3] + (alpha,))
        c.rounded_rect(mid - size * 0.16, mid - size * 0.18, size * 0.32, size * 0.30, size * 0.12, bell)
        c.rounded_rect(mid - size * 0.22, mid + size * 0.08, size * 0.44, size * 0.07, size * 0.03, bell)
        c.circle(mid, mid + size * 0.20, size * 0.05, bell)
        frames.append(c)
    return frames


def function_tile(width, height, face, edge, glyph):
    """A home-page function button: a rounded tile with a screen glyph in its
    upper part (the label stands below it)."""
    c = Canvas(width, height)
    c.rounded_rect(1, 1, width - 2, height - 2, 10, edge)
    c.rounded_rect(3, 3, width - 6, height - 6, 8, face)
    gw, gh = width * 0.22, height * 0.22
    gx, gy = (width - gw) / 2, height * 0.10
    c.rounded_rect(gx, gy, gw, gh, 3, glyph)
    c.rounded_rect(gx + 3, gy + 3, gw - 6, gh - 6, 2, face)
    c.rounded_rect(width / 2 - 2, gy + gh, 4, 4, 1, glyph)
    c.rounded_rect(width / 2 - gw * 0.3, gy + gh + 4, gw * 0.6, 3, 1, glyph)
    return c


SKINS = {
    # name: glyph colour, hover disc, accent, close hover disc, overlay background
    "default": dict(glyph=(70, 76, 88, 255), hover=(214, 220, 232, 255), accent=(77, 90, 255, 255),
                    close=(225, 60, 60, 255), backdrop=(240, 241, 244)),
    "dark": dict(glyph=(214, 218, 226, 255), hover=(70, 76, 90, 255), accent=(90, 160, 255, 255),
                 close=(225, 60, 60, 255), backdrop=(44, 47, 54)),
}


def draw_skin(name, look):
    root = os.path.join(RESOURCES, "skin", name)
    glyph, hover, white = look["glyph"], look["hover"], (255, 255, 255, 255)
    write_png(os.path.join(root, "buttons", "sys_cls.png"), close_button(20, glyph))
    write_png(os.path.join(root, "buttons", "sys_cls_hover.png"), close_button(20, white, look["close"]))
    write_png(os.path.join(root, "buttons", "sys_min.png"), minimise_button(20, glyph))
    write_png(os.path.join(root, "buttons", "sys_min_hover.png"), minimise_button(20, glyph, hover))
    write_png(os.path.join(root, "buttons", "sys_max.png"), maximise_button(20, glyph))
    write_png(os.path.join(root, "buttons", "sys_max_hover.png"), maximise_button(20, glyph, hover))
    write_png(os.path.join(root, "buttons", "sys_restore.png"), maximise_button(20, glyph, restore=True))
    write_png(os.path.join(root, "buttons", "sys_restore_hover.png"),
              maximise_button(20, glyph, hover, restore=True))
    write_png(os.path.join(root, "icons", "filterSearch.png"), magnifier(24, glyph))
    write_png(os.path.join(root, "icons", "norv.png"), logo(64, look["accent"], (40, 60, 110, 255), white))
    for size, name_ in ((124, "loading_124_124.gif"), (64, "loading_64_64.gif"), (32, "loading_32_32.gif")):
        write_gif(os.path.join(root, "image", name_), spinner_frames(size, look["accent"]), look["backdrop"], 8)
    write_gif(os.path.join(root, "image", "alarmtip.gif"), alarm_tip_frames(45, glyph, look["close"]),
              look["backdrop"], 12)
    tile_face = look["backdrop"] + (255,)
    write_png(os.path.join(root, "buttons", "home_function_normal.png"),
              function_tile(140, 100, tile_face, hover, glyph))
    write_png(os.path.join(root, "buttons", "home_function_press.png"),
              function_tile(140, 100, hover, look["accent"], look["accent"]))
    write_png(os.path.join(root, "buttons", "home_function_dis.png"),
              function_tile(140, 100, tile_face, hover, hover))


def main():
    images = os.path.join(RESOURCES, "images")
    write_png(os.path.join(images, "cleartext.png"), clear_text(16, (150, 156, 168, 255), (255, 255, 255, 255)))
    write_png(os.path.join(images, "norv.png"), logo(64, (77, 90, 255, 255), (40, 60, 110, 255),
                                                     (255, 255, 255, 255)))
    for name, look in SKINS.items():
        draw_skin(name, look)


if __name__ == "__main__":
    main()
