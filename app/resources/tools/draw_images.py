#!/usr/bin/env python3
"""Draws the program's own images: the compiled-in images and the pictures of
each skin folder (title-bar buttons, icons, logos and splash pictures,
loading animations; button_pictures.py adds the playback tool bar's buttons
and the configuration panel's tiles, tab_pictures.py the main window's and the
system configuration page's tabs).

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


def write_bmp(path, canvas):
    """A 32-bit top-down BMP with a V4 header, so readers keep the alpha
    channel (the rule dialogs' tool icons are ".bmp" files by name)."""
    pixels = bytearray()
    for row in canvas.rgba_rows():
        for i in range(0, len(row), 4):
            r, g, b, a = row[i:i + 4]
            pixels += bytes((b, g, r, a))
    header_size = 108
    offset = 14 + header_size
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", header_size, canvas.width, -canvas.height, 1, 32, 3, len(pixels),
                       2835, 2835, 0, 0)
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    colour_space = struct.pack("<I", 0x73524742) + bytes(36) + bytes(12)  # sRGB, no end points or gamma
    save(path, file_header + info + masks + colour_space + bytes(pixels))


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


def user_glyph(size, colour, disc=None):
    """A person: head and shoulders."""
    c = Canvas(size, size)
    if disc:
        c.circle(size / 2, size / 2, size / 2 - 1, disc)
    c.circle(size / 2, size * 0.36, size * 0.16, colour)
    body_top = size * 0.58
    c.fill(lambda x, y: max(math.hypot((x - size / 2) / 1.25, y - size * 0.86) - size * 0.27, body_top - y),
           colour)
    return c


def about_glyph(size, colour, disc=None):
    """An "i" in a ring."""
    c = Canvas(size, size)
    if disc:
        c.circle(size / 2, size / 2, size / 2 - 1, disc)
    c.ring(size / 2, size / 2, size * 0.36, size * 0.08, colour)
    c.circle(size / 2, size * 0.33, size * 0.055, colour)
    c.line(size / 2, size * 0.46, size / 2, size * 0.7, size * 0.1, colour)
    return c


def arrow_glyph(size, colour, up=False):
    """A chevron pointing down (the hidden-tabs menu) or an arrow pointing up
    over a bar (an update to fetch)."""
    c = Canvas(size, size)
    w = size * 0.1
    if up:
        c.line(size / 2, size * 0.22, size / 2, size * 0.66, w, colour)
        c.line(size * 0.3, size * 0.42, size / 2, size * 0.22, w, colour)
        c.line(size * 0.7, size * 0.42, size / 2, size * 0.22, w, colour)
        c.line(size * 0.26, size * 0.8, size * 0.74, size * 0.8, w, colour)
    else:
        c.line(size * 0.28, size * 0.4, size / 2, size * 0.62, w, colour)
        c.line(size * 0.72, size * 0.4, size / 2, size * 0.62, w, colour)
    return c


def lock_glyph(size, colour):
    """A padlock (the password field)."""
    c = Canvas(size, size)
    c.ring(size / 2, size * 0.4, size * 0.14, size * 0.06, colour)
    c.fill(lambda x, y: max(abs(x - size / 2) - size * 0.2, abs(y - size * 0.6) - size * 0.14), (0, 0, 0, 0))
    c.rounded_rect(size * 0.29, size * 0.45, size * 0.42, size * 0.3, size * 0.05, colour)
    return c


def eye_glyph(size, colour, open_=True):
    """An eye; closed, a struck-through eye (the password stays hidden)."""
    c = Canvas(size, size)
    mid = size / 2
    radius = size * 0.34

    def lens(x, y):  # the intersection of two discs, an almond
        offset = size * 0.22
        return max(math.hypot(x - mid, y - mid + offset) - radius, math.hypot(x - mid, y - mid - offset) - radius)

    c.fill(lambda x, y: abs(lens(x, y)) - size * 0.03, colour)
    c.circle(mid, mid, size * 0.08, colour)
    if not open_:
        c.line(size * 0.28, size * 0.72, size * 0.72, size * 0.28, size * 0.06, colour)
    return c


