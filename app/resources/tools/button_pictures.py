#!/usr/bin/env python3
"""The pictures of four button sets of each skin, drawn with the rasteriser of
draw_images.py:

- the playback tool bar's buttons, 35 x 35, "<name>Normal.png" and
  "<name>Hover.png" (play, pause, stop, slow and fast with their speed marks,
  frame back and forward, open file);
- the device configuration panel's function tiles, 96 x 96,
  "<name>_normal.png", "<name>_press.png", "<name>_dis.png" with the symbol in
  the upper part (the label stands below it), and "<name>.png", the bare
  symbol;
- the playback record list's operation buttons, 120 x 16 pills under their
  white label, and the sixteen steps of a by-time download's progress;
- the playback page's slim toggles that fold its side panels away;
- the video wall's scheme buttons, 42 x 42, under icons/ (save, save as,
  add a tour plan).

    python3 app/resources/tools/button_pictures.py   (draws only these)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_images import Canvas, RESOURCES, SKINS, polygon_distance, write_png  # noqa: E402

# ------------------------------------------------------------- stroke font --

# Just the marks the speed buttons need, on a 4 x 6 cell: lines (x0, y0, x1, y1).
STROKES = {
    "1": [(1, 1, 2, 0), (2, 0, 2, 6)],
    "2": [(0, 1, 1, 0), (1, 0, 3, 0), (3, 0, 4, 1), (4, 1, 4, 2), (4, 2, 0, 6), (0, 6, 4, 6)],
    "4": [(3, 0, 0, 4), (0, 4, 4, 4), (3, 0, 3, 6)],
    "8": [(1, 0, 3, 0), (3, 0, 4, 1), (4, 1, 4, 2), (4, 2, 3, 3), (3, 3, 1, 3), (1, 3, 0, 2), (0, 2, 0, 1),
          (0, 1, 1, 0), (3, 3, 4, 4), (4, 4, 4, 5), (4, 5, 3, 6), (3, 6, 1, 6), (1, 6, 0, 5), (0, 5, 0, 4),
          (0, 4, 1, 3)],
    "/": [(3, 0, 1, 6)],
    "X": [(0, 1.5, 3, 6), (3, 1.5, 0, 6)],
}


def text_width(text, unit):
    return len(text) * 5 * unit - unit


def draw_text(c, text, x, y, unit, width, colour):
    """Writes text with its top left corner at (x, y); a cell is 4 x 6 units."""
    for ch in text:
        for ax, ay, bx, by in STROKES[ch]:
            c.line(x + ax * unit, y + ay * unit, x + bx * unit, y + by * unit, width, colour)
        x += 5 * unit


# ------------------------------------------------------- playback tool bar --

def triangle(c, x, y, w, h, colour, left=False):
    """A solid triangle in the box, pointing right (or left)."""
    if left:
        points = [(x + w, y), (x + w, y + h), (x, y + h / 2)]
    else:
        points = [(x, y), (x + w, y + h / 2), (x, y + h)]
    c.fill(polygon_distance(points), colour, (x, y, x + w, y + h))


def play_symbol(c, box, colour):
    x, y, s = box
    triangle(c, x + s * 0.28, y + s * 0.18, s * 0.54, s * 0.64, colour)


def pause_symbol(c, box, colour):
    x, y, s = box
    for left in (0.26, 0.56):
        c.rounded_rect(x + s * left, y + s * 0.2, s * 0.18, s * 0.6, s * 0.04, colour)


def stop_symbol(c, box, colour):
    x, y, s = box
    c.rounded_rect(x + s * 0.24, y + s * 0.24, s * 0.52, s * 0.52, s * 0.06, colour)


def slow_symbol(c, box, colour):
    x, y, s = box
    triangle(c, x + s * 0.12, y + s * 0.22, s * 0.38, s * 0.56, colour, left=True)
    triangle(c, x + s * 0.48, y + s * 0.22, s * 0.38, s * 0.56, colour, left=True)


def fast_symbol(c, box, colour):
    x, y, s = box
    triangle(c, x + s * 0.14, y + s * 0.22, s * 0.38, s * 0.56, colour)
    triangle(c, x + s * 0.5, y + s * 0.22, s * 0.38, s * 0.56, colour)


def pre_frame_symbol(c, box, colour):
    x, y, s = box
    c.rounded_rect(x + s * 0.2, y + s * 0.22, s * 0.12, s * 0.56, s * 0.03, colour)
    triangle(c, x + s * 0.36, y + s * 0.22, s * 0.44, s * 0.56, colour, left=True)


def next_frame_symbol(c, box, colour):
    x, y, s = box
    triangle(c, x + s * 0.2, y + s * 0.22, s * 0.44, s * 0.56, colour)
    c.rounded_rect(x + s * 0.68, y + s * 0.22, s * 0.12, s * 0.56, s * 0.03, colour)


def folder_symbol(c, box, colour):
    x, y, s = box
    c.rounded_rect(x + s * 0.14, y + s * 0.22, s * 0.3, s * 0.2, s * 0.05, colour)
    c.rounded_rect(x + s * 0.14, y + s * 0.3, s * 0.72, s * 0.48, s * 0.07, colour)


# base name: symbol and the speed mark under it (None: the symbol fills the button)
PLAYBACK_BUTTONS = {
    "Play": (play_symbol, None), "Pause": (pause_symbol, None), "Stop": (stop_symbol, None),
    "Slow": (slow_symbol, None), "Fast": (fast_symbol, None),
    "Slow_1_8X_": (slow_symbol, "1/8"), "Slow_1_4X_": (slow_symbol, "1/4"), "Slow_1_2X_": (slow_symbol, "1/2"),
    "Fast_2X_": (fast_symbol, "X2"), "Fast_4X_": (fast_symbol, "X4"), "Fast_8X_": (fast_symbol, "X8"),
    "PreFrame": (pre_frame_symbol, None), "NextFrame": (next_frame_symbol, None), "OpenFile": (folder_symbol, None),
}


def playback_button(size, symbol, mark, colour, disc=None, mark_colour=None):
    """One tool bar button: the symbol, optionally on a hover disc, and the
    speed in small figures under it while a speed other than normal runs."""
    c = Canvas(size, size)
    if disc:
        c.rounded_rect(1, 1, size - 2, size - 2, size * 0.2, disc)
    if mark is None:
        symbol(c, (size * 0.1, size * 0.1, size * 0.8), colour)
        return c
    symbol(c, (size * 0.2, size * 0.02, size * 0.6), colour)
    unit = size / 35.0 * 1.6
    x = (size - text_width(mark, unit)) / 2
    draw_text(c, mark, x, size * 0.66, unit, size / 35.0 * 1.6, mark_colour or colour)
    return c


def draw_playback_buttons(root, look):
    buttons = os.path.join(root, "buttons")
    for name, (symbol, mark) in PLAYBACK_BUTTONS.items():
        write_png(os.path.join(buttons, name + "Normal.png"),
                  playback_button(35, symbol, mark, look["glyph"], mark_colour=look["accent"]))
        write_png(os.path.join(buttons, name + "Hover.png"),
                  playback_button(35, symbol, mark, look["accent"], disc=look["hover"]))


# ------------------------------------------------------ configuration panel --

class Pen:
    """Draws on a canvas in a 100 x 100 square placed at (x, y) with side s."""

    def __init__(self, c, box, colour):
        self.c, (self.x, self.y, self.s), self.colour = c, box, colour

    def p(self, x, y):
        return self.x + x * self.s / 100, self.y + y * self.s / 100

    def d(self, v):
        return v * self.s / 100

    def line(self, *points, w=7):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            self.c.line(*self.p(ax, ay), *self.p(bx, by), self.d(w), self.colour)

    def dot(self, x, y, r):
        self.c.circle(*self.p(x, y), self.d(r), self.colour)

    def ring(self, x, y, r, w=7):
        self.c.ring(*self.p(x, y), self.d(r), self.d(w), self.colour)

    def block(self, x, y, w, h, r=3):
        self.c.rounded_rect(*self.p(x, y), self.d(w), self.d(h), self.d(r), self.colour)

    def frame(self, x, y, w, h, r=8, width=7):
        """A rounded rectangle's outline, centred on its edge."""
        cx, cy = self.p(x + w / 2, y + h / 2)
        hw, hh, rr, half = self.d(w / 2), self.d(h / 2), self.d(r), self.d(width / 2)

        def distance(px, py):
            qx, qy = abs(px - cx) - hw + rr, abs(py - cy) - hh + rr
            return abs(math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - rr) - half

        self.c.fill(distance, self.colour, (cx - hw - half, cy - hh - half, cx + hw + half, cy + hh + half))

    def poly(self, *points):
        self.c.fill(polygon_distance([self.p(x, y) for x, y in points]), self.colour)

    def arrow_arc(self, cx, cy, r, start, sweep, steps, w, head):
        """An arc from start through sweep degrees with an arrow head (three
        offsets from the arc's start) where it begins."""
        points = []
        for i in range(steps + 1):
            a = math.radians(start + sweep * i / steps)
            points.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        self.line(*points, w=w)
        a = math.radians(start)
        end = (cx + math.cos(a) * r, cy + math.sin(a) * r)
        self.poly(*[(end[0] + dx, end[1] + dy) for dx, dy in head])

    def outline(self, *points, w=7):
        self.line(*points, points[0], w=w)
        for x, y in points:
            self.dot(x, y, w / 2)


