"""User interface sprites in reference pixels of a 1280 x 720 canvas. No text except the logo."""

import math

import characters
from common import FIRE, ICE, lin, rad, write
from objects import gem

D = "ui/"
WHITE = "#FFFFFF"
SHADOW = "#0B1216"


def arc_arrow(cx, cy, r, a0, a1, col, width, head=11):
    """Arrow along a circle from angle a0 to a1 (degrees, clockwise on screen), head at a1."""
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    tx, ty = -math.sin(math.radians(a1)), math.cos(math.radians(a1))  # direction of travel
    nx, ny = math.cos(math.radians(a1)), math.sin(math.radians(a1))
    tip = (p1[0] + tx * head, p1[1] + ty * head)
    b1 = (p1[0] + nx * head * 0.9, p1[1] + ny * head * 0.9)
    b2 = (p1[0] - nx * head * 0.9, p1[1] - ny * head * 0.9)
    return (f'<path d="M{p0[0]:.1f},{p0[1]:.1f} A{r},{r} 0 {large} 1 {p1[0]:.1f},{p1[1]:.1f}" fill="none" '
            f'stroke="{col}" stroke-width="{width}" stroke-linecap="round"/>'
            f'<polygon points="{tip[0]:.1f},{tip[1]:.1f} {b1[0]:.1f},{b1[1]:.1f} {b2[0]:.1f},{b2[1]:.1f}" fill="{col}" '
            f'stroke="{col}" stroke-width="4" stroke-linejoin="round"/>')


def icon(name, col, s=1.0):
    """Icon centred at (0, 0), about 60 px across at s = 1."""
    if name == "left":
        return f'<polygon points="-24,0 18,-26 18,26" fill="{col}" stroke="{col}" stroke-width="10" stroke-linejoin="round"/>'
    if name == "right":
        return f'<polygon points="24,0 -18,-26 -18,26" fill="{col}" stroke="{col}" stroke-width="10" stroke-linejoin="round"/>'
    if name == "jump":
        return (f'<polygon points="0,-30 28,4 -28,4" fill="{col}" stroke="{col}" stroke-width="8" stroke-linejoin="round"/>'
                f'<rect x="-11" y="0" width="22" height="30" rx="5" fill="{col}"/>')
    if name == "swap":
        return (arc_arrow(0, 0, 27, 200, 330, FIRE["orange"] if col == WHITE else col, 10)
                + arc_arrow(0, 0, 27, 20, 150, ICE["cyan"] if col == WHITE else col, 10))
    if name == "pause":
        return (f'<rect x="-13" y="-16" width="9" height="32" rx="3" fill="{col}"/>'
                f'<rect x="4" y="-16" width="9" height="32" rx="3" fill="{col}"/>')
    if name == "resume":
        return f'<polygon points="-10,-15 16,0 -10,15" fill="{col}" stroke="{col}" stroke-width="7" stroke-linejoin="round"/>'
    if name == "replay":
        return arc_arrow(0, 0, 15, 300, 230, col, 7, 8)
    if name == "home":
        return (f'<polygon points="0,-20 -21,-1 21,-1" fill="{col}" stroke="{col}" stroke-width="5" stroke-linejoin="round"/>'
                f'<path d="M-14,-4 V17 H-4 V6 H4 V17 H14 V-4 Z" fill="{col}"/>')
    if name == "next":
        return (f'<polygon points="-16,-14 2,0 -16,14" fill="{col}" stroke="{col}" stroke-width="6" stroke-linejoin="round"/>'
                f'<polygon points="0,-14 18,0 0,14" fill="{col}" stroke="{col}" stroke-width="6" stroke-linejoin="round"/>')
    if name == "revive":
        return (f'<rect x="-22" y="-13" width="30" height="26" rx="6" fill="{col}"/>'
                f'<polygon points="10,-4 22,-12 22,12 10,4" fill="{col}" stroke="{col}" stroke-width="4" stroke-linejoin="round"/>'
                f'<polygon points="-12,-6 -1,0 -12,6" fill="#6A3CC8"/>')
    if name in ("sound_on", "sound_off"):
        sp = (f'<polygon points="-20,-7 -10,-7 2,-18 2,18 -10,7 -20,7" fill="{col}" stroke="{col}" stroke-width="4" '
              f'stroke-linejoin="round"/>')
        if name == "sound_on":
            return sp + (f'<path d="M9,-8 Q14,0 9,8 M14,-14 Q23,0 14,14" fill="none" stroke="{col}" stroke-width="4" '
                         f'stroke-linecap="round"/>')
        return sp + f'<path d="M9,-8 L21,8 M21,-8 L9,8" stroke="{col}" stroke-width="4.5" stroke-linecap="round"/>'
    if name == "lock":
        return (f'<path d="M-10,-2 V-10 A10,10 0 0 1 10,-10 V-2" fill="none" stroke="{col}" stroke-width="6"/>'
                f'<rect x="-16" y="-4" width="32" height="24" rx="5" fill="{col}"/>')
    if name == "close":
        return (f'<path d="M-13,-13 L13,13 M13,-13 L-13,13" stroke="{col}" stroke-width="9" stroke-linecap="round"/>')
    raise ValueError(name)


