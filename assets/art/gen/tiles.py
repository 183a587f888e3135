"""Level tiles, 100 x 100 px = 1 x 1 world unit, seamless where they repeat; and the backdrop.

The levels sit in a rift where a volcano meets a glacier: the ground is columnar basalt with
ember-glow seams and a rime of frost on its top, the cold tiles are glacier ice and frost."""

import math

from common import BACK, BASALT, EMBER, GLACIER, lin, rad, rng, shade, wrapped, write

T = 100
D = "tiles/"
RIME = dict(light="#F2FCFF", mid="#BFE6F5", dark="#7FB4CF")

# Blur for the ember glow; the region is in tile pixels because a thin line's bounding box has no
# height, and it spans the neighbouring tiles so the wrapped copies glow across the edges.
GLOW = ('<filter id="eg" filterUnits="userSpaceOnUse" x="-100" y="-100" width="300" height="300">'
        '<feGaussianBlur stdDeviation="2.6"/></filter>'
        + lin("ew", [(0, EMBER["glow"], 0), (1, EMBER["glow"], 0.35)], 0, 0, 0, 1))


def wave_edge(y0, depth, period):
    """A path whose top is the tile's top edge and whose lower edge waves down and back up;
    equal ends keep it seamless horizontally."""
    n = int(T / period)
    d = f"M0,{y0} "
    for i in range(n):
        x = i * period
        d += (f"C{x + period * 0.25:.1f},{y0} {x + period * 0.2:.1f},{y0 + depth} {x + period * 0.5:.1f},{y0 + depth} "
              f"C{x + period * 0.8:.1f},{y0 + depth} {x + period * 0.75:.1f},{y0} {x + period:.1f},{y0} ")
    return d + "L100,0 L0,0 Z"


def columns(pal, seed, cols=2, joints=(1, 2), seams=1, seam_alpha=0.8, relief=1.0):
    """Seamless columnar basalt: upright columns cut by slanted joints, each column lit on its
    left face; a few joints glow with ember light."""
    r = rng(seed)
    cw = T / cols
    out = [f'<rect width="{T}" height="{T}" fill="{pal["mortar"]}"/>']
    cracks = []
    for c in range(cols):
        x0 = c * cw + 1.2
        w = cw - 2.4
        n = r.randint(*joints)
        start = r.uniform(0, T)
        cuts = sorted((start + k * T / n + r.uniform(-6, 6)) % T for k in range(n))
        for k in range(n):
            y0 = cuts[k]
            y1 = cuts[(k + 1) % n] + (T if k == n - 1 else 0)
            tilt = r.uniform(-5, 5)
            col = shade(pal["base"], r.uniform(-0.07, 0.07))
            hi = shade(col, 0.18)
            lo = shade(col, -0.25)

            def seg(dx, dy, y0=y0, y1=y1, tilt=tilt, col=col, hi=hi, lo=lo, x0=x0, w=w):
                a, b = y0 + 1.1 + dy, y1 - 1.1 + dy
                x, xr = x0 + dx, x0 + w + dx
                return (f'<polygon points="{x:.1f},{a - tilt:.1f} {xr:.1f},{a + tilt:.1f} {xr:.1f},{b + tilt:.1f} '
                        f'{x:.1f},{b - tilt:.1f}" fill="{col}"/>'
                        f'<rect x="{x:.1f}" y="{a + 1:.1f}" width="{w * 0.28:.1f}" height="{max(b - a - 2, 1):.1f}" '
                        f'fill="{hi}" opacity="{0.5 * relief:.2f}"/>'
                        f'<rect x="{xr - w * 0.22:.1f}" y="{a + 1:.1f}" width="{w * 0.22:.1f}" height="{max(b - a - 2, 1):.1f}" '
                        f'fill="{lo}" opacity="{0.55 * relief:.2f}"/>')

            out.append(wrapped(T, T, seg))
            cracks.append((x0, w, y0, tilt))
    # Ember seams: a few joints glow from within, with a soft glow around them.
    for x0, w, y0, tilt in r.sample(cracks, min(seams, len(cracks))):
        def seam(dx, dy, x0=x0, w=w, y0=y0, tilt=tilt):
            a = f'M{x0 + dx:.1f},{y0 - tilt + dy:.1f} L{x0 + w + dx:.1f},{y0 + tilt + dy:.1f}'
            # Heat lights the underside of the segment above the glowing joint.
            warm = (f'<polygon points="{x0 + dx:.1f},{y0 - tilt + dy:.1f} {x0 + w + dx:.1f},{y0 + tilt + dy:.1f} '
                    f'{x0 + w + dx:.1f},{y0 + tilt - 9 + dy:.1f} {x0 + dx:.1f},{y0 - tilt - 9 + dy:.1f}" '
                    f'fill="url(#ew)"/>')
            return (warm + f'<path d="{a}" fill="none" stroke="{EMBER["glow"]}" stroke-width="7" opacity="0.6" filter="url(#eg)"/>'
                    f'<path d="{a}" fill="none" stroke="{EMBER["deep"]}" stroke-width="2.6" stroke-linecap="round"/>'
                    f'<path d="{a}" fill="none" stroke="{EMBER["hot"]}" stroke-width="1.1" stroke-linecap="round"/>')
        out.append(f'<g opacity="{seam_alpha}">{wrapped(T, T, seam)}</g>')
    # Vesicles: small dark pits of the cooled lava.
    for _ in range(9):
        sx, sy, sr = r.uniform(0, T), r.uniform(0, T), r.uniform(0.6, 1.5)
        out.append(wrapped(T, T, lambda dx, dy, sx=sx, sy=sy, sr=sr:
                           f'<circle cx="{sx + dx:.1f}" cy="{sy + dy:.1f}" r="{sr:.1f}" fill="{pal["mortar"]}" opacity="0.5"/>'))
    return "".join(out)


