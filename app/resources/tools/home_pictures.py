#!/usr/bin/env python3
"""The home page's function buttons, in each skin, drawn with the rasteriser
of draw_images.py: each function has its own tile, 140 x 100,
"home_<function>_normal.png", "_press.png" and "_dis.png", with the
function's symbol in the upper part (the label stands below it, from 60
pixels down). The symbols are those of the function's tab and configuration
buttons where it has one.

    python3 app/resources/tools/home_pictures.py   (draws only these)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_images import RESOURCES, SKINS, Canvas, write_png  # noqa: E402
from button_pictures import Pen, alarm_in, bell, gear, import_export, log, record, users  # noqa: E402
from tab_pictures import calendar, device_config, devices, live_view, local_playback, remote_playback, tour  # noqa: E402,E501

# ---------------------------------------------------------------- symbols --
# Each draws in a 100 x 100 square (see Pen).


def map_pin(pen):
    """A folded map with a pin on it."""
    pen.poly((6, 30), (34, 20), (34, 90), (6, 96))
    pen.poly((38, 20), (62, 30), (62, 96), (38, 90))
    pen.poly((66, 30), (94, 20), (94, 90), (66, 96))
    pen.dot(64, 30, 20)
    pen.poly((48, 38), (80, 38), (64, 66))


def tv_wall(pen):
    """Six screens of a wall on a stand."""
    for row in range(2):
        for col in range(3):
            pen.block(6 + col * 30, 10 + row * 30, 26, 26, 3)
    pen.line((50, 70), (50, 84))
    pen.line((26, 88), (74, 88))


def upgrade(pen):
    """An arrow rising out of a bar: new firmware for many devices."""
    pen.poly((50, 6), (86, 44), (62, 44), (62, 70), (38, 70), (38, 44), (14, 44))
    pen.block(10, 80, 80, 12, 4)


def cloud(pen):
    pen.dot(34, 58, 22)
    pen.dot(58, 46, 28)
    pen.dot(76, 64, 18)
    pen.block(12, 62, 80, 24, 12)


# The home page's functions by picture name, in the page's order.
FUNCTIONS = {
    "Monitor": live_view, "RemotePlayback": remote_playback, "LocalPlayback": local_playback,
    "DeviceManager": devices, "AlarmInfo": bell, "EMap": map_pin,
    "DeviceConfig": device_config, "AlarmConfig": alarm_in, "RecordSettings": record,
    "RecordPlan": calendar, "SystemConfig": gear, "ClientUsers": users, "TourList": tour,
    "Logs": log, "Backup": import_export, "TvWall": tv_wall, "BatchUpgrade": upgrade, "Cloud": cloud,
}

TILE_W, TILE_H = 140, 100
SYMBOL = 44


def function_tile(symbol, face, edge, colour):
    c = Canvas(TILE_W, TILE_H)
    c.rounded_rect(1, 1, TILE_W - 2, TILE_H - 2, 10, edge)
    c.rounded_rect(3, 3, TILE_W - 6, TILE_H - 6, 8, face)
    symbol(Pen(c, ((TILE_W - SYMBOL) / 2, 10, SYMBOL), colour))
    return c


def draw(name, look):
    buttons = os.path.join(RESOURCES, "skin", name, "buttons")
    face = look["backdrop"] + (255,)
    hover, glyph, accent = look["hover"], look["glyph"], look["accent"]
    for picture, symbol in FUNCTIONS.items():
        base = os.path.join(buttons, "home_" + picture)
        write_png(base + "_normal.png", function_tile(symbol, face, hover, glyph))
        write_png(base + "_press.png", function_tile(symbol, hover, accent, accent))
        write_png(base + "_dis.png", function_tile(symbol, face, hover, hover))


if __name__ == "__main__":
    for skin, look_ in SKINS.items():
        draw(skin, look_)
