"""Menu sprites (splash, home, level lists, loading screen) in reference pixels of a 1280 x 720
canvas: round buttons in the HUD's style with their own icons, a wide play button, a backdrop
split between the volcano's warmth and the glacier's cold, and a journey's-end banner."""

from common import FIRE, ICE, lin, rad, write
from ui import SHADOW, WHITE

D = "menus/"


def icon(name, col):
    """Icon centred at (0, 0), about 60 px across."""
    if name == "modes":  # two stacked cards: the two level sets
        return (f'<rect x="-20" y="-18" width="28" height="28" rx="6" fill="none" stroke="{col}" stroke-width="5"/>'
                f'<rect x="-6" y="-6" width="28" height="28" rx="6" fill="{col}"/>')
    if name == "rate":  # a five-pointed star
        return (f'<polygon points="0,-22 6.5,-7 22,-7 9.5,3 14,19 0,10 -14,19 -9.5,3 -22,-7 -6.5,-7" fill="{col}" '
                f'stroke="{col}" stroke-width="3" stroke-linejoin="round"/>')
    if name == "back":
        return (f'<path d="M12,-16 L-6,0 L12,16" fill="none" stroke="{col}" stroke-width="8" stroke-linecap="round" '
                f'stroke-linejoin="round"/>')
    if name == "page_prev":
        return f'<polygon points="-16,0 12,-18 12,18" fill="{col}" stroke="{col}" stroke-width="6" stroke-linejoin="round"/>'
    if name == "page_next":
        return f'<polygon points="16,0 -12,-18 -12,18" fill="{col}" stroke="{col}" stroke-width="6" stroke-linejoin="round"/>'
    if name in ("fx_on", "fx_off"):  # a beamed note: the effects, not the music
        note = (f'<ellipse cx="-11" cy="12" rx="8" ry="6" fill="{col}"/><ellipse cx="11" cy="8" rx="8" ry="6" fill="{col}"/>'
                f'<path d="M-4,12 V-14 L18,-18 V8" fill="none" stroke="{col}" stroke-width="4.5" stroke-linejoin="round"/>')
        if name == "fx_off":
            note += f'<path d="M-20,-20 L20,20" stroke="#E8322B" stroke-width="6" stroke-linecap="round"/>'
        return note
    if name == "play":
        return f'<polygon points="-12,-18 18,0 -12,18" fill="{col}" stroke="{col}" stroke-width="7" stroke-linejoin="round"/>'
    if name == "reset":
        return (f'<path d="M-14,-8 A16,16 0 1 1 -10,12" fill="none" stroke="{col}" stroke-width="6" stroke-linecap="round"/>'
                f'<polygon points="-22,-14 -6,-10 -17,2" fill="{col}"/>')
    raise ValueError(name)


def shadowed(name, cx, cy, col=WHITE, drop=2):
    return (f'<g transform="translate({cx} {cy + drop})" opacity="0.45">{icon(name, SHADOW)}</g>'
            f'<g transform="translate({cx} {cy})">{icon(name, col)}</g>')


def round_button(name):
    defs = rad("f", [(0, "#2A3A44", 0.6), (1, "#0B1216", 0.75)], 0.5, 0.4, 0.6)
    s = ('<circle cx="40" cy="40" r="35" fill="url(#f)" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.9"/>'
         + shadowed(name, 40, 40))
    write(D + "btn_" + name, 80, 80, s, defs)


def wide_button(warm):
    """A 260 x 84 button for a label: warm for play, cold for the second choice."""
    top, bottom, line = ((FIRE["yellow"], FIRE["orange"], FIRE["line"]) if warm else
                         (ICE["pale"], ICE["blue"], ICE["line"]))
    defs = lin("b", [(0, top), (1, bottom)], 0, 0, 0, 1)
    s = ('<rect x="6" y="10" width="248" height="70" rx="34" fill="#000000" opacity="0.3"/>'
         f'<rect x="4" y="4" width="252" height="70" rx="34" fill="url(#b)" stroke="{line}" stroke-width="4"/>'
         '<rect x="24" y="10" width="212" height="18" rx="9" fill="#FFFFFF" opacity="0.3"/>')
    write(D + "btn_wide_" + ("warm" if warm else "cold"), 260, 84, s, defs)


def backdrop():
    """1280 x 720: a warm sky on the left, a cold one on the right, meeting in a pale seam, with a
    volcano's silhouette and a glacier's teeth on the horizon. Low contrast: menus sit on it."""
    defs = (lin("sky", [(0, "#5A1E1A"), (0.42, "#9A3A22"), (0.5, "#C9B9B0"), (0.58, "#2C5F8E"), (1, "#14304F")],
                0, 0, 1, 0)
            + lin("fade", [(0, "#000000", 0), (1, "#000000", 0.55)], 0, 0, 0, 1)
            + rad("sun", [(0, FIRE["yellow"], 0.55), (1, FIRE["orange"], 0)], 0.5, 0.5, 0.5))
    volcano = ('<polygon points="0,720 0,470 120,430 250,300 300,292 350,302 470,440 640,720" fill="#2A1412"/>'
               '<polygon points="250,300 300,292 350,302 330,330 300,318 270,332" fill="#FF7A1A" opacity="0.8"/>')
    glacier = ('<polygon points="640,720 760,520 820,560 880,470 950,540 1010,430 1080,520 1150,450 1220,540 '
               '1280,500 1280,720" fill="#0E2238"/>'
               '<polygon points="880,470 900,500 870,520" fill="#DDF8FF" opacity="0.35"/>'
               '<polygon points="1010,430 1030,470 995,480" fill="#DDF8FF" opacity="0.35"/>')
    embers = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{FIRE["yellow"]}" opacity="0.5"/>'
                     for x, y, r in ((180, 250, 3), (320, 200, 2), (410, 260, 3), (90, 330, 2), (260, 150, 2)))
    flakes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" opacity="0.55"/>'
                     for x, y, r in ((900, 180, 3), (1040, 120, 2), (1180, 230, 3), (980, 300, 2), (1120, 90, 2)))
    s = ('<rect width="1280" height="720" fill="url(#sky)"/>'
         '<circle cx="300" cy="280" r="240" fill="url(#sun)"/>'
         + volcano + glacier + embers + flakes
         + '<rect width="1280" height="720" fill="url(#fade)"/>')
    write(D + "backdrop", 1280, 720, s, defs)


def banner():
    """A 720 x 140 ribbon for headings (the text is a UI label on it, so it can be translated)."""
    defs = lin("r", [(0, FIRE["orange"]), (0.5, "#E9D9C9"), (1, ICE["blue"])], 0, 0, 1, 0)
    s = ('<polygon points="0,30 60,20 60,120 0,110 24,70" fill="#6A2A1A"/>'
         '<polygon points="720,30 660,20 660,120 720,110 696,70" fill="#123A66"/>'
         '<rect x="40" y="14" width="640" height="100" rx="18" fill="url(#r)" stroke="#0B1216" stroke-width="5"/>'
         '<rect x="60" y="22" width="600" height="20" rx="10" fill="#FFFFFF" opacity="0.3"/>')
    write(D + "banner", 720, 140, s, defs)


def make():
    for n in ("modes", "rate", "back", "page_prev", "page_next", "fx_on", "fx_off", "reset"):
        round_button(n)
    wide_button(True)
    wide_button(False)
    backdrop()
    banner()