def shadowed(name, cx, cy, s=1.0, col=WHITE, drop=3):
    return (f'<g transform="translate({cx} {cy + drop}) scale({s})" opacity="0.45">{icon(name, SHADOW)}</g>'
            f'<g transform="translate({cx} {cy}) scale({s})">{icon(name, col)}</g>')


def hold_button(name, pressed):
    defs = (rad("f", [(0, "#2A3A44", 0.55), (1, "#0B1216", 0.7)], 0.5, 0.4, 0.6) if not pressed else
            rad("f", [(0, "#FFE38A", 0.75), (1, "#C99A12", 0.8)], 0.5, 0.4, 0.6))
    ring = "#FFFFFF" if not pressed else "#FFF3B0"
    r = 62 if not pressed else 59
    s = (f'<circle cx="70" cy="70" r="{r}" fill="url(#f)" stroke="{ring}" stroke-width="5" stroke-opacity="0.9"/>'
         f'<circle cx="70" cy="70" r="{r - 8}" fill="none" stroke="{ring}" stroke-width="2" stroke-opacity="0.3"/>')
    s += shadowed(name, 70, 70, 0.94 if pressed else 1.0, WHITE, 1 if pressed else 3)
    write(D + f"btn_{name}" + ("_pressed" if pressed else ""), 140, 140, s, defs)


def panel():
    defs = (lin("bg", [(0, "#1C2C35"), (1, "#0C151B")], 0, 0, 0, 1)
            + lin("gd", [(0, "#FFE9A0"), (0.5, "#E8B33A"), (1, "#9A6A14")], 0, 0, 0, 1))
    s = (f'<rect x="8" y="12" width="624" height="404" rx="38" fill="#000000" opacity="0.35"/>'
         f'<rect x="6" y="6" width="628" height="404" rx="38" fill="url(#bg)" fill-opacity="0.9" stroke="url(#gd)" stroke-width="7"/>'
         f'<rect x="20" y="20" width="600" height="376" rx="27" fill="none" stroke="#E8B33A" stroke-width="2" stroke-opacity="0.45"/>'
         f'<rect x="26" y="24" width="588" height="70" rx="24" fill="#FFFFFF" opacity="0.05"/>')
    for (x, y), c in zip(((40, 40), (600, 40), (40, 376), (600, 376)), ("red", "blue", "blue", "red")):
        s += f'<g transform="translate({x - 10} {y - 10})">{gem(c, 20)}</g>'
    write(D + "panel_bg", 640, 420, s, defs)


BUTTON_COLOURS = {
    "resume": ("#6EE27F", "#1E8E3E", "#0E4A20"),
    "next": ("#6EE27F", "#1E8E3E", "#0E4A20"),
    "replay": ("#6DBBFF", "#1F5FC4", "#0E2F66"),
    "home": ("#FFC35A", "#D9731A", "#6E3508"),
    "revive": ("#C8A2FF", "#6A3CC8", "#311868"),
    "close": ("#FF8A7A", "#C7302B", "#5E1210"),
}


def panel_button(name, pressed):
    lt, dk, ln = BUTTON_COLOURS[name]
    if pressed:
        lt, dk = dk, ln
    defs = lin("b", [(0, lt), (1, dk)], 0, 0, 0, 1)
    dy = 4 if pressed else 0
    s = (f'<rect x="4" y="{10}" width="212" height="60" rx="30" fill="{ln}"/>'
         f'<rect x="4" y="{2 + dy}" width="212" height="60" rx="30" fill="url(#b)" stroke="{ln}" stroke-width="3.5"/>'
         f'<rect x="20" y="{7 + dy}" width="180" height="16" rx="8" fill="#FFFFFF" opacity="0.28"/>'
         + shadowed(name, 110, 32 + dy, 1.15, WHITE, 2))
    write(D + f"btn_{name}" + ("_pressed" if pressed else ""), 220, 72, s, defs)


def face_icon(kind):
    if kind == "fire":
        defs, head, ring = characters.FIRE_DEFS, characters.fire_head(), FIRE["red"]
        bg = rad("bd", [(0, "#5A1A14"), (1, "#2A0C0A")])
    else:
        defs, head, ring = characters.ICE_DEFS, characters.ice_head(), ICE["cyan"]
        bg = rad("bd", [(0, "#173A66"), (1, "#0A1A33")])
    s = (f'<circle cx="32" cy="35" r="27" fill="url(#bd)" stroke="{ring}" stroke-width="4"/>'
         f'<g transform="translate(32 33) scale(0.74) translate(-40 -40)">{head}</g>')
    write(D + ("ima_red" if kind == "fire" else "ima_blue"), 64, 64, s, defs + bg)


