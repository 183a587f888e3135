"""Fire and ice characters: 80 x 100 px (0.8 x 1.0 units), all frames on one canvas so that
layers and frames swap without offsets. Characters face right."""

from common import FIRE, ICE, lin, rad, write

W, H = 80, 100
D = "characters/"


def capsule(px, py, ang, length, width, fill, line, lw=2.2):
    # A limb hanging from (px, py), rotated clockwise by ang degrees from straight down.
    r = width / 2
    return (
        f'<g transform="translate({px} {py}) rotate({ang})">'
        f'<rect x="{-r}" y="{-r}" width="{width}" height="{length + width}" rx="{r}" '
        f'fill="{fill}" stroke="{line}" stroke-width="{lw}"/></g>'
    )


def end_of(px, py, ang, length):
    import math
    a = math.radians(ang)
    return px - math.sin(a) * length, py + math.cos(a) * length


def limb(px, py, ang, length, width, fill, line, end_fill, end_r):
    ex, ey = end_of(px, py, ang, length)
    return capsule(px, py, ang, length, width, fill, line) + (
        f'<circle cx="{ex:.1f}" cy="{ey:.1f}" r="{end_r}" fill="{end_fill}" stroke="{line}" stroke-width="2"/>'
    )


def eyes(style, line, pupil, dy=0):
    out = []
    for ex in (35, 49):
        ey = 47 + dy
        if style == "blink":
            out.append(f'<path d="M{ex - 5},{ey + 1} Q{ex},{ey + 4} {ex + 5},{ey + 1}" fill="none" '
                       f'stroke="{line}" stroke-width="2.4" stroke-linecap="round"/>')
        elif style == "happy":
            out.append(f'<path d="M{ex - 5},{ey + 2} Q{ex},{ey - 6} {ex + 5},{ey + 2}" fill="none" '
                       f'stroke="{line}" stroke-width="2.6" stroke-linecap="round"/>')
        else:
            ry = 7.0 if style == "wide" else 6.2
            out.append(
                f'<ellipse cx="{ex}" cy="{ey}" rx="5.2" ry="{ry}" fill="#FFFFFF" stroke="{line}" stroke-width="1.6"/>'
                f'<circle cx="{ex + 1.7}" cy="{ey + 0.6}" r="3.3" fill="{pupil}"/>'
                f'<circle cx="{ex + 0.6}" cy="{ey - 0.9}" r="1.3" fill="#FFFFFF"/>'
            )
    return "".join(out)


def mouth(style, line, dy=0, inner="#7A1F1F"):
    y = 56 + dy
    if style == "open":
        return (f'<path d="M38,{y - 1} Q43,{y + 8} 49,{y - 1} Z" fill="{inner}" stroke="{line}" '
                f'stroke-width="1.8" stroke-linejoin="round"/>'
                f'<path d="M40.5,{y + 2.5} Q43.5,{y + 5} 46.5,{y + 2.5}" fill="#FF8C8C" opacity="0.9"/>')
    if style == "o":
        return f'<ellipse cx="44" cy="{y + 1}" rx="2.6" ry="3.2" fill="{inner}" stroke="{line}" stroke-width="1.6"/>'
    return (f'<path d="M39,{y} Q44,{y + 4.5} 49,{y}" fill="none" stroke="{line}" stroke-width="2.2" '
            f'stroke-linecap="round"/>')


def cheeks(dy=0, col="#FF6B5B"):
    return (f'<ellipse cx="29" cy="{54 + dy}" rx="4" ry="2.4" fill="{col}" opacity="0.45"/>'
            f'<ellipse cx="56" cy="{54 + dy}" rx="4" ry="2.4" fill="{col}" opacity="0.45"/>')


# ---------------------------------------------------------------- fire

FIRE_DEFS = (
    lin("fHairOut", [(0, FIRE["dark"]), (0.45, FIRE["red"]), (1, FIRE["orange"])], 0, 1, 0, 0)
    + lin("fHairIn", [(0, FIRE["orange"]), (0.6, FIRE["yellow"]), (1, FIRE["pale"])], 0, 1, 0, 0)
    + rad("fFace", [(0, "#FFE0B0"), (0.7, FIRE["skin"]), (1, FIRE["skin2"])], 0.42, 0.38, 0.62)
    + lin("fFringe", [(0, FIRE["orange"]), (1, FIRE["red"])], 0, 0, 0, 1)
    + lin("fTorso", [(0, "#FF5A33"), (1, FIRE["dark"])], 0, 0, 0, 1)
)


