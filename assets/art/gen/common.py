"""Shared helpers for the art generators: SVG documents, colours, wrapped tiling."""

import os
import random

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Palette: warm fire, cool ice, and the rift between them: basalt with ember seams, glacier ice.
FIRE = dict(
    red="#E8322B", orange="#FF7A1A", yellow="#FFD23F", pale="#FFF1A8",
    dark="#A3161B", line="#5E1712", skin="#FFC07A", skin2="#FF9A45",
)
ICE = dict(
    cyan="#5CE1FF", blue="#2C8BE8", deep="#1B4FA8", pale="#DDF8FF",
    line="#143A6E", skin="#E8FBFF", skin2="#9ADFF5",
)
# Cut basalt for the mechanisms' housings and door arches: a shade lighter than the ground so they
# read in front of it.
STONE = dict(base="#6C6878", light="#9A95A8", dark="#46434F", mortar="#24222A")
BASALT = dict(base="#534C55", light="#776E7A", dark="#37323B", mortar="#1A1719")
BACK = dict(base="#252833", light="#30343F", dark="#1D2029", mortar="#15171D")
EMBER = dict(hot="#FFD27A", glow="#FF7A1A", deep="#C8361A")
GLACIER = dict(base="#8FD3F0", light="#E6F9FF", dark="#4E9CCB", mortar="#3A7FB0", deep="#1E4E7E")


def doc(w, h, body, defs=""):
    """A complete SVG document of w x h pixels (viewBox in the same pixels)."""
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">\n{d}{body}\n</svg>\n'
    )


def write(rel, w, h, body, defs=""):
    path = os.path.join(ART, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(doc(w, h, body, defs))


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    """Linear gradient in object bounding-box units; stops = [(offset, colour[, opacity])]."""
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a[0]}"' if a else "") + "/>"
        for o, c, *a in stops
    )
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a[0]}"' if a else "") + "/>"
        for o, c, *a in stops
    )
    f = (f' fx="{fx}"' if fx is not None else "") + (f' fy="{fy}"' if fy is not None else "")
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}</radialGradient>'


def wrapped(w, h, draw, margin=None):
    """Draw a shape at its place and shifted by one tile in each direction so the tile repeats
    without seams; draw(dx, dy) returns the SVG of one copy."""
    out = []
    for dx in (-w, 0, w):
        for dy in (-h, 0, h):
            out.append(draw(dx, dy))
    return "".join(out)


def shade(hex_, f):
    """Lighten (f > 0) or darken (f < 0) a #RRGGBB colour by fraction f."""
    r, g, b = (int(hex_[i:i + 2], 16) for i in (1, 3, 5))
    if f >= 0:
        r, g, b = (int(c + (255 - c) * f) for c in (r, g, b))
    else:
        r, g, b = (int(c * (1 + f)) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


def rng(name):
    # Seeded per sprite so regenerating gives byte-identical SVGs.
    return random.Random(name)