def logo():
    font = 'font-family="DejaVu Sans" font-weight="bold"'
    defs = (lin("tf", [(0, FIRE["pale"]), (0.35, FIRE["yellow"]), (0.7, FIRE["orange"]), (1, FIRE["red"])], 0, 0, 0, 1)
            + lin("ti", [(0, "#FFFFFF"), (0.4, ICE["pale"]), (0.75, ICE["cyan"]), (1, ICE["blue"])], 0, 0, 0, 1)
            + lin("ta", [(0, "#FFF3B0"), (1, "#E8B33A")], 0, 0, 0, 1))

    def word(text, x, anchor, size, fill, line, y=150):
        t = f'<text x="{x}" y="{y}" {font} font-size="{size}" text-anchor="{anchor}"'
        return (f'{t} fill="{SHADOW}" opacity="0.45" transform="translate(0 6)">{text}</text>'
                f'{t} fill="{line}" stroke="{line}" stroke-width="14" stroke-linejoin="round">{text}</text>'
                f'{t} fill="{fill}">{text}</text>')

    # One word, warm half and cold half meeting in the middle, as the two sides meet in a level.
    size, split = 86, 336
    flames = "".join(
        f'<path d="{characters.tongue(bx, by, hw, tx, ty)}" fill="url(#tf)" stroke="{FIRE["line"]}" stroke-width="4" '
        f'stroke-linejoin="round"/>'
        for bx, by, hw, tx, ty in ((120, 74, 12, 110, 30), (152, 70, 14, 150, 14), (186, 74, 12, 196, 34)))
    shards = ""
    for bx, by, hw, tx, ty in ((424, 74, 9, 412, 36), (454, 70, 11, 454, 18), (484, 74, 9, 496, 38)):
        shards += (f'<polygon points="{bx - hw},{by} {tx},{ty} {bx + hw},{by} {bx},{by + hw}" fill="{ICE["line"]}" '
                   f'stroke="{ICE["line"]}" stroke-width="7" stroke-linejoin="round"/>'
                   f'<polygon points="{bx - hw},{by} {tx},{ty} {bx},{by + hw}" fill="{ICE["pale"]}"/>'
                   f'<polygon points="{tx},{ty} {bx + hw},{by} {bx},{by + hw}" fill="{ICE["blue"]}"/>')
    s = (flames + shards
         + word("Kindle", split, "end", size, "url(#tf)", FIRE["line"])
         + word("frost", split, "start", size, "url(#ti)", ICE["line"]))
    write(D + "logo", 600, 200, s, defs)


def level_tiles():
    defs = lin("b", [(0, "#FFE38A"), (1, "#C99A12")], 0, 0, 0, 1) + lin("l", [(0, "#6B7480"), (1, "#3A4048")], 0, 0, 0, 1)
    frame = ('<rect x="6" y="10" width="108" height="108" rx="22" fill="#000000" opacity="0.35"/>'
             '<rect x="4" y="4" width="112" height="108" rx="22" fill="url(#{f})" stroke="{ln}" stroke-width="4"/>'
             '<rect x="14" y="10" width="92" height="22" rx="11" fill="#FFFFFF" opacity="0.25"/>')
    write(D + "level_tile", 120, 120, frame.format(f="b", ln="#5C3D0A"), defs)
    write(D + "level_tile_locked", 120, 120, frame.format(f="l", ln="#1E2228") + shadowed("lock", 60, 58, 1.3, "#D7DCE3"), defs)


def slider():
    write(D + "slider_bg", 200, 24, '<rect x="2" y="2" width="196" height="20" rx="10" fill="#0B1216" fill-opacity="0.75" '
          'stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="3"/>')
    write(D + "slider_fill", 200, 24, '<rect x="5" y="5" width="190" height="14" rx="7" fill="url(#f)"/>'
          '<rect x="10" y="6.5" width="180" height="4" rx="2" fill="#FFFFFF" opacity="0.45"/>',
          lin("f", [(0, "#FFE38A"), (1, "#E8B33A")], 0, 0, 0, 1))


def round_button(name, pressed):
    defs = rad("f", [(0, "#2A3A44", 0.6), (1, "#0B1216", 0.75)] if not pressed else
               [(0, "#FFE38A", 0.8), (1, "#C99A12", 0.85)], 0.5, 0.4, 0.6)
    s = (f'<circle cx="40" cy="40" r="{35 if not pressed else 33}" fill="url(#f)" stroke="#FFFFFF" stroke-width="4" '
         f'stroke-opacity="0.9"/>' + shadowed(name, 40, 40, 1.0, WHITE, 1 if pressed else 2))
    write(D + f"btn_{name}" + ("_pressed" if pressed else ""), 80, 80, s, defs)


def make():
    for n in ("left", "right", "jump", "swap"):
        hold_button(n, False)
        hold_button(n, True)
    for n in ("pause", "sound_on", "sound_off"):
        round_button(n, False)
        round_button(n, True)
    level_tiles()
    slider()
    panel()
    for n in BUTTON_COLOURS:
        panel_button(n, False)
        panel_button(n, True)
    face_icon("fire")
    face_icon("ice")
    for c in ("red", "blue", "white"):
        write(D + f"icon_diamond_{c}", 40, 40, gem(c, 40))
    logo()
