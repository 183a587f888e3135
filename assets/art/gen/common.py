"""Shared helpers for the art generators: SVG documents, colours, wrapped tiling."""

import os
import random

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Palette: warm fire, cool ice, temple stone.
FIRE = dict(
    red="#E8322B", orange="#FF7A1A", yellow="#FFD23F", pale="#FFF1A8",
    dark="#A3161B", line="#5E1712", skin="#FFC07A", skin2="#FF9A45",
)
ICE = dict(
    cyan="#5CE1FF", blue="#2C8BE8", deep="#1B4FA8", pale="#DDF8FF",
    line="#143A6E", skin="#E8FBFF", skin2="#9ADFF5",
)
STONE = dict(base="#8F7F63", light="#B4A27E", dark="#5E523F", mortar="#4A4032")
WALL = dict(base="#3C4A47", light="#4E5E5A", dark="#2C3634", mortar="#222A29")
MOSS = dict(light="#8DD65A", mid="#5DAE3C", dark="#3B7E2B")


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


def bricks(w, h, rows, bw, pal, seed, mortar=2.5, radius=3, vary=0.08, speckle=True):
    """Seamless running-bond brick fill of a w x h tile."""
    r = rng(seed)
    rh = h / rows
    out = [f'<rect width="{w}" height="{h}" fill="{pal["mortar"]}"/>']
    for row in range(rows):
        off = (bw / 2) * (row % 2)
        y = row * rh
        x = -off
        while x < w:
            col = shade(pal["base"], r.uniform(-vary, vary))
            bx, by = x + mortar / 2, y + mortar / 2
            ww, hh = bw - mortar, rh - mortar

            def one(dx, dy, bx=bx, by=by, ww=ww, hh=hh, col=col):
                return (
                    f'<rect x="{bx + dx:.1f}" y="{by + dy:.1f}" width="{ww:.1f}" height="{hh:.1f}" '
                    f'rx="{radius}" fill="{col}"/>'
                    f'<rect x="{bx + dx + 1.5:.1f}" y="{by + dy + 1:.1f}" width="{ww - 3:.1f}" height="2" '
                    f'rx="1" fill="{pal["light"]}" opacity="0.55"/>'
                    f'<rect x="{bx + dx + 1.5:.1f}" y="{by + dy + hh - 3:.1f}" width="{ww - 3:.1f}" height="2" '
                    f'rx="1" fill="{pal["dark"]}" opacity="0.5"/>'
                )

            out.append(one(0, 0))
            if x < 0:
                out.append(one(w, 0))
            if x + bw > w:
                out.append(one(-w, 0))
            x += bw
    if speckle:
        for _ in range(int(w * h / 500)):
            sx, sy, sr = r.uniform(0, w), r.uniform(0, h), r.uniform(0.6, 1.6)
            c = pal["dark"] if r.random() < 0.6 else pal["light"]
            out.append(wrapped(w, h, lambda dx, dy, sx=sx, sy=sy, sr=sr, c=c:
                               f'<circle cx="{sx + dx:.1f}" cy="{sy + dy:.1f}" r="{sr:.1f}" fill="{c}" opacity="0.45"/>'))
    return "".join(out)