def splash(width, height, top, bottom, mark, lens):
    """The start-up and shut-down picture: a band from top to bottom colour
    with the program's mark; the message is written at the bottom left in
    white."""
    c = Canvas(width, height)
    for y in range(height):
        t = y / (height - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
        row = y * width
        r, g, b = (v / 255.0 for v in colour[:3])
        for x in range(width):
            c.pixels[row + x] = [r, g, b, 1.0]
    size = height * 0.5
    at_x, at_y = (width - size) / 2, height * 0.16
    mark_canvas = logo(int(size), mark, lens, (255, 255, 255, 255))
    for y in range(mark_canvas.height):
        for x in range(mark_canvas.width):
            src = mark_canvas.pixels[y * mark_canvas.width + x]
            if src[3] <= 0:
                continue
            dst = c.pixels[(int(at_y) + y) * width + int(at_x) + x]
            keep = 1.0 - src[3]
            for i in range(3):
                dst[i] = src[i] + dst[i] * keep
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



# ------------------------------------------------------------ video windows --

def polygon_distance(points):
    """Signed distance to a convex polygon given clockwise or anticlockwise."""
    def distance(x, y):
        inside = True
        best = float("inf")
        n = len(points)
        sign = 0
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy or 1.0
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
            cross = dx * (y - ay) - dy * (x - ax)
            if cross != 0:
                if sign == 0:
                    sign = 1 if cross > 0 else -1
                elif (cross > 0) != (sign > 0):
                    inside = False
        return -best if inside else best
    return distance


def ptz_cursor(size, direction, colour, edge):
    """A pointer for PTZ by mouse: an arrow towards one of eight directions,
    or a ring with a dot for the centre (direction None)."""
    c = Canvas(size, size)
    mid = size / 2
    if direction is None:
        c.ring(mid, mid, size * 0.32, size * 0.14, edge)
        c.ring(mid, mid, size * 0.32, size * 0.08, colour)
        c.circle(mid, mid, size * 0.1, colour)
        return c
    angle = math.atan2(direction[1], direction[0])
    ux, uy = math.cos(angle), math.sin(angle)
    px, py = -uy, ux
    tip = (mid + ux * size * 0.44, mid + uy * size * 0.44)
    base = (mid - ux * size * 0.05, mid - uy * size * 0.05)
    head = [tip, (base[0] + px * size * 0.3, base[1] + py * size * 0.3),
            (base[0] - px * size * 0.3, base[1] - py * size * 0.3)]
    tail = (mid - ux * size * 0.4, mid - uy * size * 0.4)
    c.line(tail[0], tail[1], base[0], base[1], size * 0.22, edge)
    c.fill(polygon_distance(head), edge)
    c.line(tail[0], tail[1], base[0], base[1], size * 0.12, colour)
    inner = [(tip[0] - ux * 2.5, tip[1] - uy * 2.5),
             (base[0] + px * size * 0.22 + ux, base[1] + py * size * 0.22 + uy),
             (base[0] - px * size * 0.22 + ux, base[1] - py * size * 0.22 + uy)]
    c.fill(polygon_distance(inner), colour)
    return c


def record_glyph(size, on):
    c = Canvas(size, size)
    mid = size / 2
    c.ring(mid, mid, size * 0.38, size * 0.08, (235, 235, 235, 255))
    c.circle(mid, mid, size * 0.24, (230, 50, 50, 255) if on else (150, 150, 150, 255))
    return c


def snapshot_glyph(size, hover):
    c = Canvas(size, size)
    body = (255, 255, 255, 255) if hover else (220, 220, 220, 255)
    c.rounded_rect(size * 0.1, size * 0.28, size * 0.8, size * 0.56, size * 0.1, body)
    c.rounded_rect(size * 0.34, size * 0.16, size * 0.32, size * 0.16, size * 0.05, body)
    c.circle(size / 2, size * 0.56, size * 0.18, (40, 44, 52, 255))
    c.circle(size / 2, size * 0.56, size * 0.1, (90, 160, 255, 255) if hover else (120, 130, 150, 255))
    return c


def audio_glyph(size, on):
    c = Canvas(size, size)
    body = (235, 235, 235, 255)
    c.fill(polygon_distance([(size * 0.12, size * 0.38), (size * 0.3, size * 0.38), (size * 0.52, size * 0.18),
                             (size * 0.52, size * 0.82), (size * 0.3, size * 0.62), (size * 0.12, size * 0.62)]), body)
    if on:
        c.ring(size * 0.5, size / 2, size * 0.2, size * 0.07, (90, 200, 120, 255))
        c.ring(size * 0.5, size / 2, size * 0.34, size * 0.07, (90, 200, 120, 255))
        c.fill(lambda x, y: size * 0.52 - x, (0, 0, 0, 0))
    else:
        c.line(size * 0.62, size * 0.36, size * 0.86, size * 0.64, size * 0.08, (230, 80, 80, 255))
        c.line(size * 0.86, size * 0.36, size * 0.62, size * 0.64, size * 0.08, (230, 80, 80, 255))
    return c


def colour_glyph(size, hover):
    c = Canvas(size, size)
    r = size * 0.2
    alpha = 255 if hover else 210
    c.circle(size * 0.5, size * 0.36, r, (230, 70, 70, alpha))
    c.circle(size * 0.36, size * 0.62, r, (70, 200, 90, alpha))
    c.circle(size * 0.64, size * 0.62, r, (80, 130, 240, alpha))
    return c


def stop_glyph(size):
    c = Canvas(size, size)
    c.rounded_rect(size * 0.25, size * 0.25, size * 0.5, size * 0.5, size * 0.06, (235, 235, 235, 255))
    return c


def window_backdrop(width, height, back, mark):
    """The idle video window: a dark field with a faint camera mark."""
    c = Canvas(width, height)
    c.fill(lambda x, y: -1, back)
    mid_x, mid_y = width / 2, height / 2
    c.rounded_rect(mid_x - width * 0.16, mid_y - height * 0.12, width * 0.24, height * 0.24, 4, mark)
    c.fill(polygon_distance([(mid_x + width * 0.1, mid_y - height * 0.02), (mid_x + width * 0.18, mid_y - height * 0.1),
                             (mid_x + width * 0.18, mid_y + height * 0.1), (mid_x + width * 0.1, mid_y + height * 0.02)]),
           mark)
    return c


def fisheye_glyph(size, name, colour):
    """The fisheye panel's pictures: a small sketch of each mount or view shape."""
    c = Canvas(size, size)
    mid = size / 2
    w = max(1.0, size * 0.08)
    if name == "Tool":
        c.ring(mid, mid, size * 0.34, w * 1.5, colour)
        c.circle(mid, mid, size * 0.12, colour)
    elif name == "Ceiling":
        c.line(size * 0.15, size * 0.2, size * 0.85, size * 0.2, w * 1.5, colour)
        c.fill(lambda x, y: max(math.hypot(x - mid, y - size * 0.3) - size * 0.28, size * 0.3 - y), colour)
    elif name == "Wall":
        c.line(size * 0.2, size * 0.15, size * 0.2, size * 0.85, w * 1.5, colour)
        c.fill(lambda x, y: max(math.hypot(x - size * 0.3, y - mid) - size * 0.28, size * 0.3 - x), colour)
    elif name.startswith("Ball"):
        c.ring(mid, mid, size * 0.32, w, colour)
        if name == "Ball_Hat":
            c.line(size * 0.18, size * 0.42, size * 0.82, size * 0.42, w, colour)
        elif name == "Ball_Bowl":
            c.line(size * 0.18, size * 0.58, size * 0.82, size * 0.58, w, colour)
        else:
            c.circle(mid, mid, size * 0.08, colour)
    elif name.startswith("Cylinder"):
        count = 2 if name == "Cylinders" else 1
        for i in range(count):
            x0 = size * (0.2 + 0.32 * i) if count == 2 else size * 0.28
            cw = size * 0.28 if count == 2 else size * 0.44
            c.fill(lambda x, y, x0=x0, cw=cw: frame_distance(x, y, x0, size * 0.2, cw, size * 0.6, w), colour)
    else:
        c.fill(lambda x, y: frame_distance(x, y, size * 0.12, size * 0.2, size * 0.76, size * 0.6, w), colour)
        if name == "Rectangle_2R" or name == "Grid_1L_2R":
            c.line(mid, size * 0.2, mid, size * 0.8, w, colour)
        if name == "Grid_4R" or name == "Grid_1O_5R":
            c.line(mid, size * 0.2, mid, size * 0.8, w, colour)
            c.line(size * 0.12, mid, size * 0.88, mid, w, colour)
        if name == "Grid_1O_5R":
            c.circle(mid, mid, size * 0.1, colour)
        if name == "Grid_1L_2R":
            c.line(mid, mid, size * 0.88, mid, w, colour)
        if name == "Grid_3R":
            c.line(size * 0.37, size * 0.2, size * 0.37, size * 0.8, w, colour)
            c.line(size * 0.63, size * 0.2, size * 0.63, size * 0.8, w, colour)
    return c


FISHEYE_NAMES = ["Tool", "Ceiling", "Wall", "Ball", "Ball_Hat", "Ball_Bowl", "Cylinder", "Cylinders", "Rectangle",
                 "Rectangle_2R", "Grid_4R", "Grid_1O_5R", "Grid_1L_2R", "Grid_3R"]

PTZ_CURSORS = {"ptzcenter": None, "ptzup": (0, -1), "ptzdown": (0, 1), "ptzleft": (-1, 0), "ptzright": (1, 0),
               "ptzleftup": (-1, -1), "ptzleftdown": (-1, 1), "ptzrightup": (1, -1), "ptzrightdown": (1, 1)}


def draw_window_images(images):
    """The video windows' compiled-in pictures: PTZ pointers and title-bar buttons."""
    white, edge = (255, 255, 255, 255), (30, 34, 40, 220)
    for name, direction in PTZ_CURSORS.items():
        write_png(os.path.join(images, name + ".png"), ptz_cursor(32, direction, white, edge))
    write_png(os.path.join(images, "unrecord.png"), record_glyph(18, False))
    write_png(os.path.join(images, "record.png"), record_glyph(18, True))
    write_png(os.path.join(images, "snapshot.png"), snapshot_glyph(18, False))
    write_png(os.path.join(images, "snapshot2.png"), snapshot_glyph(18, True))
    write_png(os.path.join(images, "unaudio.png"), audio_glyph(18, False))
    write_png(os.path.join(images, "audio.png"), audio_glyph(18, True))
    write_png(os.path.join(images, "color.png"), colour_glyph(18, False))
    write_png(os.path.join(images, "color2.png"), colour_glyph(18, True))
    write_png(os.path.join(images, "close.png"), close_button(18, (220, 220, 220, 255)))
    write_png(os.path.join(images, "close2.png"), close_button(18, white, (225, 60, 60, 255)))
    write_png(os.path.join(images, "stop.png"), stop_glyph(18))


# ------------------------------------------------------------ live tool bar --

def split_cells(count):
    """Where each window of a grid of count windows sits: (row, column, rows, columns)."""
    fixed = {
        5: [(1, 0, 1, 4)] + [(0, c, 1, 1) for c in range(4)],
        6: [(0, 0, 2, 2), (0, 2, 1, 1), (1, 2, 1, 1)] + [(2, c, 1, 1) for c in range(3)],
        8: [(0, 0, 3, 3), (0, 3, 1, 1), (1, 3, 1, 1), (2, 3, 1, 1)] + [(3, c, 1, 1) for c in range(4)],
    }
    if count in fixed:
        return fixed[count]
    columns = max(1, int(math.isqrt(count)))
    return [(i // columns, i % columns, 1, 1) for i in range(count)]


def split_button(size, count, face, edge, cell):
    """A split-mode button: a rounded tile with the split's arrangement drawn on it."""
    c = Canvas(size, size)
    c.rounded_rect(1, 1, size - 2, size - 2, 6, edge)
    c.rounded_rect(2, 2, size - 4, size - 4, 5, face)
    cells = split_cells(count)
    rows = max(r + h for r, _, h, _ in cells)
    columns = max(col + w for _, col, _, w in cells)
    inner, gap = size * 0.6, 1.2
    x0, y0 = (size - inner) / 2, (size - inner) / 2
    cw, ch = inner / columns, inner / rows
    for r, col, h, w in cells:
        c.rounded_rect(x0 + col * cw + gap / 2, y0 + r * ch + gap / 2, w * cw - gap, h * ch - gap, 0.6, cell)
    return c


def maximize_button(size, face, edge, glyph):
    c = Canvas(size, size)
    c.rounded_rect(1, 1, size - 2, size - 2, 6, edge)
    c.rounded_rect(2, 2, size - 4, size - 4, 5, face)
    a, b, w = size * 0.25, size * 0.75, size * 0.06
    for (x1, y1, dx, dy) in ((a, a, 1, 1), (b, a, -1, 1), (a, b, 1, -1), (b, b, -1, -1)):
        c.line(x1, y1, x1 + dx * size * 0.14, y1, w, glyph)
        c.line(x1, y1, x1, y1 + dy * size * 0.14, w, glyph)
    return c


def tour_button(size, face, edge, glyph):
    """The tour button: a circular arrow around a small screen."""
    c = Canvas(size, size)
    c.rounded_rect(1, 1, size - 2, size - 2, 6, edge)
    c.rounded_rect(2, 2, size - 4, size - 4, 5, face)
    mid = size / 2
    c.ring(mid, mid, size * 0.28, size * 0.06, glyph)
    c.rounded_rect(mid - size * 0.12, mid - size * 0.09, size * 0.24, size * 0.18, 1.5, glyph)
    tip_x, tip_y = mid + size * 0.28, mid
    c.line(tip_x, tip_y, tip_x - size * 0.09, tip_y - size * 0.09, size * 0.06, glyph)
    c.line(tip_x, tip_y, tip_x + size * 0.09, tip_y - size * 0.09, size * 0.06, glyph)
    return c


def sound_icon(size, glyph):
    c = Canvas(size, size)
    c.rounded_rect(size * 0.15, size * 0.38, size * 0.2, size * 0.24, 1, glyph)
    c.line(size * 0.35, size * 0.4, size * 0.55, size * 0.2, size * 0.12, glyph)
    c.line(size * 0.35, size * 0.6, size * 0.55, size * 0.8, size * 0.12, glyph)
    c.line(size * 0.55, size * 0.22, size * 0.55, size * 0.78, size * 0.1, glyph)
    c.ring(size * 0.55, size / 2, size * 0.28, size * 0.07, glyph)
    c.fill(lambda x, y: size * 0.6 - x, (0, 0, 0, 0))
    return c


def draw_live_tool_bar(root, look):
    """The live tool bar's buttons (36 x 36, normal and pressed) and its sound icon."""
    face, edge, glyph, accent = look["backdrop"] + (255,), look["hover"], look["glyph"], look["accent"]
    pressed = dict(face=accent, edge=accent, glyph=(255, 255, 255, 255))
    normal = dict(face=face, edge=edge, glyph=glyph)
    for count in (1, 4, 6, 8, 9, 16, 25, 36, 64):
        for state, p in (("normal", normal), ("press", pressed)):
            write_png(os.path.join(root, "buttons", "split%d_%s.png" % (count, state)),
                      split_button(36, count, p["face"], p["edge"], p["glyph"]))
    for state, p in (("normal", normal), ("press", pressed)):
        write_png(os.path.join(root, "buttons", "MaximazeWindow_%s.png" % state),
                  maximize_button(36, p["face"], p["edge"], p["glyph"]))
        write_png(os.path.join(root, "buttons", "tour_%s.png" % state),
                  tour_button(36, p["face"], p["edge"], p["glyph"]))
    write_png(os.path.join(root, "icons", "sound.png"), sound_icon(20, (255, 255, 255, 255)))


def grid_split_button(width, height, count, pressed):
    """A split button of the grid tool bar: the split's arrangement on a light strip."""
    c = Canvas(width, height)
    c.fill(lambda x, y: -1, (190, 196, 206, 255) if pressed else (236, 236, 236, 255))
    cells = split_cells(count)
    rows = max(r + h for r, _, h, _ in cells)
    columns = max(col + w for _, col, _, w in cells)
    side = height * 0.64
    x0, y0 = (width - side) / 2, (height - side) / 2
    cw, ch = side / columns, side / rows
    colour = (40, 60, 110, 255) if pressed else (90, 96, 108, 255)
    for r, col, h, w in cells:
        c.rounded_rect(x0 + col * cw + 0.5, y0 + r * ch + 0.5, w * cw - 1, h * ch - 1, 0.4, colour)
    return c


def draw_grid_tool_bar(images):
    """The grid tool bar's split buttons (button1 .. button6 for 1, 4, 6, 8, 9 and 16 windows)."""
    for number, count in enumerate((1, 4, 6, 8, 9, 16), start=1):
        write_png(os.path.join(images, "button%d normal.png" % number), grid_split_button(41, 25, count, False))
        write_png(os.path.join(images, "button%d press.png" % number), grid_split_button(41, 25, count, True))


# Device-tree states: the small disc in the corner of a device picture.
STATE_COLOURS = {"Connected": (40, 170, 80, 255), "Disconnected": (150, 154, 162, 255),
                 "Logout": (225, 140, 40, 255)}


def state_disc(c, colour):
    c.circle(12.5, 12.5, 3.5, (255, 255, 255, 255))
    c.circle(12.5, 12.5, 2.6, colour)


def group_icon(colour):
    """A folder."""
    c = Canvas(16, 16)
    c.rounded_rect(1, 3, 6, 3, 1, colour)
    c.rounded_rect(1, 4.5, 14, 9, 1.5, colour)
    return c


def recorder_icon(body, state):
    """A recorder: a flat box with a row of lights, and its state disc."""
    c = Canvas(16, 16)
    c.rounded_rect(1, 4, 13, 7, 1.5, body)
    for x in (3.5, 6, 8.5):
        c.circle(x, 7.5, 0.9, (255, 255, 255, 255))
    state_disc(c, state)
    return c


def camera_icon(body, state, playing=False):
    """A camera: a body with a lens, and its state disc (or a play mark)."""
    c = Canvas(16, 16)
    c.rounded_rect(1, 4, 10, 6.5, 1.5, body)
    c.circle(5.5, 7.25, 2.0, (255, 255, 255, 255))
    c.circle(5.5, 7.25, 1.1, body)
    c.rounded_rect(4.5, 10, 2, 3, 0.5, body)
    if playing:
        c.circle(12.5, 12.5, 3.5, (255, 255, 255, 255))
        c.fill(polygon_distance(((11, 10), (11, 15), (15, 12.5))), state)
    else:
        state_disc(c, state)
    return c


def channel_icon(frame, screen, slash=None):
    """A channel: a small screen on a stand; crossed out when it has no source."""
    c = Canvas(16, 16)
    c.rounded_rect(1.5, 2.5, 13, 9, 1.5, frame)
    c.rounded_rect(3, 4, 10, 6, 0.8, screen)
    c.rounded_rect(6, 12, 4, 1.5, 0.5, frame)
    if slash:
        c.line(2.5, 13.5, 13.5, 1.5, 1.4, slash)
    return c


def view_icon(colour):
    """A saved view: four windows."""
    c = Canvas(16, 16)
    for x in (1.5, 8.5):
        for y in (2.5, 8.5):
            c.rounded_rect(x, y, 6, 5, 1, colour)
    return c


def draw_tree_icons(root, look):
    icons = os.path.join(root, "icons")
    glyph = look["glyph"]
    write_png(os.path.join(icons, "Group.png"), group_icon(look["folder"]))
    for state, colour in STATE_COLOURS.items():
        write_png(os.path.join(icons, f"DVR_{state}.png"), recorder_icon(glyph, colour))
        write_png(os.path.join(icons, f"IPC_{state}.png"), camera_icon(glyph, colour))
    write_png(os.path.join(icons, "IPC_RealPlayed.png"), camera_icon(glyph, STATE_COLOURS["Connected"], True))
    write_png(os.path.join(icons, "Channel_NoSource.png"),
              channel_icon(look["hover"], look["hover"], STATE_COLOURS["Disconnected"]))
    write_png(os.path.join(icons, "Channel_Disconnected.png"), channel_icon(glyph, look["accent"]))
    write_png(os.path.join(icons, "Channel_Connected.png"), channel_icon(glyph, STATE_COLOURS["Connected"]))
    write_png(os.path.join(icons, "View.png"), view_icon(look["accent"]))
# Device manager rows: the password, disk and record indicators and the row
# edit and QR-code buttons, 20 x 20 (the cloud marker 22 x 22).
SAFE_GREEN = (40, 170, 80, 255)
DANGER_ORANGE = (230, 120, 30, 255)
RECORD_RED = (215, 50, 50, 255)


def shield(size, colour, safe):
    """A shield with a tick (a strong password) or an exclamation mark."""
    c = Canvas(size, size)
    outline = ((size * 0.5, size * 0.06), (size * 0.88, size * 0.2), (size * 0.82, size * 0.62),
               (size * 0.5, size * 0.94), (size * 0.18, size * 0.62), (size * 0.12, size * 0.2))
    c.fill(polygon_distance(outline), colour)
    white = (255, 255, 255, 255)
    if safe:
        c.line(size * 0.32, size * 0.5, size * 0.45, size * 0.64, size * 0.1, white)
        c.line(size * 0.45, size * 0.64, size * 0.7, size * 0.34, size * 0.1, white)
    else:
        c.line(size * 0.5, size * 0.26, size * 0.5, size * 0.56, size * 0.11, white)
        c.circle(size * 0.5, size * 0.72, size * 0.07, white)
    return c


def disk_glyph(size, colour):
    """A hard disk: a flat drum seen from the front, with its light."""
    c = Canvas(size, size)
    c.rounded_rect(size * 0.1, size * 0.28, size * 0.8, size * 0.44, size * 0.1, colour)
    c.line(size * 0.18, size * 0.5, size * 0.62, size * 0.5, size * 0.05, (255, 255, 255, 255))
    c.circle(size * 0.74, size * 0.5, size * 0.06, SAFE_GREEN)
    return c


def record_state_glyph(size, colour):
    """Recording: a red dot in a ring."""
    c = Canvas(size, size)
    c.ring(size / 2, size / 2, size * 0.38, size * 0.08, colour)
    c.circle(size / 2, size / 2, size * 0.22, RECORD_RED)
    return c


def cloud_glyph(size, colour):
    """A cloud: three overlapping discs on a flat base."""
    c = Canvas(size, size)
    c.circle(size * 0.36, size * 0.56, size * 0.18, colour)
    c.circle(size * 0.56, size * 0.44, size * 0.24, colour)
    c.circle(size * 0.74, size * 0.6, size * 0.15, colour)
    c.rounded_rect(size * 0.2, size * 0.58, size * 0.66, size * 0.17, size * 0.08, colour)
    return c


def pencil_glyph(size, colour):
    """Edit: a pencil lying from bottom left to top right."""
    c = Canvas(size, size)
    c.line(size * 0.3, size * 0.7, size * 0.76, size * 0.24, size * 0.18, colour)
    c.fill(polygon_distance(((size * 0.14, size * 0.86), (size * 0.2, size * 0.62),
                             (size * 0.38, size * 0.8))), colour)
    return c


def qr_glyph(size, colour):
    """A QR code: three finder squares and a few modules."""
    c = Canvas(size, size)
    m = size / 10
    for x, y in ((1, 1), (6, 1), (1, 6)):
        c.ring(m * (x + 1.5), m * (y + 1.5), m * 1.3, m * 0.6, colour)
        c.circle(m * (x + 1.5), m * (y + 1.5), m * 0.5, colour)
    for x, y in ((6, 6), (8, 6), (7, 7), (6, 8), (8, 8)):
        c.rounded_rect(m * x, m * y, m, m, m * 0.2, colour)
    return c


def record_legend_colours(root):
    """The record-type colours of a skin, from its skin.xml."""
    import re
    text = open(os.path.join(root, "skin.xml"), encoding="utf-8").read()
    colours = {}
    for name in ("RecordRegular", "RecordMotion", "RecordIOAlarm"):
        value = re.search(r'name="#%s" value="#([0-9A-Fa-f]{6})"' % name, text).group(1)
        colours[name] = tuple(int(value[i:i + 2], 16) for i in (0, 2, 4)) + (255,)
    return colours


def draw_record_legend(root):
    """The record-plan legend's swatches, one per record type."""
    colours = record_legend_colours(root)
    for file_name, colour in (("normal.png", colours["RecordRegular"]), ("motion.png", colours["RecordMotion"]),
                              ("alarm.png", colours["RecordIOAlarm"])):
        c = Canvas(14, 14)
        c.rounded_rect(1, 1, 12, 12, 2, colour)
        write_png(os.path.join(root, "icons", file_name), c)


def draw_device_manager_icons(root, look):
    icons = os.path.join(root, "icons")
    buttons = os.path.join(root, "buttons")
    write_png(os.path.join(icons, "password_safe.png"), shield(20, SAFE_GREEN, True))
    write_png(os.path.join(icons, "password_danger.png"), shield(20, DANGER_ORANGE, False))
    write_png(os.path.join(icons, "disk_online.png"), disk_glyph(20, look["glyph"]))
    write_png(os.path.join(icons, "record_online.png"), record_state_glyph(20, look["glyph"]))
    write_png(os.path.join(icons, "cloud.png"), cloud_glyph(22, look["accent"]))
    write_png(os.path.join(buttons, "device_edit.png"), pencil_glyph(20, look["glyph"]))
    write_png(os.path.join(buttons, "device_edit_hover.png"), pencil_glyph(20, look["accent"]))
    write_png(os.path.join(buttons, "device_qrcode.png"), qr_glyph(20, look["glyph"]))
    write_png(os.path.join(buttons, "device_qrcode_hover.png"), qr_glyph(20, look["accent"]))


def ptz_pad(ring, arrow, centre, edge):
    """The PTZ direction pad, 93 x 93: a ring between radii 20 and 46 split
    into eight sectors, an arrow in each and a disc in the middle. The pad's
    buttons are masked to their sectors, so the same picture drawn in the
    hover or pressed ring colour lights only the sector under the pointer."""
    size, mid = 93, 46.5
    c = Canvas(size, size)
    c.ring(mid, mid, 33, 26, ring)
    c.ring(mid, mid, 45.5, 1, edge)
    for k in range(8):
        angle = math.pi / 8 + k * math.pi / 4
        c.line(mid + 20 * math.sin(angle), mid - 20 * math.cos(angle),
               mid + 46 * math.sin(angle), mid - 46 * math.cos(angle), 1.2, edge)
    for k in range(8):
        angle = k * math.pi / 4
        sx, sy = math.sin(angle), -math.cos(angle)
        tip = (mid + 41 * sx, mid + 41 * sy)
        base = (mid + 30 * sx, mid + 30 * sy)
        half = 5.5
        left = (base[0] - half * sy, base[1] + half * sx)
        right = (base[0] + half * sy, base[1] - half * sx)
        c.fill(polygon_distance((tip, left, right)), arrow)
    c.circle(mid, mid, 17, centre)
    c.ring(mid, mid, 17, 1, edge)
    return c


def lens_button(kind, plus, glyph, size=24):
    """A 24 x 24 zoom, iris or focus button with its minus or plus sign."""
    c = Canvas(size, size)
    w = 1.6
    if kind == "zoom":
        c.ring(10, 10, 6.5, w, glyph)
        c.line(14.8, 14.8, 20.5, 20.5, 2.4, glyph)
        sign_x, sign_y, arm = 10, 10, 3.2
    elif kind == "iris":
        c.ring(10, 10, 7, w, glyph)
        for k in range(6):
            angle = k * math.pi / 3
            c.line(10 + 2.5 * math.cos(angle), 10 + 2.5 * math.sin(angle),
                   10 + 7 * math.cos(angle + 0.9), 10 + 7 * math.sin(angle + 0.9), 1.1, glyph)
        sign_x, sign_y, arm = 18.5, 18.5, 3.5
    else:
        for x0, y0, dx, dy in ((3, 3, 1, 1), (21, 3, -1, 1), (3, 21, 1, -1), (21, 21, -1, -1)):
            c.line(x0, y0, x0 + 5 * dx, y0, w, glyph)
            c.line(x0, y0, x0, y0 + 5 * dy, w, glyph)
        sign_x, sign_y, arm = 12, 12, 4
    c.line(sign_x - arm, sign_y, sign_x + arm, sign_y, w, glyph)
    if plus:
        c.line(sign_x, sign_y - arm, sign_x, sign_y + arm, w, glyph)
    return c


def draw_ptz(root, look):
    glyph, hover, accent = look["glyph"], look["hover"], look["accent"]
    face = look["backdrop"] + (255,)
    write_png(os.path.join(root, "buttons", "ptz_pad.png"), ptz_pad(hover, glyph, face, glyph[:3] + (90,)))
    write_png(os.path.join(root, "buttons", "ptz_pad_hover.png"),
              ptz_pad(accent[:3] + (110,), glyph, face, glyph[:3] + (90,)))
    write_png(os.path.join(root, "buttons", "ptz_pad_press.png"),
              ptz_pad(accent, (255, 255, 255, 255), face, glyph[:3] + (90,)))
    for kind in ("zoom", "iris", "focus"):
        for plus in (False, True):
            name = "ptz_%s_%s" % (kind, "add" if plus else "reduce")
            write_png(os.path.join(root, "buttons", name + ".png"), lens_button(kind, plus, glyph))
            write_png(os.path.join(root, "buttons", name + "_press.png"), lens_button(kind, plus, accent))


SKINS = {
    # name: glyph colour, hover disc, accent, close hover disc, overlay background,
    # idle video window and its mark, the splash band's top and bottom
    # (start-up) and its bottom at shut-down
    "default": dict(glyph=(70, 76, 88, 255), hover=(214, 220, 232, 255), accent=(77, 90, 255, 255),
                    close=(225, 60, 60, 255), backdrop=(240, 241, 244), folder=(226, 178, 70, 255),
                    window=(38, 42, 50, 255), window_mark=(58, 64, 76, 255),
                    splash_top=(88, 102, 200), splash_bottom=(30, 36, 70), splash_out=(60, 62, 70)),
    "dark": dict(glyph=(214, 218, 226, 255), hover=(70, 76, 90, 255), accent=(90, 160, 255, 255),
                 close=(225, 60, 60, 255), backdrop=(44, 47, 54), folder=(214, 170, 80, 255),
                 window=(22, 24, 28, 255), window_mark=(40, 44, 52, 255),
                 splash_top=(60, 66, 80), splash_bottom=(22, 24, 30), splash_out=(50, 40, 44)),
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
    write_png(os.path.join(root, "buttons", "sys_user.png"), user_glyph(20, glyph))
    write_png(os.path.join(root, "buttons", "sys_user_hover.png"), user_glyph(20, glyph, hover))
    write_png(os.path.join(root, "buttons", "sys_about.png"), about_glyph(20, glyph))
    write_png(os.path.join(root, "buttons", "sys_about_hover.png"), about_glyph(20, glyph, hover))
    write_png(os.path.join(root, "buttons", "arrowdown.png"), arrow_glyph(20, glyph))
    write_png(os.path.join(root, "buttons", "update.png"), arrow_glyph(20, look["accent"], up=True))
    write_png(os.path.join(root, "icons", "user.png"), user_glyph(40, glyph))
    write_png(os.path.join(root, "icons", "password.png"), lock_glyph(40, glyph))
    write_png(os.path.join(root, "icons", "eye_unselect.png"), eye_glyph(40, glyph, open_=False))
    write_png(os.path.join(root, "icons", "eye_select.png"), eye_glyph(40, look["accent"]))
    lens = (40, 60, 110, 255)
    write_png(os.path.join(root, "logos", "logo.png"),
              splash(480, 270, look["splash_top"], look["splash_bottom"], look["accent"], lens))
    write_png(os.path.join(root, "logos", "logoout.png"),
              splash(480, 270, look["splash_bottom"], look["splash_out"], look["accent"], lens))
    write_png(os.path.join(root, "logos", "logo_top_login.png"), logo(72, look["accent"], lens, white))
    write_png(os.path.join(root, "logos", "logo_top_main.png"), logo(36, look["accent"], lens, white))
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
    write_png(os.path.join(root, "icons", "wnd_backgroud.png"),
              window_backdrop(160, 120, look["window"], look["window_mark"]))
    for fish in FISHEYE_NAMES:
        write_png(os.path.join(root, "icons", "Domelo", "VR_%s_Normal.png" % fish),
                  fisheye_glyph(20, fish, (200, 204, 212, 255)))
        write_png(os.path.join(root, "icons", "Domelo", "VR_%s_Select.png" % fish),
                  fisheye_glyph(20, fish, look["accent"]))
    draw_tree_icons(root, look)
    draw_device_manager_icons(root, look)
    draw_record_legend(root)
    draw_ptz(root, look)
    draw_net_detect(root, look)


def net_lost_glyph(size, colour):
    """The drop log's tile: two hosts whose link is cut."""
    c = Canvas(size, size)
    w = size * 0.03
    for x in (0.1, 0.62):
        c.rounded_rect(size * x, size * 0.34, size * 0.28, size * 0.22, size * 0.03, colour)
    c.line(size * 0.38, size * 0.45, size * 0.46, size * 0.45, w, colour)
    c.line(size * 0.54, size * 0.45, size * 0.62, size * 0.45, w, colour)
    c.line(size * 0.45, size * 0.36, size * 0.55, size * 0.54, w, colour)
    c.line(size * 0.2, size * 0.62, size * 0.8, size * 0.62, w, colour)
    return c


def net_ping_glyph(size, colour):
    """The ping's tile: a point sending rings out."""
    c = Canvas(size, size)
    c.circle(size * 0.3, size * 0.5, size * 0.06, colour)
    for radius in (0.16, 0.28, 0.4):
        c.ring(size * 0.3, size * 0.5, size * radius, size * 0.03, colour)
    return c


def net_traffic_glyph(size, colour):
    """The traffic monitor's tile: bars under a rising curve."""
    c = Canvas(size, size)
    for i, height in enumerate((0.2, 0.32, 0.26, 0.42)):
        x = size * (0.16 + i * 0.18)
        c.rounded_rect(x, size * (0.8 - height), size * 0.1, size * height, size * 0.02, colour)
    points = [(0.12, 0.5), (0.35, 0.38), (0.55, 0.44), (0.86, 0.2)]
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        c.line(size * ax, size * ay, size * bx, size * by, size * 0.03, colour)
    return c


def draw_net_detect(root, look):
    """The three page tiles of the network diagnosis, normal and chosen."""
    white = (255, 255, 255, 255)
    for name, glyph in (("NetLostInfo", net_lost_glyph), ("NetTools", net_ping_glyph),
                        ("NetTraffic", net_traffic_glyph)):
        write_png(os.path.join(root, "buttons", name + ".png"), glyph(80, look["glyph"]))
        write_png(os.path.join(root, "buttons", name + "_hover.png"), glyph(80, white))


def face_attributes(size, male, glasses, smiling, hat):
    """A face as the face panels show its attributes: short or long hair,
    glasses, a smile or a straight mouth, a hat."""
    c = Canvas(size, size)
    mid = size / 2
    hair = (70, 60, 50, 255) if male else (150, 90, 60, 255)
    skin = (240, 200, 170, 255)
    ink = (40, 40, 48, 255)
    if not male:
        c.rounded_rect(size * 0.2, size * 0.3, size * 0.6, size * 0.6, size * 0.2, hair)
    c.circle(mid, size * 0.5, size * 0.28, skin)
    if male:
        c.rounded_rect(size * 0.26, size * 0.2, size * 0.48, size * 0.14, size * 0.07, hair)
    c.circle(size * 0.4, size * 0.46, size * 0.03, ink)
    c.circle(size * 0.6, size * 0.46, size * 0.03, ink)
    if glasses:
        c.ring(size * 0.4, size * 0.46, size * 0.08, size * 0.02, ink)
        c.ring(size * 0.6, size * 0.46, size * 0.08, size * 0.02, ink)
        c.line(size * 0.48, size * 0.46, size * 0.52, size * 0.46, size * 0.02, ink)
    if smiling:
        for t in range(7):
            a = math.pi * (0.2 + 0.1 * t)
            b = math.pi * (0.3 + 0.1 * t)
            c.line(mid + math.cos(a) * size * 0.13, size * 0.56 + math.sin(a) * size * 0.1,
                   mid + math.cos(b) * size * 0.13, size * 0.56 + math.sin(b) * size * 0.1, size * 0.025, ink)
    else:
        c.line(size * 0.42, size * 0.64, size * 0.58, size * 0.64, size * 0.025, ink)
    if hat:
        c.rounded_rect(size * 0.18, size * 0.22, size * 0.64, size * 0.06, size * 0.03, (60, 90, 160, 255))
        c.rounded_rect(size * 0.3, size * 0.06, size * 0.4, size * 0.18, size * 0.05, (60, 90, 160, 255))
    return c


def arrow_left(width, height, colour):
    """The collapsed side bars' arrow: a chevron pointing left."""
    c = Canvas(width, height)
    c.line(width * 0.75, height * 0.2, width * 0.3, height * 0.5, width * 0.18, colour)
    c.line(width * 0.3, height * 0.5, width * 0.75, height * 0.8, width * 0.18, colour)
    return c


def tip_background(width, height, back, edge):
    """The face tip's rounded card; its alpha is the tip window's mask."""
    c = Canvas(width, height)
    c.rounded_rect(0, 0, width, height, 8, edge)
    c.rounded_rect(1, 1, width - 2, height - 2, 7, back)
    return c


def draw_face_attributes(folder):
    """The sixteen attribute pictures "<male><glasses><smiling><hat>.png"."""
    os.makedirs(folder, exist_ok=True)
    for code in range(16):
        bits = [(code >> (3 - i)) & 1 for i in range(4)]
        name = "".join(str(b) for b in bits) + ".png"
        write_png(os.path.join(folder, name), face_attributes(75, *bits))


# The rule dialogs' tool buttons, 48 x 48: forbidden directions across a
# cordon line, polygons of 3 to 8 sides, and directions across an area edge.
def rule_arrow(c, ax, ay, bx, by, colour, width):
    c.line(ax, ay, bx, by, width, colour)
    angle = math.atan2(by - ay, bx - ax)
    for turn in (2.5, -2.5):
        c.line(bx, by, bx + math.cos(angle + turn) * 8, by + math.sin(angle + turn) * 8, width, colour)


def cordon_icon(size, line, arrow, left, right):
    c = Canvas(size, size)
    mid = size / 2
    c.line(mid, size * 0.12, mid, size * 0.88, 3, line)
    if left:
        rule_arrow(c, mid + 2, mid, size * 0.14, mid, arrow, 3)
    if right:
        rule_arrow(c, mid - 2, mid, size * 0.86, mid, arrow, 3)
    return c


def polygon_icon(size, sides, colour):
    c = Canvas(size, size)
    mid, radius = size / 2, size * 0.36
    points = [(mid + math.cos(math.pi * 2 * i / sides - math.pi / 2) * radius,
               mid + math.sin(math.pi * 2 * i / sides - math.pi / 2) * radius) for i in range(sides)]
    for i in range(sides):
        ax, ay = points[i]
        bx, by = points[(i + 1) % sides]
        c.line(ax, ay, bx, by, 3, colour)
    return c


def area_direction_icon(size, edge, arrow, inward, outward):
    c = Canvas(size, size)
    for ax, ay, bx, by in ((10, 18, 38, 18), (38, 18, 38, 40), (38, 40, 10, 40), (10, 40, 10, 18)):
        c.line(ax, ay, bx, by, 3, edge)
    if inward:
        rule_arrow(c, 24, 4, 24, 30, arrow, 3)
    if outward:
        rule_arrow(c, 20 if inward else 24, 28, 20 if inward else 24, 4, arrow, 3)
    return c


def draw_rule_icons(root, look):
    icons = os.path.join(root, "icons")
    line, arrow = look["glyph"], look["accent"]
    write_bmp(os.path.join(icons, "banLeft.bmp"), cordon_icon(48, line, arrow, True, False))
    write_bmp(os.path.join(icons, "banRight.bmp"), cordon_icon(48, line, arrow, False, True))
    write_bmp(os.path.join(icons, "banDouble.bmp"), cordon_icon(48, line, arrow, True, True))
    for sides in range(3, 9):
        write_bmp(os.path.join(icons, f"selectSide{sides}.bmp"), polygon_icon(48, sides, line))
    write_bmp(os.path.join(icons, "rect1.bmp"), area_direction_icon(48, line, arrow, True, False))
    write_bmp(os.path.join(icons, "rect2.bmp"), area_direction_icon(48, line, arrow, False, True))
    write_bmp(os.path.join(icons, "rect3.bmp"), area_direction_icon(48, line, arrow, True, True))


# The sizes of the program's icon in the desktop's icon theme (hicolor).
DESKTOP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def draw_desktop_icons(root):
    """The program's mark for the desktop's launcher and window lists, at each
    size the icon theme looks for."""
    for size in DESKTOP_ICON_SIZES:
        write_png(os.path.join(root, "%dx%d" % (size, size), "norvdesk.png"),
                  logo(size, (77, 90, 255, 255), (40, 60, 110, 255), (255, 255, 255, 255)))


def main():
    import button_pictures  # noqa: E402 (it uses this module's rasteriser)
    import tab_pictures  # noqa: E402 (likewise)
    import home_pictures  # noqa: E402 (likewise)

    images = os.path.join(RESOURCES, "images")
    draw_face_attributes(os.path.join(RESOURCES, "face"))
    write_png(os.path.join(images, "arrow_left.png"), arrow_left(10, 16, (230, 230, 230, 255)))
    write_png(os.path.join(images, "cleartext.png"), clear_text(16, (150, 156, 168, 255), (255, 255, 255, 255)))
    write_png(os.path.join(images, "norv.png"), logo(64, (77, 90, 255, 255), (40, 60, 110, 255),
                                                     (255, 255, 255, 255)))
    draw_window_images(images)
    draw_grid_tool_bar(images)
    draw_desktop_icons(os.path.join(RESOURCES, "desktop", "icons"))
    for name, look in SKINS.items():
        draw_skin(name, look)
        draw_live_tool_bar(os.path.join(RESOURCES, "skin", name), look)
        draw_rule_icons(os.path.join(RESOURCES, "skin", name), look)
        button_pictures.draw(name, look)
        tab_pictures.draw(name, look)
        home_pictures.draw(name, look)
        write_png(os.path.join(RESOURCES, "skin", name, "image", "Loading.png"),
                  tip_background(130, 80, look["backdrop"] + (255,), look["accent"]))


if __name__ == "__main__":
    main()
