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
    make_rest()


# ---------------------------------------------------------------- switches, gates, lever

ACCENTS = {  # switch and gate pairs share an accent so players see which opens which
    "": ("#FFD54A", "#C99A12", "#5C430A"),
    "_purple": ("#C98BFF", "#8A4FD0", "#3A1D66"),
    "_green": ("#8DEB6A", "#43A63A", "#1D4F19"),
    "_teal": ("#8FF2DE", "#1FA88C", "#0D4A3E"),
}
METAL = dict(light="#D7DCE3", mid="#9AA3AF", dark="#5E6672", line="#2E333B")


def switch(suffix):
    lt, md, ln = ACCENTS[suffix]
    base = (f'<polygon points="2,22 98,22 88,4 12,4" fill="{STONE["base"]}" stroke="{STONE["mortar"]}" '
            f'stroke-width="3" stroke-linejoin="round"/>'
            f'<rect x="14" y="6" width="72" height="5" fill="{STONE["mortar"]}" opacity="0.6"/>'
            f'<line x1="10" y1="16" x2="90" y2="16" stroke="{STONE["light"]}" stroke-width="2" opacity="0.7"/>')
    write(D + "switch_base", 100, 24, base)
    plate = (f'<rect x="2" y="2" width="66" height="12" rx="5" fill="{md}" stroke="{ln}" stroke-width="2.5"/>'
             f'<rect x="6" y="4" width="58" height="3.5" rx="1.75" fill="{lt}"/>'
             + "".join(f'<circle cx="{x}" cy="10" r="1.6" fill="{ln}" opacity="0.5"/>' for x in (20, 35, 50)))
    write(D + f"switch_plate{suffix}", 70, 16, plate)


def gate(suffix):
    lt, md, ln = ACCENTS[suffix]
    defs = lin("m", [(0, METAL["dark"]), (0.3, METAL["light"]), (0.6, METAL["mid"]), (1, METAL["dark"])], 0, 0, 1, 0)
    s = f'<rect x="3" y="2" width="34" height="296" rx="8" fill="url(#m)" stroke="{METAL["line"]}" stroke-width="3"/>'
    for y in (22, 150, 278):
        s += (f'<rect x="1" y="{y - 9}" width="38" height="18" rx="4" fill="{md}" stroke="{ln}" stroke-width="2.5"/>'
              f'<rect x="4" y="{y - 7}" width="32" height="4" rx="2" fill="{lt}"/>')
    for y in range(44, 270, 18):
        if abs(y - 150) > 14:
            s += f'<line x1="9" y1="{y}" x2="31" y2="{y + 8}" stroke="{METAL["dark"]}" stroke-width="2" opacity="0.35"/>'
    write(D + f"gate{suffix}", 40, 300, s, defs)


def lever():
    base = (f'<path d="M4,48 A46,40 0 0 1 96,48 Z" fill="{STONE["base"]}" stroke="{STONE["mortar"]}" stroke-width="3"/>'
            f'<path d="M16,48 A34,28 0 0 1 84,48" fill="none" stroke="{GOLD["mid"]}" stroke-width="3"/>'
            f'<circle cx="50" cy="40" r="7" fill="{METAL["mid"]}" stroke="{METAL["line"]}" stroke-width="2.5"/>'
            f'<rect x="0" y="46" width="100" height="4" rx="2" fill="{STONE["mortar"]}"/>')
    write(D + "lever_base", 100, 50, base)
    stick = (f'<rect x="6.5" y="14" width="7" height="64" rx="3.5" fill="{GOLD["mid"]}" stroke="{GOLD["line"]}" stroke-width="2"/>'
             f'<rect x="8.5" y="16" width="2" height="58" rx="1" fill="{GOLD["light"]}"/>'
             f'<circle cx="10" cy="10" r="8.5" fill="{FIRE["red"]}" stroke="{FIRE["line"]}" stroke-width="2"/>'
             f'<circle cx="7.5" cy="7.5" r="2.8" fill="#FFFFFF" opacity="0.75"/>')
    write(D + "lever_stick", 20, 80, stick)


# ---------------------------------------------------------------- beams, mirror, chain

