#!/usr/bin/env python3
"""The pictures of the main window's tab bar and of the system configuration
page's side tabs, in each skin, drawn with the rasteriser of draw_images.py:

- a function tab, 146 x 80, is "<name>.png" (at rest: the symbol alone over the
  bar), "<name>_hover.png" and "<name>_checked.png" (the symbol in white on an
  accent face, since the tab's text turns near-white then); its label stands
  below the symbol, from 60 pixels down;
- the home and device configuration functions only name a small icon (their
  tabs are drawn plain), 32 x 32;
- the system configuration page's side tabs: 25 x 25 "<name>.png" and, for the
  current tab on its white face beside its blue label, "<name>_hover.png" in
  the accent colour.

    python3 app/resources/tools/tab_pictures.py   (draws only these)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_images import RESOURCES, SKINS, Canvas, write_png  # noqa: E402
from button_pictures import Pen, gear, panel_symbol, screen, shade  # noqa: E402

WHITE = (255, 255, 255, 255)

# ---------------------------------------------------------------- symbols --
# Each draws in a 100 x 100 square (see Pen).


def home(pen):
    pen.outline((50, 8), (94, 48), (6, 48), w=8)
    pen.frame(18, 46, 64, 46, 4, 8)
    pen.block(42, 62, 16, 30, 2)


def live_view(pen):
    screen(pen)
    for x, y in ((16, 22), (52, 22), (16, 44), (52, 44)):
        pen.block(x, y, 32, 18, 3)


def devices(pen):
    for y in (10, 40, 70):
        pen.frame(8, y, 84, 22, 5, 7)
        pen.dot(22, y + 11, 5)
        pen.line((60, y + 11), (80, y + 11), w=6)


def remote_playback(pen):
    screen(pen)
    pen.poly((40, 26), (64, 43), (40, 60))


def local_playback(pen):
    pen.block(6, 14, 36, 18, 5)
    pen.frame(6, 24, 88, 64, 7)
    pen.poly((40, 40), (64, 56), (40, 72))


def sliders(pen):
    for y, knob in ((20, 66), (50, 30), (80, 56)):
        pen.line((8, y), (92, y), w=7)
        pen.dot(knob, y, 12)


def device_config(pen):
    pen.frame(6, 12, 88, 58, 8)
    pen.line((50, 70), (50, 84))
    pen.line((28, 88), (72, 88))
    for y, knob in ((28, 62), (54, 38)):
        pen.line((20, y), (80, y), w=6)
        pen.dot(knob, y, 9)


def calendar(pen):
    pen.frame(8, 16, 84, 76, 8)
    pen.line((8, 36), (92, 36), w=7)
    pen.line((30, 6), (30, 24), w=8)
    pen.line((70, 6), (70, 24), w=8)
    for row in range(2):
        for col in range(3):
            pen.block(22 + col * 22, 48 + row * 20, 12, 11, 2)


def folder(pen):
    pen.block(6, 14, 38, 18, 5)
    pen.frame(6, 24, 88, 64, 7)
    pen.line((22, 46), (78, 46), w=6)


def tour(pen):
    """Two arrows chasing each other round a circle: the views take turns."""
    steps = 12
    for start in (-150, 30):
        points = []
        for i in range(steps + 1):
            a = math.radians(start + 130 * i / steps)
            points.append((50 + math.cos(a) * 36, 50 + math.sin(a) * 36))
        pen.line(*points, w=9)
        a = math.radians(start + 130)
        end = (50 + math.cos(a) * 36, 50 + math.sin(a) * 36)
        along = (-math.sin(a), math.cos(a))
        out = (math.cos(a), math.sin(a))
        pen.poly((end[0] + along[0] * 16, end[1] + along[1] * 16), (end[0] + out[0] * 14, end[1] + out[1] * 14),
                 (end[0] - out[0] * 14, end[1] - out[1] * 14))


def layout_grid(pen):
    """Four windows of a layout: one tour project."""
    for col in range(2):
        for row in range(2):
            pen.block(14 + col * 40, 14 + row * 40, 32, 32, 5)


# The tabs that carry pictures, by picture name.
FUNCTION_TABS = {
    "Monitor": live_view, "DeviceManager": devices, "RemotePlayBack": remote_playback,
    "LocalPlayBack": local_playback, "SystemConfigTab": gear, "RecordPlan": calendar,
}
# The functions that only name a small icon.
FUNCTION_ICONS = {"Home": home, "DeviceConfig": device_config}
SIDE_TABS = {"baseConfig": sliders, "pathConfig": folder, "tourConfig": tour}
# The tour groups tree's root and group rows.
TREE_ICONS = {"tourList": tour, "tourTask": layout_grid}

TAB_W, TAB_H = 146, 80
TAB_SYMBOL = 40  # the label starts 60 pixels down


def function_tab(symbol, colour, face=None):
    c = Canvas(TAB_W, TAB_H)
    if face:
        c.rounded_rect(2, 2, TAB_W - 4, TAB_H - 4, 8, face)
    symbol(Pen(c, ((TAB_W - TAB_SYMBOL) / 2, 10, TAB_SYMBOL), colour))
    return c


def bare_symbol(symbol, size, colour):
    return panel_symbol(symbol, size, colour, margin=0.06)


def draw(name, look):
    root = os.path.join(RESOURCES, "skin", name)
    buttons, icons = os.path.join(root, "buttons"), os.path.join(root, "icons")
    for picture, symbol in FUNCTION_TABS.items():
        write_png(os.path.join(buttons, picture + ".png"), function_tab(symbol, look["glyph"]))
        write_png(os.path.join(buttons, picture + "_hover.png"), function_tab(symbol, WHITE, look["accent"]))
        write_png(os.path.join(buttons, picture + "_checked.png"),
                  function_tab(symbol, WHITE, shade(look["accent"], -0.25)))
    for picture, symbol in FUNCTION_ICONS.items():
        write_png(os.path.join(buttons, picture + ".png"), bare_symbol(symbol, 32, look["glyph"]))
    for picture, symbol in SIDE_TABS.items():
        write_png(os.path.join(icons, picture + ".png"), bare_symbol(symbol, 25, look["glyph"]))
        write_png(os.path.join(icons, picture + "_hover.png"), bare_symbol(symbol, 25, look["accent"]))
    for picture, symbol in TREE_ICONS.items():
        write_png(os.path.join(buttons, picture + ".png"), bare_symbol(symbol, 22, look["glyph"]))


def main():
    for name, look in SKINS.items():
        draw(name, look)


if __name__ == "__main__":
    main()