def tongue(bx, by, hw, tx, ty):
    h = by - ty
    return (f'M{bx - hw:.1f},{by:.1f} C{bx - hw:.1f},{by - h * 0.55:.1f} {tx - hw * 0.15:.1f},{ty + h * 0.45:.1f} '
            f'{tx:.1f},{ty:.1f} C{tx + hw * 0.15:.1f},{ty + h * 0.45:.1f} {bx + hw:.1f},{by - h * 0.55:.1f} '
            f'{bx + hw:.1f},{by:.1f} Z')


FIRE_TONGUES = [(24, 42, 9, 17, 19), (31, 36, 10, 26, 7), (40, 34, 11, 40, 2),
                (50, 36, 10, 53, 9), (57, 42, 9, 64, 21)]


def fire_head(lean=0.0, stretch=1.0, dy=0, eye="open", mth="smile", flick=0):
    tongues_out, tongues_in = [], []
    for i, (bx, by, hw, tx, ty) in enumerate(FIRE_TONGUES):
        wob = ((i + flick) % 3 - 1) * 1.5 if flick else 0
        h = (by - ty) * stretch
        tyy = by - h + dy
        txx = tx - lean * (h / 30.0) + wob
        tongues_out.append(tongue(bx, by + dy, hw, txx, max(tyy, 1)))
        hi = h * 0.62
        tongues_in.append(tongue(bx, by + dy + 1, hw * 0.55, bx + (txx - bx) * 0.62, by + dy - hi))
    out = "".join(tongues_out)
    inn = "".join(tongues_in)
    cy = 44 + dy
    fringe = (f'M20.5,{40 + dy} A20,20 0 0 1 59.5,{40 + dy} Q56,{33 + dy} 53,{39 + dy} '
              f'Q49,{29 + dy} 45,{37 + dy} Q40,{28 + dy} 36,{36 + dy} Q31,{30 + dy} 28,{38 + dy} '
              f'Q24,{34 + dy} 20.5,{40 + dy} Z')
    return (
        f'<path d="{out}" fill="{FIRE["line"]}" stroke="{FIRE["line"]}" stroke-width="5" stroke-linejoin="round"/>'
        f'<path d="{out}" fill="url(#fHairOut)"/>'
        f'<path d="{inn}" fill="url(#fHairIn)"/>'
        f'<circle cx="40" cy="{cy}" r="20" fill="url(#fFace)" stroke="{FIRE["line"]}" stroke-width="2.5"/>'
        f'<path d="{fringe}" fill="url(#fFringe)" stroke="{FIRE["line"]}" stroke-width="1.6" stroke-linejoin="round"/>'
        + cheeks(dy) + eyes(eye, FIRE["line"], "#2B1A14", dy) + mouth(mth, FIRE["line"], dy)
    )


def fire_body(legs=(0, 0), arms=(8, -8), dy=0, up=False):
    # Legs hang from the hips, arms from the shoulders; angles clockwise from straight down.
    L = FIRE["line"]
    hips = [(35, 82 + dy), (45, 82 + dy)]
    sh = [(29, 67 + dy), (51, 67 + dy)]
    s = ""
    for (px, py), a in zip(hips, legs):
        s += limb(px, py, a, 11, 9, "#8E1A14", L, "#3E100C", 5)
    s += (f'<rect x="27" y="{59 + dy}" width="26" height="27" rx="10" fill="url(#fTorso)" '
          f'stroke="{L}" stroke-width="2.5"/>'
          f'<path d="{tongue(40, 80 + dy, 5, 41, 67 + dy)}" fill="{FIRE["yellow"]}" stroke="{FIRE["orange"]}" stroke-width="1.2"/>')
    arm_angles, alen = (arms, 10) if not up else ((128, -128), 13)
    for (px, py), a in zip(sh, arm_angles):
        s += limb(px, py, a, alen, 7.5, FIRE["red"], L, FIRE["skin"], 4)
    return s