def mirror():
    defs = lin("gl", [(0, "#FFFFFF"), (0.35, "#CFE9F7"), (0.7, "#8FB8D2"), (1, "#5B7F99")], 0, 0, 0, 1)
    s = (f'<rect x="2" y="6" width="96" height="12" rx="4" fill="{GOLD["mid"]}" stroke="{GOLD["line"]}" stroke-width="2.5"/>'
         f'<rect x="5" y="1.5" width="90" height="9" rx="3" fill="url(#gl)" stroke="{METAL["line"]}" stroke-width="2"/>'
         f'<line x1="14" y1="4" x2="34" y2="4" stroke="#FFFFFF" stroke-width="1.6" stroke-linecap="round"/>'
         f'<circle cx="50" cy="14" r="3" fill="{GOLD["line"]}"/>')
    write(D + "mirror", 100, 20, s)


def beam(name, core, glow, pattern="sparkle"):
    defs = lin("b", [(0, glow, 0), (0.25, glow, 0.45), (0.42, core, 0.95), (0.5, "#FFFFFF", 1),
                     (0.58, core, 0.95), (0.75, glow, 0.45), (1, glow, 0)], 0, 0, 0, 1)
    # Marks at period 64 so the strip repeats seamlessly along its length. Hot and cold beams are
    # told apart by their marks as well as their colour: flame chevrons pointing along the beam,
    # ice crystals.
    if pattern == "flame":
        marks = "".join(f'<path d="M{x},3 L{x + 7},8 L{x},13 L{x + 3},8 Z" fill="{glow}" opacity="0.9"/>'
                        for x in (6, 22, 38, 54))
    elif pattern == "crystal":
        marks = "".join(f'<path d="M{x},2 L{x + 4},8 L{x},14 L{x - 4},8 Z" fill="#FFFFFF" stroke="{glow}" '
                        f'stroke-width="1.2" opacity="0.9"/>' for x in (12, 44))
    else:
        marks = (f'<ellipse cx="16" cy="8" rx="6" ry="1.6" fill="#FFFFFF" opacity="0.8"/>'
                 f'<ellipse cx="46" cy="7" rx="4" ry="1.2" fill="#FFFFFF" opacity="0.6"/>')
    write(D + name, 64, 16, f'<rect width="64" height="16" fill="url(#b)"/>' + marks, defs)


def chain():
    ln = METAL["line"]

    def ring(cy):
        return (f'<ellipse cx="16" cy="{cy}" rx="10" ry="19" fill="none" stroke="{ln}" stroke-width="8"/>'
                f'<ellipse cx="16" cy="{cy}" rx="10" ry="19" fill="none" stroke="{METAL["mid"]}" stroke-width="5"/>'
                f'<path d="M9,{cy - 10} Q10,{cy - 17} 16,{cy - 18}" fill="none" stroke="{METAL["light"]}" stroke-width="2" '
                f'stroke-linecap="round"/>')

    def bar(cy):
        return (f'<rect x="12" y="{cy - 20}" width="8" height="40" rx="4" fill="{METAL["mid"]}" stroke="{ln}" stroke-width="2.5"/>'
                f'<rect x="14" y="{cy - 17}" width="2" height="30" rx="1" fill="{METAL["light"]}"/>')
    # Links alternate face-on and edge-on; copies one period above and below close the seam, and the
    # edge-on links always lie over the rings so both halves of a seam agree.
    s = ring(16 - 64) + ring(16) + ring(16 + 64) + bar(48 - 64) + bar(48) + bar(48 + 64)
    write(D + "chain_link", 32, 64, s)
    head = (f'<circle cx="20" cy="7" r="5.5" fill="none" stroke="{ln}" stroke-width="5"/>'
            f'<circle cx="20" cy="7" r="5.5" fill="none" stroke="{METAL["mid"]}" stroke-width="2.5"/>'
            f'<path d="M6,14 H34 L38,38 H2 Z" fill="{METAL["mid"]}" stroke="{ln}" stroke-width="2.5" stroke-linejoin="round"/>'
            f'<path d="M9,17 H31 L32,22 H8 Z" fill="{METAL["light"]}"/>'
            f'<circle cx="20" cy="28" r="4" fill="{GOLD["mid"]}" stroke="{GOLD["line"]}" stroke-width="1.5"/>')
    write(D + "chain_head", 40, 40, head)


def block(extra, defs=""):
    s = (f'<rect x="3" y="3" width="54" height="54" rx="8" fill="{STONE["base"]}" stroke="{STONE["mortar"]}" stroke-width="3"/>'
         f'<rect x="8" y="8" width="44" height="44" rx="5" fill="none" stroke="{STONE["light"]}" stroke-width="2" opacity="0.7"/>'
         + extra)
    return s, defs