def basalt():
    return columns(BASALT, "basalt", seam_alpha=0.55)


def rime_top():
    """Frost rime along the tile's top edge, with short icicles; repeats horizontally."""
    icicles = "".join(
        f'<polygon points="{x - 3.2:.1f},12 {x + 3.2:.1f},12 {x + 0.4:.1f},{12 + h:.1f}" fill="{RIME["mid"]}" opacity="0.9"/>'
        for x, h in ((14, 9), (41, 6), (63, 11), (88, 7)))
    return (f'<rect y="0" width="100" height="16" fill="{BASALT["mortar"]}" opacity="0.45"/>'
            f'{icicles}<path d="{wave_edge(13, 4, 25)}" fill="{RIME["dark"]}"/>'
            f'<path d="{wave_edge(9, 4, 25)}" fill="{RIME["mid"]}"/>'
            f'<path d="{wave_edge(4, 2, 12.5)}" fill="{RIME["light"]}"/>'
            f'<rect width="100" height="2" fill="#FFFFFF"/>')


def liquid(name, top, mid, body, crest, blobs, alpha, floats=""):
    r = rng(name)
    defs = lin("lq", [(0, top), (0.35, mid), (1, body)], 0, 0, 0, 1)
    bubbles = "".join(
        f'<circle cx="{r.uniform(8, 92):.1f}" cy="{r.uniform(40, 90):.1f}" r="{r.uniform(2, 4.5):.1f}" '
        f'fill="{blobs}" opacity="{r.uniform(0.3, 0.6):.2f}"/>' for _ in range(5))
    surf = (f'<g opacity="{alpha}"><path d="M0,6 {wave_body(6, 3, 50)} L100,100 L0,100 Z" fill="url(#lq)"/>'
            f'{bubbles}{floats}<path d="M0,6 {wave_body(6, 3, 50)}" fill="none" stroke="{crest}" stroke-width="3" '
            f'stroke-linecap="round"/>'
            f'<path d="M0,14 {wave_body(14, 2, 25)}" fill="none" stroke="{crest}" stroke-width="1.5" opacity="0.45"/></g>')
    write(D + name, T, T, surf, defs)
    streaks = "".join(
        wrapped(T, T, lambda dx, dy, x=r.uniform(0, 100), y=r.uniform(0, 100), w=r.uniform(14, 26):
                f'<path d="M{x + dx:.1f},{y + dy:.1f} q{w / 2:.1f},-3 {w:.1f},0" fill="none" stroke="{blobs}" '
                f'stroke-width="2" stroke-linecap="round" opacity="0.35"/>')
        for _ in range(4))
    write(D + name + "_fill", T, T, f'<g opacity="{alpha}"><rect width="100" height="100" fill="{body}"/>{streaks}</g>')