def fire_full(body_kw, head_kw):
    return fire_body(**body_kw) + fire_head(**head_kw)


# ---------------------------------------------------------------- ice

ICE_DEFS = (
    lin("iShardL", [(0, ICE["cyan"]), (1, ICE["pale"])], 0, 1, 0, 0)
    + lin("iShardR", [(0, ICE["deep"]), (1, ICE["blue"])], 0, 1, 0, 0)
    + rad("iFace", [(0, "#FFFFFF"), (0.65, ICE["skin"]), (1, ICE["skin2"])], 0.42, 0.38, 0.62)
    + lin("iFringe", [(0, "#BFF3FF"), (1, ICE["cyan"])], 0, 0, 0, 1)
    + lin("iTorso", [(0, "#4FB8FF"), (1, ICE["deep"])], 0, 0, 0, 1)
)

ICE_SHARDS = [(23, 40, 6.5, 15, 21), (31, 34, 7.5, 26, 8), (40, 32, 8.5, 40, 1),
              (49, 34, 7.5, 54, 9), (57, 40, 6.5, 65, 22)]


def ice_head(lean=0.0, stretch=1.0, dy=0, eye="open", mth="smile"):
    outline, facets = [], []
    for bx, by, hw, tx, ty in ICE_SHARDS:
        h = (by - ty) * stretch
        by2 = by + dy
        tyy = max(by2 - h, 1)
        txx = tx - lean * (h / 30.0)
        poly = f"{bx - hw:.1f},{by2} {txx:.1f},{tyy:.1f} {bx + hw:.1f},{by2} {bx:.1f},{by2 + hw:.1f}"
        outline.append(f'<polygon points="{poly}"/>')
        facets.append(
            f'<polygon points="{bx - hw:.1f},{by2} {txx:.1f},{tyy:.1f} {bx:.1f},{by2 + hw:.1f}" fill="url(#iShardL)"/>'
            f'<polygon points="{txx:.1f},{tyy:.1f} {bx + hw:.1f},{by2} {bx:.1f},{by2 + hw:.1f}" fill="url(#iShardR)"/>'
            f'<polyline points="{bx - hw * 0.45:.1f},{by2 - 2} {txx + (bx - txx) * 0.35 - 1:.1f},{tyy + h * 0.3:.1f}" '
            f'fill="none" stroke="#FFFFFF" stroke-width="1.4" stroke-linecap="round" opacity="0.85"/>'
        )
    cy = 44 + dy
    fringe = (f'M20.5,{40 + dy} A20,20 0 0 1 59.5,{40 + dy} L55,{35 + dy} L52,{40 + dy} L47,{31 + dy} '
              f'L43,{38 + dy} L38,{30 + dy} L34,{38 + dy} L29,{32 + dy} L26,{39 + dy} L23,{35 + dy} Z')
    L = ICE["line"]
    return (
        f'<g fill="{L}" stroke="{L}" stroke-width="5" stroke-linejoin="round">{"".join(outline)}</g>'
        + "".join(facets)
        + f'<circle cx="40" cy="{cy}" r="20" fill="url(#iFace)" stroke="{L}" stroke-width="2.5"/>'
        f'<path d="{fringe}" fill="url(#iFringe)" stroke="{L}" stroke-width="1.6" stroke-linejoin="round"/>'
        + cheeks(dy, "#7FB8FF") + eyes(eye, L, "#12284A", dy) + mouth(mth, L, dy, "#1E3D6B")
    )


def ice_body(legs=(0, 0), arms=(8, -8), dy=0, up=False):
    L = ICE["line"]
    hips = [(35, 82 + dy), (45, 82 + dy)]
    sh = [(29, 67 + dy), (51, 67 + dy)]
    s = ""
    for (px, py), a in zip(hips, legs):
        s += limb(px, py, a, 11, 9, ICE["deep"], L, "#0E2A52", 5)
    s += (f'<rect x="27" y="{59 + dy}" width="26" height="27" rx="10" fill="url(#iTorso)" '
          f'stroke="{L}" stroke-width="2.5"/>'
          f'<polygon points="40,{66 + dy} 45,{73 + dy} 40,{80 + dy} 35,{73 + dy}" fill="{ICE["pale"]}" '
          f'stroke="{ICE["cyan"]}" stroke-width="1.2"/>')
    arm_angles, alen = (arms, 10) if not up else ((128, -128), 13)
    for (px, py), a in zip(sh, arm_angles):
        s += limb(px, py, a, alen, 7.5, ICE["blue"], L, ICE["skin"], 4)
    return s


