"""Level objects. 100 px per world unit; sizes are in each write() call."""

import math

from common import FIRE, ICE, STONE, lin, rad, shade, write

D = "objects/"
GOLD = dict(light="#FFE38A", mid="#E8B33A", dark="#9A6A14", line="#5C3D0A")


# ---------------------------------------------------------------- doors (1 x 1.4)

def flame_emblem(cx, cy, s):
    return (f'<path d="M{cx},{cy - s} C{cx + s * 0.9},{cy - s * 0.2} {cx + s * 0.8},{cy + s * 0.9} {cx},{cy + s * 0.9} '
            f'C{cx - s * 0.8},{cy + s * 0.9} {cx - s * 0.9},{cy - s * 0.1} {cx - s * 0.25},{cy - s * 0.45} '
            f'C{cx - s * 0.3},{cy} {cx - s * 0.05},{cy + s * 0.1} {cx},{cy - s} Z" fill="{FIRE["yellow"]}" '
            f'stroke="{FIRE["line"]}" stroke-width="2"/>'
            f'<path d="M{cx},{cy - s * 0.1} C{cx + s * 0.45},{cy + s * 0.25} {cx + s * 0.35},{cy + s * 0.75} {cx},{cy + s * 0.75} '
            f'C{cx - s * 0.35},{cy + s * 0.75} {cx - s * 0.4},{cy + s * 0.3} {cx},{cy - s * 0.1} Z" fill="{FIRE["orange"]}"/>')


def crystal_emblem(cx, cy, s):
    arms = ""
    for a in range(0, 180, 60):
        t = math.radians(a)
        dx, dy = math.sin(t) * s, -math.cos(t) * s
        arms += (f'<line x1="{cx - dx:.1f}" y1="{cy - dy:.1f}" x2="{cx + dx:.1f}" y2="{cy + dy:.1f}" '
                 f'stroke="{ICE["line"]}" stroke-width="6.5" stroke-linecap="round"/>')
    inner = ""
    for a in range(0, 180, 60):
        t = math.radians(a)
        dx, dy = math.sin(t) * s, -math.cos(t) * s
        inner += (f'<line x1="{cx - dx:.1f}" y1="{cy - dy:.1f}" x2="{cx + dx:.1f}" y2="{cy + dy:.1f}" '
                  f'stroke="{ICE["pale"]}" stroke-width="3" stroke-linecap="round"/>')
    return arms + inner + (f'<polygon points="{cx},{cy - s * 0.4} {cx + s * 0.35},{cy} {cx},{cy + s * 0.4} {cx - s * 0.35},{cy}" '
                           f'fill="{ICE["cyan"]}" stroke="{ICE["line"]}" stroke-width="1.5"/>')


OUTER = "M5,140 V48 A45,45 0 0 1 95,48 V140 Z"
INNER = "M19,140 V54 A31,31 0 0 1 81,54 V140 Z"


def door(kind, open_):
    pal = FIRE if kind == "fire" else ICE
    hi, lo = (FIRE["orange"], FIRE["dark"]) if kind == "fire" else (ICE["cyan"], ICE["deep"])
    gem = FIRE["red"] if kind == "fire" else ICE["blue"]
    defs = (lin("fr", [(0, STONE["light"]), (1, STONE["base"])], 0, 0, 1, 1)
            + lin("pn", [(0, hi), (1, lo)], 0, 0, 0, 1)
            + rad("in", [(0, pal["yellow"] if kind == "fire" else ICE["pale"]), (0.5, hi, 0.9), (1, "#1A1014" if kind == "fire" else "#0B1A2E")],
                  0.5, 0.75, 0.7)
            + f'<clipPath id="op"><path d="{INNER}"/></clipPath>')
    # Voussoir joints radiate from the arch centre.
    joints = "".join(
        f'<line x1="{50 + math.cos(math.radians(a)) * 31:.1f}" y1="{48 - math.sin(math.radians(a)) * 31:.1f}" '
        f'x2="{50 + math.cos(math.radians(a)) * 45:.1f}" y2="{48 - math.sin(math.radians(a)) * 45:.1f}" '
        f'stroke="{STONE["dark"]}" stroke-width="2"/>' for a in (20, 50, 75, 105, 130, 160))
    side_joints = "".join(f'<line x1="5" y1="{y}" x2="19" y2="{y}" stroke="{STONE["dark"]}" stroke-width="2"/>'
                          f'<line x1="81" y1="{y}" x2="95" y2="{y}" stroke="{STONE["dark"]}" stroke-width="2"/>'
                          for y in (72, 98, 122))
    s = (f'<path d="{OUTER}" fill="url(#fr)" stroke="{STONE["mortar"]}" stroke-width="3"/>{joints}{side_joints}')
    if open_:
        s += (f'<path d="{INNER}" fill="url(#in)"/>'
              f'<g clip-path="url(#op)"><rect x="19" y="20" width="62" height="22" fill="url(#pn)"/>'
              f'<rect x="19" y="38" width="62" height="5" fill="{pal["line"]}"/>'
              + "".join(f'<rect x="{x}" y="20" width="3" height="18" fill="{pal["line"]}" opacity="0.45"/>' for x in (33, 48, 63))
              + '</g>'
              + f'<ellipse cx="50" cy="134" rx="26" ry="5" fill="{hi}" opacity="0.55"/>')
    else:
        s += (f'<path d="{INNER}" fill="url(#pn)"/>'
              + "".join(f'<line x1="{x}" y1="{30 if 35 < x < 65 else 40}" x2="{x}" y2="140" stroke="{pal["line"]}" '
                        f'stroke-width="2" opacity="0.45" clip-path="url(#op)"/>' for x in (34, 50, 66))
              + f'<rect x="19" y="80" width="62" height="6" fill="{pal["line"]}" opacity="0.35"/>'
              f'<circle cx="50" cy="96" r="19" fill="{pal["line"]}" opacity="0.35"/>'
              f'<circle cx="50" cy="94" r="18" fill="{shade(lo, -0.2)}" stroke="{GOLD["mid"]}" stroke-width="3"/>'
              + (flame_emblem(50, 96, 12) if kind == "fire" else crystal_emblem(50, 94, 12)))
    s += (f'<path d="{INNER}" fill="none" stroke="{hi}" stroke-width="3"/>'
          f'<polygon points="50,2 58,10 50,18 42,10" fill="{gem}" stroke="{GOLD["line"]}" stroke-width="2"/>'
          f'<polygon points="50,5 54,10 50,10" fill="#FFFFFF" opacity="0.7"/>'
          f'<rect x="0" y="132" width="100" height="8" rx="2" fill="{STONE["base"]}" stroke="{STONE["mortar"]}" stroke-width="2"/>')
    write(D + f"{kind}_door" + ("_open" if open_ else ""), 100, 140, s, defs)