def screen(pen, stand=True):
    pen.frame(6, 12, 88, 62)
    if stand:
        pen.line((50, 74), (50, 86))
        pen.line((30, 88), (70, 88))


def gear(pen):
    for i in range(8):
        a = math.pi * i / 4
        pen.line((50 + math.cos(a) * 30, 50 + math.sin(a) * 30), (50 + math.cos(a) * 43, 50 + math.sin(a) * 43),
                 w=14)
    pen.ring(50, 50, 27, 14)


def network(pen):
    pen.frame(36, 6, 28, 22, 4)
    pen.frame(6, 70, 28, 22, 4)
    pen.frame(66, 70, 28, 22, 4)
    pen.line((50, 28), (50, 49))
    pen.line((20, 70), (20, 49), (80, 49), (80, 70))


def film(pen):
    pen.frame(6, 16, 88, 68)
    for x in range(16, 90, 14):
        pen.block(x, 23, 7, 7, 1)
        pen.block(x, 70, 7, 7, 1)
    pen.poly((40, 38), (64, 50), (40, 62))


def camera(pen):
    pen.frame(6, 28, 60, 44)
    pen.poly((68, 42), (94, 28), (94, 72), (68, 58))
    pen.dot(20, 41, 5)


def overlay(pen):
    screen(pen)
    pen.block(16, 22, 34, 8, 2)
    pen.block(16, 36, 22, 8, 2)
    pen.block(56, 52, 28, 12, 2)