def emitter_receiver():
    s, d = block(f'<rect x="40" y="20" width="18" height="20" rx="4" fill="{GOLD["mid"]}" stroke="{GOLD["line"]}" stroke-width="2.5"/>'
                 f'<circle cx="30" cy="30" r="12" fill="url(#lens)" stroke="{GOLD["line"]}" stroke-width="3"/>'
                 f'<circle cx="26" cy="26" r="3" fill="#FFFFFF" opacity="0.85"/>',
                 rad("lens", [(0, "#FFFFFF"), (0.5, "#FFF1A8"), (1, "#E8B33A")]))
    write(D + "beam_emitter", 60, 60, s, d)
    s, d = block('<circle cx="30" cy="30" r="17" fill="#2A1C10" opacity="0.55"/>'
                 '<circle cx="30" cy="30" r="14" fill="url(#orb)" stroke="#5C3D0A" stroke-width="3"/>'
                 '<circle cx="30" cy="30" r="6" fill="#FFFFFF" opacity="0.8"/>'
                 '<circle cx="25" cy="25" r="3" fill="#FFFFFF"/>',
                 rad("orb", [(0, "#FFFDE8"), (0.5, "#9FF0FF"), (1, "#2C8BE8")]))
    write(D + "beam_receiver", 60, 60, s, d)


# ---------------------------------------------------------------- platform, push pad

def platform():
    defs = lin("st", [(0, STONE["light"]), (1, STONE["dark"])], 0, 0, 0, 1)
    s = (f'<rect x="2" y="2" width="296" height="36" rx="8" fill="url(#st)" stroke="{STONE["mortar"]}" stroke-width="3"/>'
         f'<rect x="6" y="5" width="288" height="4" rx="2" fill="#D8C8A4" opacity="0.7"/>'
         + "".join(f'<line x1="{x}" y1="9" x2="{x}" y2="36" stroke="{STONE["mortar"]}" stroke-width="2.5"/>' for x in (75, 150, 225))
         + f'<rect x="2" y="28" width="296" height="10" rx="4" fill="{GOLD["mid"]}" stroke="{GOLD["line"]}" stroke-width="2.5"/>'
         + "".join(f'<circle cx="{x}" cy="33" r="2.5" fill="{GOLD["light"]}" stroke="{GOLD["line"]}" stroke-width="1"/>'
                   for x in range(20, 300, 40)))
    write(D + "moving_platform", 300, 40, s, defs)


def push_pad():
    ln = METAL["line"]
    coil = "".join(f'<path d="M24,{34 - k * 6} Q50,{30 - k * 6} 76,{34 - k * 6}" fill="none" stroke="{ln}" stroke-width="5" '
                   f'stroke-linecap="round"/><path d="M24,{34 - k * 6} Q50,{30 - k * 6} 76,{34 - k * 6}" fill="none" '
                   f'stroke="{METAL["light"]}" stroke-width="2.5" stroke-linecap="round"/>' for k in range(3))
    s = (f'<rect x="6" y="32" width="88" height="8" rx="3" fill="{STONE["base"]}" stroke="{STONE["mortar"]}" stroke-width="2.5"/>'
         + coil
         + f'<rect x="4" y="4" width="92" height="11" rx="5" fill="#3FD07A" stroke="#145A30" stroke-width="2.5"/>'
         f'<rect x="8" y="6" width="84" height="3" rx="1.5" fill="#B8FFD0"/>'
         + "".join(f'<path d="M{x - 6},13 L{x},8 L{x + 6},13" fill="none" stroke="#145A30" stroke-width="2.2" '
                   f'stroke-linecap="round" stroke-linejoin="round"/>' for x in (28, 50, 72)))
    write(D + "push_pad", 100, 40, s)


# ---------------------------------------------------------------- marks, clock, time bar, slider

# One symbol per accent, on a gate and on each switch that opens it: colour and shape both match.
MARKS = {"": "circle", "_purple": "triangle", "_green": "square", "_teal": "diamond"}


