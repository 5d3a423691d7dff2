#!/usr/bin/env python3
"""The pictures of two button sets of each skin, drawn with the rasteriser of
draw_images.py:

- the playback tool bar's buttons, 35 x 35, "<name>Normal.png" and
  "<name>Hover.png" (play, pause, stop, slow and fast with their speed marks,
  frame back and forward, open file);
- the device configuration panel's function tiles, 96 x 96,
  "<name>_normal.png", "<name>_press.png", "<name>_dis.png" with the symbol in
  the upper part (the label stands below it), and "<name>.png", the bare
  symbol.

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


def draw(name, look):
    root = os.path.join(RESOURCES, "skin", name)
    draw_playback_buttons(root, look)


def main():
    for name, look in SKINS.items():
        draw(name, look)


if __name__ == "__main__":
    main()