def ptz(pen):
    pen.dot(50, 50, 15)
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        tip = (50 + dx * 46, 50 + dy * 46)
        base = (50 + dx * 30, 50 + dy * 30)
        pen.poly(tip, (base[0] + dy * 12, base[1] + dx * 12), (base[0] - dy * 12, base[1] - dx * 12))


def serial_port(pen):
    pen.outline((8, 28), (92, 28), (80, 72), (20, 72))
    for i in range(5):
        pen.dot(24 + i * 13, 42, 5)
    for i in range(4):
        pen.dot(30 + i * 13, 58, 5)


def info(pen):
    pen.ring(50, 50, 42)
    pen.dot(50, 28, 7)
    pen.block(44, 41, 12, 36, 3)


def eye(pen):
    top = (50, 94, 62)
    bottom = (50, 6, 62)

    def inside(x, y):
        return max(math.hypot(x - top[0], y - top[1]) - top[2], math.hypot(x - bottom[0], y - bottom[1]) - bottom[2])

    half = pen.d(3.5)
    pen.c.fill(lambda x, y: abs(inside((x - pen.x) * 100 / pen.s, (y - pen.y) * 100 / pen.s) * pen.s / 100) - half,
               pen.colour)
    pen.dot(50, 50, 15)


def masking(pen):
    screen(pen)
    pen.block(28, 26, 44, 34, 4)


