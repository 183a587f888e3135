"""Level tiles, 100 x 100 px = 1 x 1 world unit, seamless where they repeat; and the backdrop."""

from common import ICE, MOSS, STONE, WALL, bricks, lin, rad, rng, wrapped, write

T = 100
D = "tiles/"
FROST = dict(base="#BDEFFF", light="#F4FDFF", dark="#7CC8E4", mortar="#64AFCF")


def wave_edge(y0, depth, period, phase=0, close_top=True):
    """A path whose top is the tile's top edge and whose lower edge waves down and back up;
    equal ends keep it seamless horizontally."""
    n = int(T / period)
    d = f"M0,{y0} "
    for i in range(n):
        x = i * period
        d += (f"C{x + period * 0.25:.1f},{y0} {x + period * 0.2:.1f},{y0 + depth} {x + period * 0.5:.1f},{y0 + depth} "
              f"C{x + period * 0.8:.1f},{y0 + depth} {x + period * 0.75:.1f},{y0} {x + period:.1f},{y0} ")
    return d + ("L100,0 L0,0 Z" if close_top else "")


def moss_top():
    return (
        f'<path d="{wave_edge(15, 7, 25)}" fill="{MOSS["dark"]}"/>'
        f'<path d="{wave_edge(11, 6, 25)}" fill="{MOSS["mid"]}"/>'
        f'<path d="{wave_edge(5, 3, 12.5)}" fill="{MOSS["light"]}"/>'
        f'<rect width="100" height="2" fill="#B8F07E"/>'
    )


def stone():
    return bricks(T, T, 4, 50, STONE, "stone_ground")