def mark(suffix):
    lt, md, ln = ACCENTS[suffix]
    shape = MARKS[suffix]
    if shape == "circle":
        body = f'<circle cx="15" cy="15" r="11" fill="{md}" stroke="{ln}" stroke-width="3"/>'
    elif shape == "triangle":
        body = f'<polygon points="15,3 27,26 3,26" fill="{md}" stroke="{ln}" stroke-width="3" stroke-linejoin="round"/>'
    elif shape == "square":
        body = f'<rect x="4" y="4" width="22" height="22" rx="3" fill="{md}" stroke="{ln}" stroke-width="3"/>'
    else:
        body = f'<polygon points="15,2 28,15 15,28 2,15" fill="{md}" stroke="{ln}" stroke-width="3" stroke-linejoin="round"/>'
    body += f'<circle cx="11" cy="11" r="3" fill="{lt}" opacity="0.9"/>'
    write(D + f"mark{suffix}", 30, 30, body)


def clock():
    ticks = "".join(
        f'<line x1="{20 + 12 * math.cos(a):.2f}" y1="{20 + 12 * math.sin(a):.2f}" '
        f'x2="{20 + 14.5 * math.cos(a):.2f}" y2="{20 + 14.5 * math.sin(a):.2f}" stroke="{METAL["line"]}" stroke-width="2"/>'
        for a in [k * math.pi / 6 for k in range(12)])
    s = (f'<circle cx="20" cy="20" r="17" fill="#FFF6DC" stroke="{GOLD["line"]}" stroke-width="3.5"/>' + ticks
         + f'<line x1="20" y1="20" x2="20" y2="9" stroke="{METAL["line"]}" stroke-width="3" stroke-linecap="round"/>'
         f'<line x1="20" y1="20" x2="28" y2="20" stroke="{FIRE["red"]}" stroke-width="2.5" stroke-linecap="round"/>'
         f'<circle cx="20" cy="20" r="2.5" fill="{METAL["line"]}"/>')
    write(D + "clock", 40, 40, s)


def time_bar():
    write(D + "time_bar", 120, 20,
          f'<rect x="1.5" y="1.5" width="117" height="17" rx="8" fill="#1D1B22" stroke="{GOLD["line"]}" stroke-width="3"/>')
    write(D + "time_bar_fill", 100, 10,
          f'<rect x="0" y="0" width="100" height="10" rx="5" fill="{GOLD["mid"]}"/>'
          f'<rect x="3" y="1.5" width="94" height="3" rx="1.5" fill="{GOLD["light"]}"/>')


def slider_rail():
    s = (f'<rect x="2" y="6" width="396" height="12" rx="6" fill="{METAL["dark"]}" stroke="{METAL["line"]}" stroke-width="3"/>'
         f'<rect x="8" y="9" width="384" height="3" rx="1.5" fill="{METAL["light"]}" opacity="0.6"/>')
    write(D + "slider_rail", 400, 24, s)
    knob = (f'<circle cx="30" cy="30" r="27" fill="{GOLD["mid"]}" stroke="{GOLD["line"]}" stroke-width="4"/>'
            f'<circle cx="30" cy="30" r="15" fill="none" stroke="{GOLD["light"]}" stroke-width="3"/>'
            f'<path d="M14,30 H46 M20,24 L14,30 L20,36 M40,24 L46,30 L40,36" fill="none" stroke="{GOLD["line"]}" '
            f'stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<circle cx="21" cy="19" r="4" fill="#FFFFFF" opacity="0.7"/>')
    write(D + "slider_knob", 60, 60, knob)


def make_rest():
    switch("")
    for sfx in ("_purple", "_green", "_teal"):
        lt, md, ln = ACCENTS[sfx]
        plate = (f'<rect x="2" y="2" width="66" height="12" rx="5" fill="{md}" stroke="{ln}" stroke-width="2.5"/>'
                 f'<rect x="6" y="4" width="58" height="3.5" rx="1.75" fill="{lt}"/>'
                 + "".join(f'<circle cx="{x}" cy="10" r="1.6" fill="{ln}" opacity="0.5"/>' for x in (20, 35, 50)))
        write(D + f"switch_plate{sfx}", 70, 16, plate)
    for sfx in ACCENTS:
        gate(sfx)
    lever()
    mirror()
    beam("light_beam", "#FFF6C8", "#FFE066")
    beam("light_beam_hot", "#FFC27A", "#FF5A1A", "flame")
    beam("light_beam_cold", "#C8F6FF", "#3AC8FF", "crystal")
    chain()
    emitter_receiver()
    platform()
    push_pad()
    for sfx in ACCENTS:
        mark(sfx)
    clock()
    time_bar()
    slider_rail()