# ---------------------------------------------------------------- diamonds (0.5 x 0.5)

GEMS = {
    "red": ("#FF8A95", "#FF3B4E", "#C4162E", "#6E0A1A"),
    "blue": ("#9FE4FF", "#3AA6FF", "#1560C8", "#0B2F6A"),
    "white": ("#FFFFFF", "#E9EEF8", "#B8C2D8", "#4E5670"),
}


def gem(colour, size):
    lt, md, dk, ln = GEMS[colour]
    k = size / 50.0
    P = lambda pts: " ".join(f"{x * k:.1f},{y * k:.1f}" for x, y in pts)
    s = (f'<polygon points="{P([(5, 19), (15, 8), (35, 8), (45, 19), (25, 45)])}" fill="{ln}" stroke="{ln}" '
         f'stroke-width="{4 * k:.1f}" stroke-linejoin="round"/>'
         f'<polygon points="{P([(5, 19), (15, 8), (19, 19)])}" fill="{md}"/>'
         f'<polygon points="{P([(15, 8), (35, 8), (31, 19), (19, 19)])}" fill="{lt}"/>'
         f'<polygon points="{P([(35, 8), (45, 19), (31, 19)])}" fill="{md}"/>'
         f'<polygon points="{P([(5, 19), (19, 19), (25, 45)])}" fill="{md}"/>'
         f'<polygon points="{P([(19, 19), (31, 19), (25, 45)])}" fill="{shade(md, 0.25)}"/>'
         f'<polygon points="{P([(31, 19), (45, 19), (25, 45)])}" fill="{dk}"/>'
         f'<polygon points="{P([(17, 10), (24, 10), (21, 17)])}" fill="#FFFFFF" opacity="0.8"/>'
         f'<circle cx="{38 * k:.1f}" cy="{9 * k:.1f}" r="{2.2 * k:.1f}" fill="#FFFFFF"/>')
    return s


# ---------------------------------------------------------------- box (1 x 1)

def box():
    wood, wl, wd, ln = "#C68A4A", "#E0AC6C", "#8A5A2B", "#4A2E12"
    s = (f'<rect x="2" y="2" width="96" height="96" rx="6" fill="{wd}" stroke="{ln}" stroke-width="4"/>'
         + "".join(f'<rect x="12" y="{y}" width="76" height="{h}" rx="2" fill="{wood}"/>'
                   f'<rect x="12" y="{y}" width="76" height="2.5" fill="{wl}"/>'
                   for y, h in ((12, 24), (38, 24), (64, 24)))
         + f'<path d="M14,84 L80,14 L88,20 L22,90 Z" fill="{wl}" stroke="{ln}" stroke-width="2.5" stroke-linejoin="round"/>'
         f'<rect x="2" y="2" width="96" height="96" rx="6" fill="none" stroke="{ln}" stroke-width="4"/>'
         f'<rect x="6" y="6" width="88" height="88" rx="4" fill="none" stroke="{wl}" stroke-width="2" opacity="0.6"/>'
         + "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#D9D4C7" stroke="{ln}" stroke-width="1.5"/>'
                   for x, y in ((8, 8), (92, 8), (8, 92), (92, 92))))
    write(D + "box", 100, 100, s)


def make():
    for kind in ("fire", "ice"):
        door(kind, False)
        door(kind, True)
    for c in GEMS:
        write(D + f"diamond_{c}", 50, 50, gem(c, 50))
    box()