def ice_full(body_kw, head_kw):
    return ice_body(**body_kw) + ice_head(**head_kw)


# ---------------------------------------------------------------- shared poses

RUN = [  # (legs, arms, bob, lean)
    ((32, -32), (40, -8), 0, 6),
    ((8, -10), (22, -22), -2, 4),
    ((-32, 32), (8, -40), 0, 6),
    ((-10, 8), (22, -22), -2, 4),
]


def forward(svg):
    # Running leans the whole figure a little into the direction of travel (right).
    return f'<g transform="rotate(5 40 98)">{svg}</g>'



def glow(colour):
    return rad("g", [(0, colour, 0.6), (0.45, colour, 0.25), (1, colour, 0)]), \
        '<circle cx="80" cy="80" r="80" fill="url(#g)"/>'


def puff(circles, fill, light, line, opacity=1.0):
    base = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in circles)
    hi = "".join(f'<circle cx="{x - r * 0.25:.1f}" cy="{y - r * 0.3:.1f}" r="{r * 0.55:.1f}"/>' for x, y, r in circles)
    return (f'<g opacity="{opacity}"><g fill="{line}" stroke="{line}" stroke-width="4">{base}</g>'
            f'<g fill="{fill}">{base}</g><g fill="{light}" opacity="0.8">{hi}</g></g>')


def sparkle(x, y, s, col):
    return (f'<path d="M{x},{y - s} Q{x + s * 0.18},{y - s * 0.18} {x + s},{y} Q{x + s * 0.18},{y + s * 0.18} '
            f'{x},{y + s} Q{x - s * 0.18},{y + s * 0.18} {x - s},{y} Q{x - s * 0.18},{y - s * 0.18} {x},{y - s} Z" '
            f'fill="{col}"/>')


DIE_FRAMES = [
    [(22, 86, 8), (58, 86, 8), (40, 92, 7)],
    [(40, 60, 19), (24, 74, 13), (56, 74, 13), (40, 84, 12), (28, 50, 11), (53, 48, 12)],
    [(26, 52, 14), (54, 48, 15), (40, 68, 14), (40, 36, 12), (22, 72, 9), (60, 70, 9)],
    [(30, 30, 8), (52, 24, 9), (42, 44, 7)],
]
DIE_OPACITY = [0.9, 1.0, 0.8, 0.45]


def die_frames(full, defs, name, fill, light, line, bit):
    for i, circles in enumerate(DIE_FRAMES):
        body = ""
        if i == 0:
            body += f'<g transform="translate(40 98) scale(1.08 0.86) translate(-40 -98)">{full}</g>'
        body += puff(circles, fill, light, line, DIE_OPACITY[i])
        body += bit(i)
        write(D + f"{name}_die_{i}", W, H, body, defs)