def video_loss(pen):
    screen(pen)
    pen.line((22, 84), (78, 4), w=8)


def warning(pen):
    pen.outline((50, 8), (94, 88), (6, 88))
    pen.block(45, 34, 10, 32, 3)
    pen.dot(50, 76, 6)


def analysis(pen):
    screen(pen)
    pen.line((18, 60), (36, 40), (52, 52), (80, 24))
    pen.dot(80, 24, 6)


def person_moving(pen):
    pen.dot(44, 16, 11)
    pen.line((44, 30), (40, 60), w=10)
    pen.line((26, 50), (42, 38), (62, 46), w=8)
    pen.line((26, 90), (40, 60), (58, 88), w=9)
    for y, x in ((22, 70), (36, 74), (50, 70)):
        pen.line((x, y), (x + 20, y), w=5)


def plate(pen):
    pen.frame(6, 26, 88, 48)
    pen.dot(15, 35, 3)
    pen.dot(85, 35, 3)
    for x in (22, 38, 54, 70):
        pen.block(x, 42, 9, 20, 2)


def bell(pen):
    pen.dot(64, 16, 5)
    pen.dot(64, 40, 19)
    pen.block(45, 40, 38, 26, 2)
    pen.block(36, 62, 56, 9, 4)
    pen.dot(64, 80, 7)


def alarm_in(pen):
    bell(pen)
    pen.line((4, 50), (24, 50))
    pen.poly((20, 36), (34, 50), (20, 64))


def alarm_out(pen):
    bell(pen)
    pen.line((14, 50), (34, 50))
    pen.poly((18, 36), (4, 50), (18, 64))


def disk(pen):
    pen.frame(10, 10, 80, 80)
    pen.ring(50, 44, 20, 7)
    pen.dot(50, 44, 5)
    pen.block(58, 72, 20, 7, 3)


def record(pen):
    pen.ring(50, 50, 40)
    pen.dot(50, 50, 22)


def picture(pen):
    pen.frame(6, 14, 88, 72)
    pen.dot(70, 34, 8)
    pen.poly((16, 78), (40, 42), (64, 78))
    pen.poly((50, 78), (70, 54), (86, 78))


def digital_channel(pen):
    pen.frame(10, 8, 52, 30, 6)
    pen.poly((62, 18), (88, 8), (88, 38), (62, 28))
    pen.line((36, 38), (36, 60))
    pen.frame(18, 62, 36, 28, 4)
    pen.line((54, 76), (90, 76))


def channel_mode(pen):
    for x, y in ((8, 8), (56, 8), (8, 56), (56, 56)):
        pen.frame(x, y, 36, 36, 5)


def channel_status(pen):
    for i, h in enumerate((22, 42, 62, 82)):
        pen.block(10 + i * 22, 92 - h, 15, h, 3)


def users(pen):
    pen.dot(50, 28, 18)
    pen.block(16, 56, 68, 38, 18)


def restore(pen):
    pen.arrow_arc(50, 52, 34, -60, 290, 24, 9, ((-16, -6), (12, -16), (6, 14)))


def import_export(pen):
    pen.line((30, 88), (30, 22), w=8)
    pen.poly((12, 34), (30, 10), (48, 34))
    pen.line((70, 12), (70, 78), w=8)
    pen.poly((52, 66), (70, 90), (88, 66))


def log(pen):
    pen.frame(16, 6, 68, 88, 6)
    for y, right in ((26, 70), (42, 70), (58, 62), (74, 54)):
        pen.line((30, y), (right, y), w=6)


def more(pen):
    for x in (20, 50, 80):
        pen.dot(x, 50, 10)