def liquid(name, top, mid, body, crest, blobs, alpha):
    r = rng(name)
    defs = lin("lq", [(0, top), (0.35, mid), (1, body)], 0, 0, 0, 1)
    bubbles = "".join(
        f'<circle cx="{r.uniform(8, 92):.1f}" cy="{r.uniform(40, 90):.1f}" r="{r.uniform(2, 4.5):.1f}" '
        f'fill="{blobs}" opacity="{r.uniform(0.3, 0.6):.2f}"/>' for _ in range(5))
    surf = (f'<g opacity="{alpha}"><path d="M0,6 {wave_body(6, 3, 50)} L100,100 L0,100 Z" fill="url(#lq)"/>'
            f'{bubbles}<path d="M0,6 {wave_body(6, 3, 50)}" fill="none" stroke="{crest}" stroke-width="3" '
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
    moss = ("0,100 100,0 100,16 16,100" if up else "0,0 100,100 84,100 0,16")
    moss_dark = ("0,100 100,0 100,22 22,100" if up else "0,0 100,100 78,100 0,22")
    edge = "M0,100 L100,0" if up else "M0,0 L100,100"
    body = (f'<clipPath id="cl"><polygon points="{pts}"/></clipPath><g clip-path="url(#cl)">{stone()}'
            f'<polygon points="{moss_dark}" fill="{MOSS["dark"]}"/><polygon points="{moss}" fill="{MOSS["mid"]}"/>'
            f'<path d="{edge}" stroke="{MOSS["light"]}" stroke-width="9"/>'
            f'<path d="{edge}" stroke="#B8F07E" stroke-width="3"/></g>')
    write(D + name, T, T, body)


def snow():
    r = rng("snow")
    shade = "".join(
        wrapped(T, T, lambda dx, dy, x=r.uniform(0, 100), y=r.uniform(0, 100), rr=r.uniform(8, 16):
                f'<ellipse cx="{x + dx:.1f}" cy="{y + dy:.1f}" rx="{rr:.1f}" ry="{rr * 0.55:.1f}" fill="#CFE6F5" opacity="0.55"/>')
        for _ in range(5))
    dots = "".join(
        wrapped(T, T, lambda dx, dy, x=r.uniform(0, 100), y=r.uniform(0, 100):
                f'<circle cx="{x + dx:.1f}" cy="{y + dy:.1f}" r="1.3" fill="#FFFFFF"/>')
        for _ in range(10))
    fill = f'<rect width="100" height="100" fill="#EEF7FD"/>{shade}{dots}'
    write(D + "snow_fill", T, T, fill)
    bumps = "M0,100 L0,8 " + "".join(f"Q{x + 12.5},-3 {x + 25},8 " for x in range(0, 100, 25)) + "L100,100 Z"
    write(D + "snow", T, T,
          f'<clipPath id="cl"><path d="{bumps}"/></clipPath><g clip-path="url(#cl)">{fill}'
          f'<rect width="100" height="100" fill="url(#sn)"/></g>'
          f'<path d="{bumps[:bumps.index("L100")]}" fill="none" stroke="#FFFFFF" stroke-width="3"/>',
          lin("sn", [(0, "#FFFFFF", 0), (0.7, "#FFFFFF", 0), (1, "#B9D8EE", 0.6)], 0, 0, 0, 1))


def frozen():
    shine = "".join(
        wrapped(T, T, lambda dx, dy, x=x0:
                f'<path d="M{x + dx},{100 + dy} L{x + dx + 100},{dy}" stroke="#FFFFFF" stroke-width="5" opacity="0.35"/>'
                f'<path d="M{x + dx + 9},{100 + dy} L{x + dx + 109},{dy}" stroke="#FFFFFF" stroke-width="2" opacity="0.35"/>')
        for x0 in (-30, 40))
    write(D + "frozen_ground", T, T, bricks(T, T, 2, 50, FROST, "frozen", radius=5, vary=0.05, speckle=False) + shine)


def backdrop():
    w, h = 1920, 1080
    defs = (
        lin("sky", [(0, "#27373A"), (0.6, "#1C2628"), (1, "#121819")], 0, 0, 0, 1)
        + '<pattern id="br" width="160" height="80" patternUnits="userSpaceOnUse">'
          '<rect width="160" height="80" fill="#263233"/>'
          '<rect x="3" y="3" width="154" height="34" rx="5" fill="#2D3B3C"/>'
          '<rect x="-77" y="43" width="154" height="34" rx="5" fill="#2B3839"/>'
          '<rect x="83" y="43" width="154" height="34" rx="5" fill="#2B3839"/></pattern>'
        + lin("ray", [(0, "#FFF4C8", 0.11), (0.75, "#FFF4C8", 0.03), (1, "#FFF4C8", 0)], 0, 0, 0, 1)
        + '<filter id="soft" x="-0.2" y="-0.1" width="1.4" height="1.2"><feGaussianBlur stdDeviation="14"/></filter>'
        + lin("pil", [(0, "#1A2223"), (0.3, "#34413F"), (0.55, "#2B3736"), (1, "#161D1E")], 0, 0, 1, 0)
        + rad("vig", [(0, "#000000", 0), (0.7, "#000000", 0.15), (1, "#000000", 0.6)], 0.5, 0.45, 0.75)
    )
    pillars = ""
    for x in (140, 600, 1320, 1780):
        pillars += (f'<rect x="{x - 60}" y="90" width="120" height="930" fill="url(#pil)" opacity="0.75"/>'
                    f'<rect x="{x - 80}" y="60" width="160" height="40" rx="6" fill="#354341" opacity="0.8"/>'
                    f'<rect x="{x - 80}" y="1010" width="160" height="40" rx="6" fill="#2E3A39" opacity="0.8"/>')
        for k in range(4):
            pillars += f'<rect x="{x - 40 + k * 25}" y="110" width="6" height="890" rx="3" fill="#1B2324" opacity="0.35"/>'
    rays = "".join(f'<polygon points="{x},-40 {x + 120},-40 {x + 420},1000 {x + 180},1000" fill="url(#ray)"/>'
                   for x in (420, 880, 1200))
    rays = f'<g filter="url(#soft)">{rays}</g>'
    r = rng("rift_bg")
    vines = ""
    for x in (40, 520, 980, 1420, 1870):
        length = r.uniform(160, 360)
        vines += (f'<path d="M{x},0 q{r.uniform(-30, 30):.0f},{length / 2:.0f} 0,{length:.0f}" fill="none" '
                  f'stroke="#2F5A33" stroke-width="7" opacity="0.55" stroke-linecap="round"/>')
        for k in range(5):
            vy = length * (k + 0.5) / 5
            vines += (f'<ellipse cx="{x + (10 if k % 2 else -10)}" cy="{vy:.0f}" rx="14" ry="7" fill="#3A6E3C" '
                      f'opacity="0.5" transform="rotate({35 if k % 2 else -35} {x} {vy:.0f})"/>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#br)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#sky)" opacity="0.55"/>{rays}{pillars}{vines}'
            f'<rect width="{w}" height="{h}" fill="url(#vig)"/>')
    write("bg/rift_bg", w, h, body, defs)


def make():
    write(D + "stone_ground", T, T, stone())
    write(D + "stone_ground_top", T, T, stone() + moss_top())
    slope("slope_up", True)
    slope("slope_down", False)
    liquid("water", "#8ED8FF", "#3C9CF0", "#2A78DA", "#D6F3FF", "#9AD9FF", 0.92)
    liquid("lava", "#FFE066", "#FF7A1A", "#D42A1E", "#FFF1A8", "#FFC23F", 1.0)
    liquid("black_pool", "#7B4FA0", "#3A2250", "#1C1026", "#A77FD0", "#6B4590", 1.0)
    snow()
    frozen()
    write(D + "wall_bg", T, T, bricks(T, T, 4, 50, WALL, "wall_bg", vary=0.1))
    backdrop()
