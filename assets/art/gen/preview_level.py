#!/usr/bin/env python3
"""Composes a small mock level from the committed PNGs to judge how the art reads together.
   preview_level.py OUT.png"""

import base64
import os
import subprocess
import sys

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
U = 60  # preview pixels per world unit (a 1280 x 720 phone view shows about 21 x 12 units)


def img(rel, x, y, w, h):
    # x, y: world position of the sprite's top-left corner (y grows downwards here).
    data = base64.b64encode(open(os.path.join(ART, rel + ".png"), "rb").read()).decode()
    return (f'<image x="{x * U:.1f}" y="{y * U:.1f}" width="{w * U:.1f}" height="{h * U:.1f}" '
            f'preserveAspectRatio="none" href="data:image/png;base64,{data}"/>')


def main():
    out = sys.argv[1]
    cols, rows = 21, 12
    p = [img("bg/rift_bg", 0, 0, cols, rows)]
    for x in range(cols):
        for y in range(rows):
            p.append(f'<g opacity="0.0">{""}</g>')
    for y in range(0, 3):
        for x in range(0, cols):
            p.append(img("tiles/basalt_wall", x, y + 3, 1, 1))
    floor = 10
    for x in range(cols):
        kind = "basalt_top"
        if 5 <= x <= 6:
            kind = None
        if 11 <= x <= 12:
            kind = None
        if kind:
            p.append(img("tiles/" + kind, x, floor, 1, 1))
        p.append(img("tiles/basalt", x, floor + 1, 1, 1))
    p += [img("tiles/water", 5, floor + 0.3, 1, 0.7), img("tiles/water", 6, floor + 0.3, 1, 0.7),
          img("tiles/lava", 11, floor + 0.3, 1, 0.7), img("tiles/lava", 12, floor + 0.3, 1, 0.7)]
    for x in (5, 6, 11, 12):
        p.append(img("tiles/basalt", x, floor + 1, 1, 1))
    for x in range(14, 18):
        p.append(img("tiles/basalt_top", x, 7, 1, 1))
    p += [img("tiles/slope_up", 13, 7, 1, 1), img("tiles/basalt", 13, 8, 1, 1), img("tiles/basalt", 13, 9, 1, 1)]
    for x in range(14, 18):
        p += [img("tiles/basalt", x, 8, 1, 1), img("tiles/basalt", x, 9, 1, 1)]
    p += [img("tiles/slope_down", 18, 7, 1, 1), img("tiles/basalt", 18, 8, 1, 1), img("tiles/basalt", 18, 9, 1, 1)]
    for x in range(1, 4):
        p.append(img("tiles/snow", x, 6, 1, 0.5))
        p.append(img("tiles/frozen_ground", x + 7, 6, 1, 0.5))
        p.append(img("tiles/black_pool", x + 7, floor - 0.5 + 0.0, 1, 0.0) if False else "")
    p += [img("objects/fire_door", 15, 5.6, 1, 1.4), img("objects/ice_door_open", 16.4, 5.6, 1, 1.4),
          img("objects/box", 8, floor - 1, 1, 1),
          img("objects/diamond_red", 2, 8.5, 0.5, 0.5), img("objects/diamond_blue", 3, 8.5, 0.5, 0.5),
          img("objects/diamond_white", 9.25, 5.2, 0.5, 0.5),
          img("characters/fire_glow", 1.6, 8.2, 1.6, 1.6), img("characters/fire_body", 2, 9, 0.8, 1),
          img("characters/fire_head", 2, 9, 0.8, 1),
          img("characters/ice_glow", 3.1, 8.2, 1.6, 1.6), img("characters/ice_run_0", 3.5, 9, 0.8, 1)]
    for rel in ("objects/moving_platform", "objects/gate", "objects/push_pad", "objects/lever_base"):
        if not os.path.exists(os.path.join(ART, rel + ".png")):
            continue
        if rel.endswith("platform"):
            p.append(img(rel, 5, 7.5, 3, 0.4))
        elif rel.endswith("gate"):
            p.append(img(rel, 19.5, 7, 0.4, 3))
        elif rel.endswith("pad"):
            p.append(img(rel, 9.5, floor - 0.4, 1, 0.4))
        else:
            p.append(img(rel, 14.5, 6.5, 1, 0.5))
    p += [img("objects/beam_emitter", 0.2, 4.2, 0.6, 0.6), img("objects/mirror", 11.5, 4.4, 1, 0.2)]
    p += [img("objects/light_beam", 0.8 + k * 0.64, 4.42, 0.64, 0.16) for k in range(17)]
    p += [img("objects/chain_link", 20.34, y * 0.64, 0.32, 0.64) for y in range(6)]
    p += [img("objects/chain_head", 20.3, 3.8, 0.4, 0.4)]
    p += [img("objects/switch_base", 15.5, floor - 0.24, 1, 0.24), img("objects/switch_plate", 15.65, floor - 0.34, 0.7, 0.16)]
    # UI in reference pixels; this preview is about 1260 x 720, near enough to 1280 x 720.
    ui = lambda rel, x, y, w, h: img("ui/" + rel, x / U, y / U, w / U, h / U)
    p += [ui("btn_left", 30, 560, 140, 140), ui("btn_right_pressed", 190, 560, 140, 140),
          ui("btn_swap", 930, 560, 140, 140), ui("btn_jump", 1090, 560, 140, 140),
          ui("btn_pause", 1160, 16, 80, 80), ui("ima_red", 20, 20, 64, 64),
          ui("icon_diamond_red", 100, 32, 40, 40), ui("icon_diamond_blue", 150, 32, 40, 40),
          ui("icon_diamond_white", 200, 32, 40, 40)]
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * U}" height="{rows * U}">' + "".join(p) + "</svg>")
    open(out + ".svg", "w").write(svg)
    subprocess.run(["rsvg-convert", "-o", out, out + ".svg"], check=True)
    os.remove(out + ".svg")


main()