# The panel's buttons by picture name (the button's object name).
PANEL_SYMBOLS = {
    "SystemConfig": gear, "Network": network, "EncodeConfig": film, "CameraParam": camera, "OutputMode": overlay,
    "PTZConfig": ptz, "UARTConfig": serial_port, "VersionInfo": info, "VideoDetect": eye,
    "CameraMasking": masking, "VideoLoss": video_loss, "ExceptionHandling": warning,
    "AlarmInfoVideoAnalyse": analysis, "HumanMotionDetect": person_moving, "LicensePlateDetect": plate,
    "AlarmIn": alarm_in, "AlarmOut": alarm_out, "DiskManager": disk, "RecordSettings": record, "Pictures": picture,
    "DigitalChannel": digital_channel, "ChannelMode": channel_mode, "ChannelStatus": channel_status,
    "DeviceUserManager": users, "Default": restore, "ImportExport": import_export, "Log": log, "MoreFunction": more,
}

TILE = 96       # the panel's button size comes from the normal picture
SYMBOL = 36     # the symbol's side; the label starts 40 pixels down


def panel_tile(symbol, face, edge, colour):
    c = Canvas(TILE, TILE)
    c.rounded_rect(1, 1, TILE - 2, TILE - 2, 10, edge)
    c.rounded_rect(2.5, 2.5, TILE - 5, TILE - 5, 9, face)
    symbol(Pen(c, ((TILE - SYMBOL) / 2, 6, SYMBOL), colour))
    return c


def panel_symbol(symbol, size, colour, margin=0.05):
    """The bare symbol filling a size x size picture but for a margin (a share of the side)."""
    c = Canvas(size, size)
    symbol(Pen(c, (size * margin, size * margin, size * (1 - 2 * margin)), colour))
    return c


def draw_panel_buttons(root, look):
    buttons = os.path.join(root, "buttons")
    face = look["backdrop"] + (255,)
    for name, symbol in PANEL_SYMBOLS.items():
        write_png(os.path.join(buttons, name + "_normal.png"), panel_tile(symbol, face, look["hover"], look["glyph"]))
        write_png(os.path.join(buttons, name + "_press.png"),
                  panel_tile(symbol, look["hover"], look["accent"], look["accent"]))
        write_png(os.path.join(buttons, name + "_dis.png"), panel_tile(symbol, face, look["hover"], look["hover"]))
        write_png(os.path.join(buttons, name + ".png"), panel_symbol(symbol, 32, look["glyph"]))


# ------------------------------------------------------------- record list --

# The record list's operation buttons, 120 x 16, carry their white label on
# a pill: download, download by time, cancel, go to the downloaded file, and
# the by-time download's progress in sixteen steps.
PILL_W, PILL_H = 120, 16
PROGRESS_STEPS = 16


def pill(colour, done=None, track=None):
    """A rounded bar; with done (0-1) only that share has colour, the rest is track."""
    c = Canvas(PILL_W, PILL_H)
    if done is None:
        c.rounded_rect(0, 0, PILL_W, PILL_H, PILL_H / 2, colour)
        return c
    c.rounded_rect(0, 0, PILL_W, PILL_H, PILL_H / 2, track)
    width = PILL_W * done
    cx, hw, r = PILL_W / 2, PILL_W / 2, PILL_H / 2

    def distance(px, py):
        # the pill, cut off at the share done
        qx, qy = abs(px - cx) - hw + r, abs(py - r)
        inside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
        return max(inside, px - width)

    c.fill(distance, colour)
    return c


def shade(colour, amount):
    """colour moved towards white (amount > 0) or black (amount < 0)."""
    r, g, b, a = colour
    target = 255 if amount > 0 else 0
    k = abs(amount)
    return tuple(round(v + (target - v) * k) for v in (r, g, b)) + (a,)