def make():
    # fire
    write(D + "fire_body", W, H, fire_body(), FIRE_DEFS)
    write(D + "fire_head", W, H, fire_head(), FIRE_DEFS)
    write(D + "fire_head_blink", W, H, fire_head(eye="blink"), FIRE_DEFS)
    for i, (legs, arms, bob, lean) in enumerate(RUN):
        write(D + f"fire_body_run_{i}", W, H, forward(fire_body(legs, arms, bob)), FIRE_DEFS)
        hk = dict(lean=lean, dy=bob, flick=i + 1)
        write(D + f"fire_head_run_{i}", W, H, forward(fire_head(**hk)), FIRE_DEFS)
        write(D + f"fire_run_{i}", W, H, forward(fire_full(dict(legs=legs, arms=arms, dy=bob), hk)), FIRE_DEFS)
    jump_up = dict(stretch=0.7, eye="open", mth="open", dy=0)
    jump_dn = dict(stretch=1.25, eye="wide", mth="o", dy=0)
    write(D + "fire_head_jump_up", W, H, fire_head(**jump_up), FIRE_DEFS)
    write(D + "fire_head_jump_down", W, H, fire_head(**jump_dn), FIRE_DEFS)
    write(D + "fire_jump_up", W, H, fire_full(dict(legs=(35, -12), arms=(135, -35)), jump_up), FIRE_DEFS)
    write(D + "fire_jump_down", W, H, fire_full(dict(legs=(12, -12), arms=(110, -110)), jump_dn), FIRE_DEFS)
    gd, gb = glow("#FF8A2A")
    write(D + "fire_glow", 160, 160, gb, gd)

    def embers(i):
        pts = [[(16, 80), (64, 78)], [(14, 56), (66, 60), (40, 38)], [(18, 36), (62, 30), (36, 22)], [(46, 12)]][i]
        return "".join(f'<circle cx="{x}" cy="{y}" r="2.4" fill="{FIRE["orange"]}" stroke="{FIRE["yellow"]}" '
                       f'stroke-width="1"/>' for x, y in pts)
    die_frames(fire_full({}, dict(eye="wide", mth="o")), FIRE_DEFS, "fire", "#8E8A93", "#CFCBD2", "#4A4650", embers)
    write(D + "fire_vic_0", W, H, fire_full(dict(up=True), dict(eye="happy", mth="open")), FIRE_DEFS)
    write(D + "fire_vic_1", W, H,
          fire_full(dict(up=True, dy=-5, legs=(20, -20)), dict(eye="happy", mth="open", dy=-5, stretch=1.15, flick=2))
          + sparkle(10, 20, 6, FIRE["yellow"]) + sparkle(70, 34, 5, FIRE["yellow"]) + sparkle(12, 62, 4, FIRE["pale"]),
          FIRE_DEFS)

    # ice: one animated layer, the head sprite carries the body
    write(D + "ice_head", W, H, ice_full({}, {}), ICE_DEFS)
    write(D + "ice_head_blink", W, H, ice_full({}, dict(eye="blink")), ICE_DEFS)
    for i, (legs, arms, bob, lean) in enumerate(RUN):
        write(D + f"ice_run_{i}", W, H, forward(ice_full(dict(legs=legs, arms=arms, dy=bob), dict(lean=lean * 0.6, dy=bob))), ICE_DEFS)
    write(D + "ice_jump_up", W, H, ice_full(dict(legs=(35, -12), arms=(135, -35)), dict(stretch=0.8, mth="open")), ICE_DEFS)
    write(D + "ice_jump_down", W, H, ice_full(dict(legs=(12, -12), arms=(110, -110)), dict(stretch=1.15, eye="wide", mth="o")), ICE_DEFS)
    gd, gb = glow("#6FE6FF")
    write(D + "ice_glow", 160, 160, gb, gd)

    def drops(i):
        pts = [[(14, 84), (66, 82)], [(12, 60), (68, 56), (40, 36)], [(16, 38), (64, 32)], [(50, 12)]][i]
        return "".join(f'<path d="M{x},{y - 4} Q{x + 3},{y} {x},{y + 2.5} Q{x - 3},{y} {x},{y - 4} Z" '
                       f'fill="{ICE["cyan"]}" stroke="{ICE["blue"]}" stroke-width="1"/>' for x, y in pts)
    die_frames(ice_full({}, dict(eye="wide", mth="o")), ICE_DEFS, "ice", "#E4F4FA", "#FFFFFF", "#86B4C8", drops)
    write(D + "ice_vic_0", W, H, ice_full(dict(up=True), dict(eye="happy", mth="open")), ICE_DEFS)
    write(D + "ice_vic_1", W, H,
          ice_full(dict(up=True, dy=-5, legs=(20, -20)), dict(eye="happy", mth="open", dy=-5))
          + sparkle(10, 20, 6, "#FFFFFF") + sparkle(70, 34, 5, ICE["cyan"]) + sparkle(12, 62, 4, "#FFFFFF"),
          ICE_DEFS)