def wave_body(y, amp, period):
    # Continues a path along a sine-like wave from x = 0 to x = 100.
    s = ""
    for i in range(int(T / period)):
        x = i * period
        s += (f"Q{x + period * 0.25:.1f},{y - amp} {x + period * 0.5:.1f},{y} "
              f"Q{x + period * 0.75:.1f},{y + amp} {x + period:.1f},{y} ")
    return s


def slope(name, up):
    pts = "0,100 100,0 100,100" if up else "0,0 100,100 0,100"
    rime = ("0,100 100,0 100,14 14,100" if up else "0,0 100,100 86,100 0,14")
    rime_dark = ("0,100 100,0 100,20 20,100" if up else "0,0 100,100 80,100 0,20")
    edge = "M0,100 L100,0" if up else "M0,0 L100,100"
    body = (f'<clipPath id="cl"><polygon points="{pts}"/></clipPath><g clip-path="url(#cl)">{basalt()}'
            f'<polygon points="{rime_dark}" fill="{RIME["dark"]}"/><polygon points="{rime}" fill="{RIME["mid"]}"/>'
            f'<path d="{edge}" stroke="{RIME["light"]}" stroke-width="8"/>'
            f'<path d="{edge}" stroke="#FFFFFF" stroke-width="3"/></g>')
    write(D + name, T, T, body, GLOW)


def crystal(cx, cy, s, colour, width, opacity):
    """A six-armed frost crystal with side barbs."""
    out = ""
    for k in range(6):
        a = math.radians(k * 60)
        ex, ey = cx + math.sin(a) * s, cy - math.cos(a) * s
        out += f'<line x1="{cx:.1f}" y1="{cy:.1f}" x2="{ex:.1f}" y2="{ey:.1f}"/>'
        for f, sgn in ((0.55, 1), (0.55, -1)):
            bx, by = cx + math.sin(a) * s * f, cy - math.cos(a) * s * f
            b = a + sgn * math.radians(45)
            out += (f'<line x1="{bx:.1f}" y1="{by:.1f}" x2="{bx + math.sin(b) * s * 0.3:.1f}" '
                    f'y2="{by - math.cos(b) * s * 0.3:.1f}"/>')
    return (f'<g stroke="{colour}" stroke-width="{width}" stroke-linecap="round" opacity="{opacity}">{out}</g>')


def snow():
    """Packed frost snow: soft drifts, firn layers and a few frost crystals."""
    r = rng("snow")
    drifts = "".join(
        wrapped(T, T, lambda dx, dy, x=r.uniform(0, 100), y=r.uniform(0, 100), rr=r.uniform(9, 16):
                f'<ellipse cx="{x + dx:.1f}" cy="{y + dy:.1f}" rx="{rr:.1f}" ry="{rr * 0.5:.1f}" fill="#C6E4F4" opacity="0.6"/>')
        for _ in range(5))
    layers = "".join(
        f'<path d="M0,{y} {wave_body(y, 1.5, 50)}" fill="none" stroke="#B3D7EC" stroke-width="1.6" opacity="0.7"/>'
        for y in (34, 67))
    glints = "".join(
        wrapped(T, T, lambda dx, dy, x=x, y=y, s=s: crystal(x + dx, y + dy, s, "#FFFFFF", 1.3, 0.95))
        for x, y, s in ((24, 52, 6), (73, 24, 5), (70, 82, 4.5)))
    dots = "".join(
        wrapped(T, T, lambda dx, dy, x=r.uniform(0, 100), y=r.uniform(0, 100):
                f'<circle cx="{x + dx:.1f}" cy="{y + dy:.1f}" r="1.2" fill="#FFFFFF"/>')
        for _ in range(10))
    fill = f'<rect width="100" height="100" fill="#E8F5FD"/>{drifts}{layers}{glints}{dots}'
    write(D + "snow_fill", T, T, fill)
    bumps = "M0,100 L0,8 " + "".join(f"Q{x + 12.5},-3 {x + 25},8 " for x in range(0, 100, 25)) + "L100,100 Z"
    write(D + "snow", T, T,
          f'<clipPath id="cl"><path d="{bumps}"/></clipPath><g clip-path="url(#cl)">{fill}'
          f'<rect width="100" height="100" fill="url(#sn)"/></g>'
          f'<path d="{bumps[:bumps.index("L100")]}" fill="none" stroke="#FFFFFF" stroke-width="3"/>',
          lin("sn", [(0, "#FFFFFF", 0), (0.7, "#FFFFFF", 0), (1, "#A9CDE8", 0.6)], 0, 0, 0, 1))