def draw_record_list_buttons(root, look):
    icons = os.path.join(root, "icons")
    kinds = {"Download": look["accent"], "TimeDownload": (40, 150, 150, 255),
             "DownloadCancel": (225, 120, 40, 255), "Downloaded": (40, 160, 80, 255)}
    for name, colour in kinds.items():
        write_png(os.path.join(icons, name + ".png"), pill(colour))
        write_png(os.path.join(icons, name + "_hover.png"), pill(shade(colour, -0.2)))
    track = shade(look["glyph"], 0.5) if look["glyph"][0] < 128 else shade(look["glyph"], -0.55)
    for step in range(1, PROGRESS_STEPS + 1):
        write_png(os.path.join(icons, "TimeDownload%d.png" % step),
                  pill(kinds["TimeDownload"], step / PROGRESS_STEPS, track))


# ------------------------------------------------------------ panel toggles --

# The playback page's slim toggles that fold the search form (9 x 220, arrows
# left and right) and the record panel (220 x 9, arrows up and down) away.
TOGGLE_LONG, TOGGLE_SHORT = 220, 9


def panel_toggle(direction, track, arrow):
    across = direction in ("Up", "Down")
    w, h = (TOGGLE_LONG, TOGGLE_SHORT) if across else (TOGGLE_SHORT, TOGGLE_LONG)
    c = Canvas(w, h)
    c.rounded_rect(0, 0, w, h, 3, track)
    mx, my = w / 2, h / 2
    sign = -1 if direction in ("Left", "Up") else 1
    if across:
        tip = (mx, my + sign * 2.5)
        c.line(mx - 5, my - sign * 2, *tip, 1.6, arrow)
        c.line(mx + 5, my - sign * 2, *tip, 1.6, arrow)
    else:
        tip = (mx + sign * 2.5, my)
        c.line(mx - sign * 2, my - 5, *tip, 1.6, arrow)
        c.line(mx - sign * 2, my + 5, *tip, 1.6, arrow)
    return c


def draw_panel_toggles(root, look):
    for direction in ("Left", "Right", "Up", "Down"):
        write_png(os.path.join(root, "icons", "Panel%sArrow.png" % direction),
                  panel_toggle(direction, look["hover"], look["glyph"]))


# ----------------------------------------------------------- scheme buttons --

# The video wall's scheme bar: save the scheme, save it under a new name and
# add a tour plan; the symbol fills its 42 x 42 button on the light tool face.
SCHEME_SIDE = 42


def floppy(pen):
    pen.outline((12, 10), (76, 10), (90, 24), (90, 90), (12, 90), w=8)
    pen.block(30, 10, 36, 24, 2)
    pen.frame(28, 54, 46, 28, 3, 7)


def save_as(pen):
    pen.outline((8, 10), (62, 10), (74, 22), (74, 74), (8, 74), w=8)
    pen.block(24, 10, 30, 20, 2)
    pen.line((54, 92), (92, 54), w=10)
    pen.poly((44, 96), (50, 82), (58, 90))


def tour_plan(pen):
    pen.arrow_arc(44, 50, 32, -70, 300, 20, 8, ((-14, -8), (12, -14), (4, 12)))
    pen.line((82, 62), (82, 94), w=8)
    pen.line((66, 78), (98, 78), w=8)


SCHEME_SYMBOLS = {"PreProgramSave": floppy, "PreProgramResave": save_as, "AddTourPlan": tour_plan}


def draw_scheme_buttons(root, look):
    for name, symbol in SCHEME_SYMBOLS.items():
        c = Canvas(SCHEME_SIDE, SCHEME_SIDE)
        symbol(Pen(c, (SCHEME_SIDE * 0.2, SCHEME_SIDE * 0.2, SCHEME_SIDE * 0.6), look["glyph"]))
        write_png(os.path.join(root, "icons", name + ".png"), c)


def draw(name, look):
    root = os.path.join(RESOURCES, "skin", name)
    draw_playback_buttons(root, look)
    draw_panel_buttons(root, look)
    draw_record_list_buttons(root, look)
    draw_panel_toggles(root, look)
    draw_scheme_buttons(root, look)


def main():
    for name, look in SKINS.items():
        draw(name, look)


if __name__ == "__main__":
    main()