def frozen():
    """Glacier ice: blue blocks with cracks, trapped bubbles and a diagonal sheen."""
    r = rng("frozen")
    pal = GLACIER
    out = [f'<rect width="100" height="100" fill="{pal["mortar"]}"/>']
    for row in range(2):
        off = 25 * (row % 2)
        for k in range(-1, 2):
            x = k * 50 + off + 1.5
            y = row * 50 + 1.5
            col = shade(pal["base"], r.uniform(-0.06, 0.04))

            def block(dx, dy, x=x, y=y, col=col):
                return (f'<rect x="{x + dx:.1f}" y="{y + dy:.1f}" width="47" height="47" rx="4" fill="{col}"/>'
                        f'<rect x="{x + dx + 2:.1f}" y="{y + dy + 2:.1f}" width="43" height="3" rx="1.5" fill="{pal["light"]}" opacity="0.8"/>'
                        f'<rect x="{x + dx + 2:.1f}" y="{y + dy + 41:.1f}" width="43" height="3" rx="1.5" fill="{pal["dark"]}" opacity="0.6"/>')

            if -50 < x < 100:
                out.append(wrapped(T, T, block) if x < 0 or x + 47 > 100 else block(0, 0))
    cracks = (("M30,8 l6,10 l-4,8 l7,9", 1.6), ("M78,58 l-5,9 l6,7 l-3,10", 1.6), ("M12,70 l9,4 l4,-6", 1.2))
    for d, w in cracks:
        out.append(f'<path d="{d}" fill="none" stroke="{pal["light"]}" stroke-width="{w + 1.2}" opacity="0.7" '
                   f'stroke-linejoin="round"/><path d="{d}" fill="none" stroke="{pal["deep"]}" stroke-width="{w * 0.6}" '
                   f'opacity="0.8" stroke-linejoin="round"/>')
    for _ in range(7):
        out.append(f'<circle cx="{r.uniform(6, 94):.1f}" cy="{r.uniform(6, 94):.1f}" r="{r.uniform(1, 2.2):.1f}" '
                   f'fill="none" stroke="{pal["light"]}" stroke-width="0.9" opacity="0.8"/>')
    shine = "".join(
        wrapped(T, T, lambda dx, dy, x=x0:
                f'<path d="M{x + dx},{100 + dy} L{x + dx + 100},{dy}" stroke="#FFFFFF" stroke-width="6" opacity="0.3"/>'
                f'<path d="M{x + dx + 10},{100 + dy} L{x + dx + 110},{dy}" stroke="#FFFFFF" stroke-width="2" opacity="0.35"/>')
        for x0 in (-30, 40))
    write(D + "frozen_ground", T, T, "".join(out) + shine)


def backdrop():
    """The rift: a volcano's basalt cliffs with glowing seams on the left, a glacier's ice walls
    and frost crystals on the right, steam where they meet. Kept dim so the level reads in front."""
    w, h = 1920, 1080
    r = rng("rift_bg")
    defs = (
        lin("sky", [(0, "#2A1A1E"), (0.42, "#221C26"), (0.58, "#1A2232"), (1, "#10243A")], 0, 0, 1, 0)
        + lin("fade", [(0, "#000000", 0.35), (0.5, "#000000", 0), (1, "#000000", 0.45)], 0, 0, 0, 1)
        + rad("hotglow", [(0, "#FF6A1A", 0.55), (0.5, "#C8361A", 0.2), (1, "#C8361A", 0)], 0.5, 0.5, 0.5)
        + rad("coldglow", [(0, "#7FE0FF", 0.35), (0.6, "#2C8BE8", 0.12), (1, "#2C8BE8", 0)], 0.5, 0.5, 0.5)
        + lin("col", [(0, "#1E1A22"), (0.35, "#332C36"), (0.7, "#29232C"), (1, "#17141A")], 0, 0, 1, 0)
        + lin("ice", [(0, "#5FA8D8"), (0.5, "#2E6A9E"), (1, "#1A3F66")], 0, 0, 0, 1)
        + lin("icef", [(0, "#9ED8F5"), (1, "#3F82B8")], 0, 0, 1, 1)
        + lin("steam", [(0, "#D8E4EE", 0), (0.5, "#D8E4EE", 0.16), (1, "#D8E4EE", 0)], 0, 0, 1, 0)
        + '<filter id="soft" x="-0.3" y="-0.3" width="1.6" height="1.6"><feGaussianBlur stdDeviation="18"/></filter>'
        + '<filter id="glow" x="-0.1" y="-0.1" width="1.2" height="1.2"><feGaussianBlur stdDeviation="5"/></filter>'
        + rad("vig", [(0, "#000000", 0), (0.75, "#000000", 0.1), (1, "#000000", 0.4)], 0.5, 0.45, 0.8)
    )
    parts = [f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
             f'<ellipse cx="180" cy="900" rx="900" ry="650" fill="url(#hotglow)" opacity="0.7"/>'
             f'<ellipse cx="1760" cy="820" rx="900" ry="700" fill="url(#coldglow)" opacity="0.9"/>']
    # Warm side: a distant volcano with a glowing crater and lava runs.
    parts.append('<polygon points="-120,1100 450,250 560,215 670,250 1060,1100" fill="#16111A"/>'
                 '<ellipse cx="560" cy="190" rx="300" ry="200" fill="url(#hotglow)"/>'
                 '<path d="M462,247 Q560,228 658,247" fill="none" stroke="#FF8A2A" stroke-width="9" opacity="0.6" filter="url(#glow)"/>'
                 '<path d="M462,247 Q560,232 658,247" fill="none" stroke="#FFC46A" stroke-width="2.5" opacity="0.8"/>')
    for d in ("M530,265 q-40,130 -120,250 t-110,300", "M590,265 q50,150 30,270 t80,280"):
        parts.append(f'<path d="{d}" fill="none" stroke="#FF6A1A" stroke-width="10" opacity="0.5" filter="url(#glow)"/>'
                     f'<path d="{d}" fill="none" stroke="#FFB347" stroke-width="2.5" opacity="0.65"/>')
    # Cold side: a glacier's faceted ice wall.
    ice = [(1040, 1080), (1090, 640), (1180, 520), (1260, 560), (1350, 380), (1460, 420), (1560, 300),
           (1660, 350), (1760, 250), (1860, 320), (1980, 280), (1980, 1080)]
    parts.append('<polygon points="' + " ".join(f"{x},{y}" for x, y in ice) + '" fill="url(#ice)" opacity="0.45"/>')
    for (x0, y0), (x1, y1) in zip(ice[1:-2], ice[2:-1]):
        parts.append(f'<polygon points="{x0},{y0} {x1},{y1} {(x0 + x1) / 2 + 20:.0f},{y1 + 260}" fill="url(#icef)" opacity="0.16"/>'
                     f'<line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y1}" stroke="#CFF3FF" stroke-width="3" opacity="0.45"/>')
    parts.append('<ellipse cx="1560" cy="360" rx="420" ry="300" fill="url(#coldglow)"/>')
    parts.append(f'<ellipse cx="260" cy="1120" rx="520" ry="260" fill="url(#hotglow)"/>')
    # Basalt column cliffs on the warm edge, stepped like organ pipes, with ember seams.
    for i, x in enumerate(range(-20, 560, 58)):
        top = 380 + int(80 * math.sin(i * 1.3)) + i * 26
        parts.append(f'<rect x="{x}" y="{top}" width="56" height="{h - top + 20}" fill="url(#col)"/>'
                     f'<polygon points="{x},{top} {x + 56},{top} {x + 46},{top - 12} {x + 10},{top - 12}" fill="#3B333F"/>')
        for k in range(2):
            jy = top + r.uniform(60, 200) + k * 230
            if jy > h:
                continue
            hot = r.random() < 0.6
            c, op = ("#FF7A1A", 0.75) if hot else ("#120F14", 0.8)
            parts.append(f'<path d="M{x},{jy:.0f} l28,{r.uniform(-5, 5):.0f} l28,{r.uniform(-5, 5):.0f}" fill="none" '
                         f'stroke="{c}" stroke-width="{4 if hot else 3}" opacity="{op}"'
                         + (' filter="url(#glow)"' if hot else "") + "/>")
    # Frost crystals on the cold side, large and faint.
    for x, y, s, op in ((1300, 700, 70, 0.22), (1620, 560, 95, 0.18), (1820, 820, 60, 0.25), (1480, 930, 44, 0.22),
                        (1750, 160, 40, 0.2), (1150, 860, 36, 0.2)):
        parts.append(crystal(x, y, s, "#DFF6FF", max(3, s / 14), op))
    # Floating embers (warm) and snow flecks (cold).
    for _ in range(60):
        x, y = r.uniform(0, 900), r.uniform(0, 700)
        parts.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r.uniform(1.5, 3.5):.1f}" fill="#FF9A3C" '
                     f'opacity="{r.uniform(0.25, 0.6):.2f}"/>')
    for _ in range(70):
        x, y = r.uniform(1020, 1920), r.uniform(0, 1060)
        parts.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r.uniform(1.5, 3.2):.1f}" fill="#EAF8FF" '
                     f'opacity="{r.uniform(0.25, 0.55):.2f}"/>')
    # Steam rising where the two sides meet.
    parts.append('<g filter="url(#soft)">'
                 + "".join(f'<ellipse cx="{960 + dx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#C9D6E2" opacity="{op}"/>'
                           for dx, cy, rx, ry, op in ((-40, 900, 180, 120, 0.14), (30, 640, 150, 140, 0.11),
                                                      (-20, 380, 130, 150, 0.09), (40, 140, 120, 120, 0.07)))
                 + '</g>'
                 f'<rect x="760" width="400" height="{h}" fill="url(#steam)"/>')
    parts.append(f'<rect width="{w}" height="{h}" fill="url(#fade)"/><rect width="{w}" height="{h}" fill="url(#vig)"/>')
    write("bg/rift_bg", w, h, "".join(parts), defs)


def make():
    write(D + "basalt", T, T, basalt(), GLOW)
    write(D + "basalt_top", T, T, basalt() + rime_top(), GLOW)
    slope("slope_up", True)
    slope("slope_down", False)
    liquid("water", "#8FE3FF", "#3AA6E8", "#1F6FC4", "#E0F7FF", "#A8E4FF", 0.92,
           floats='<polygon points="18,9 30,8 33,12 21,13" fill="#EAF9FF" opacity="0.85"/>'
                  '<polygon points="66,10 74,9 76,13 68,13" fill="#EAF9FF" opacity="0.75"/>')
    liquid("lava", "#FFE27A", "#FF7A1A", "#C8261A", "#FFF1A8", "#FFC23F", 1.0,
           floats='<polygon points="14,9 28,7 31,13 17,15" fill="#3A2A2A" opacity="0.8"/>'
                  '<polygon points="58,12 70,10 74,16 61,17" fill="#3A2A2A" opacity="0.7"/>'
                  '<path d="M16,12 l12,-2" stroke="#FF9A3C" stroke-width="1.2"/>')
    liquid("black_pool", "#8A5CB4", "#3A2250", "#140A1C", "#C7A0F0", "#6B4590", 1.0)
    snow()
    frozen()
    # The wall behind the play area lets a fifth of the backdrop through, so it takes the rift's
    # ember warmth on one side of a level and the glacier's blue on the other.
    write(D + "basalt_wall", T, T,
          f'<g opacity="0.8">{columns(BACK, "basalt_wall", joints=(1, 1), seams=0, relief=0.5)}</g>')
    backdrop()
