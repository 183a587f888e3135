#!/usr/bin/env python3
"""Writes the menu scenes of this folder (splash, home "lv0", "MainMenu") and the loading-screen
and console prefabs they share.

The JSON files are what the game loads; this script is where they are edited, so the many tiles
of the level lists share one recipe. Every text a player sees is a UI Text object, so a
translator can rewrite it. Run it from anywhere: python3 assets/scenes/make_scenes.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "prefabs"))
import make_prefabs as P  # noqa: E402  (shared helpers: ui(), rect(), image(), text(), compact())

ref, rect, fill, ui, image, text = P.ref, P.rect, P.fill, P.ui, P.image, P.text
EXPAND = P.EXPAND
GOLD = (1.0, 0.84, 0.35, 1)
PALE = (0.93, 0.94, 0.98, 1)
FIRST_EASY = 22  # build index of the Easy set's first level


def write(path, doc):
    doc = {"$schema": "../../docs/scene.schema.json", **doc}
    with open(os.path.join(HERE, path), "w", encoding="utf-8") as f:
        f.write(P.compact(doc) + "\n")


def menu(path):
    return "art/menus/%s.png" % path


def op(target, cls, name, arg=None):
    b = {"target": ref(target), "class": cls, "operation": name}
    if arg is not None:
        b["argument"] = arg
    return b


def set_active(target, on):
    return op(target, "GameObject", "SetActive", on)


def click(name, sprite, anchor, pos, size, calls, label=None, label_size=30, active=True):
    """A button with a colour-tint press; `label`, when given, is its Text child."""
    children = None
    if label is not None:
        children = [ui("Label", [fill(), text(label, label_size, (1, 1, 1, 1))])]
    return ui(name, [rect(anchor, pos, size), image(sprite),
                     {"class": "Button", "transition": 1, "onClick": calls}], children, active=active)


def canvas(name, order, children, extra=None):
    """A canvas root; its TranslateObject shows the screen in the language of the build region."""
    comps = [{"class": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": EXPAND,
              "sortingOrder": order}, {"class": "TranslateObject"}]
    return ui(name, comps + (extra or []), children)


def label(name, s, anchor, pos, size, font=30, colour=PALE, align=4):
    return ui(name, [rect(anchor, pos, size), text(s, font, colour, align)])


def idler(name, kind, pos, fps):
    """A character on the menu, swaying between its two cheering frames."""
    frames = ["art/characters/%s_vic_%d.png" % (kind, i) for i in (0, 1)]
    return ui(name, [rect((0.5, 0), pos, (150, 150)), image(frames[0], False),
                     {"class": "Animator", "states": [{"name": "idle", "clip": {"frames": frames, "fps": fps}}]}])


def backdrop():
    return ui("Backdrop", [fill(), image(menu("backdrop"), False)])


def panel(name, title, children, size=(900, 560)):
    """A pop-up: a dim layer over the screen that swallows touches, a framed box with a title."""
    box = [label("Title", title, (0.5, 1), (0, -44), (700, 60), 44, GOLD)] + children
    return ui(name, [fill(), image(None, True, [0, 0, 0, 0.6])], [
        ui("Frame", [rect((0.5, 0.5), (0, 0), size), image(P.art("ui/panel_bg.png"), True)], box)
    ], active=False)


def console():
    """The log console: closed until the menu key (no line opens it by itself)."""
    return {"version": 1, "objects": [{"name": "Console", "components": [
        {"class": "DebuggerWindow", "AutoShow": False,
         "TextStyle": {"color": [0.85, 1.0, 0.85, 1], "fontSize": 20, "wordWrap": False}}]}]}


def loading(active):
    """A loading screen over everything; its bar fills as the five seconds run."""
    me = "Loading"
    return {"version": 1, "objects": [ui(me, [
        {"class": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": EXPAND, "sortingOrder": 40},
        {"class": "TranslateObject"},
        {"class": "LoadingScenesControll", "NextScenes": "", "bar": ref(me + "/Bar")},
    ], [
        ui("Shade", [fill(), image(menu("backdrop"), True)]),
        # Translated when shown: the screen is hidden until a button opens it.
        ui("Text", [rect((0.5, 0.5), (0, -150), (600, 60)), text("Loading...", 40, PALE),
                    {"class": "TranslateObject_enable"}]),
        ui("Bar", [rect((0.5, 0.5), (0, -220), (640, 40)), image(P.art("ui/slider_bg.png"), False),
                   {"class": "Slider", "interactable": False, "minValue": 0, "maxValue": 1,
                    "fillRect": ref(me + "/Bar/Fill")}], [
            ui("Fill", [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                         "pivot": [0, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                        image(P.art("ui/slider_fill.png"), False)]),
        ]),
    ], active=active)]}


# ---- splash (build index 0) -----------------------------------------------------------------------

def splash():
    c = "Canvas/"
    return {"version": 1, "objects": [
        P.ad_manager(),
        P.language_manager(),
        {"name": "AudioControl", "components": [{"class": "AudioControl"}]},
        {"name": "Splash", "components": [
            {"class": "splControl", "popupNetwork": ref(c + "PopupNetwork"),
             "btnStartGame": ref(c + "PopupNetwork/Frame/Start")}]},
        canvas("Canvas", 0, [
            backdrop(),
            ui("Logo", [rect((0.5, 1), (0, -150), (720, 240)), image(P.art("ui/logo.png"), False)]),
            idler("Fire", "fire", (-90, 250), 3),
            idler("Ice", "ice", (90, 250), 3),
            label("Meet", "Two friends, one rift", (0.5, 0), (0, 200), (700, 44), 30, PALE),
            # A touch anywhere skips the wait.
            ui("Skip", [fill(), image(None, True, [0, 0, 0, 0]),
                        {"class": "Button", "transition": 0, "onClick": [op("Loading", "LoadingScenesControll", "Next")]}]),
            panel("PopupNetwork", "No connection?", [
                label("Note", "Check the network, then start the game", (0.5, 0.5), (0, 40), (760, 50), 30),
                click("Start", menu("btn_wide_warm"), (0.5, 0.5), (0, -110), (260, 84), [], "Start"),
            ], size=(840, 420)),
        ]),
        {"prefab": "prefabs/loading.json", "overrides": {
            "Loading": {"active": True, "components": {"LoadingScenesControll": {"NextScenes": "lv0"}}},
            "Loading/Shade": {"components": {"Image": {"color": [1, 1, 1, 0]}}},
            "Loading/Text": {"active": False}}},
    ]}


# ---- home "lv0" (build index 1) -------------------------------------------------------------------

CTRL = "Home"
POPS = "Canvas/"


def tile_grid(index):
    """Where entry `index` of a page (0 to 11) sits: six columns, two rows."""
    col, row = index % 6, index // 6
    return (-350 + col * 140, 60 - row * 150)


def page(set_name, page_name, entries, first=None):
    """A page of the list; `entries` = [(n, build index or None for coming soon, label)]."""
    path = "%s%s/Frame/%s/" % (POPS, set_name, page_name)
    children, locks, buttons = [], {}, {}
    slot = 0
    if first:
        op_name, lab = first
        children.append(click("First", P.art("ui/level_tile.png"), (0.5, 0.5), tile_grid(0), (120, 120),
                              [op(CTRL, "buttonStartGame", op_name)], lab, 44))
        slot = 1
    for n, level, lab in entries:
        me = "Entry%d" % n
        if level is None:
            calls = [op(CTRL, "buttonStartGame", "comingSoon")]
            extra = []
        else:
            calls = [op(path + me + "/Open", "selectLevel", "selectLV")]
            extra = [{"class": "selectLevel", "level": level, "audioClick": ref(CTRL + "/AudioClickLv"),
                      "comingSoon": ref(POPS + "PopComingSoon")}]
        # The number is drawn on the tile itself: one object fewer per entry for the home to build.
        opened = ui("Open", [rect((0.5, 0.5), (0, 0), (120, 120)), image(P.art("ui/level_tile.png"), True),
                             text(lab, 44, (0.35, 0.22, 0.03, 1)),
                             {"class": "Button", "transition": 1, "onClick": calls}] + extra, active=False)
        lock = ui("Lock", [rect((0.5, 0.5), (0, 0), (120, 120)), image(P.art("ui/level_tile_locked.png"), True)])
        children.append(ui(me, [rect((0.5, 0.5), tile_grid(slot), (120, 120))], [lock, opened]))
        locks[n] = path + me + "/Lock"
        buttons[n] = path + me + "/Open"
        slot += 1
    return ui(page_name, [fill()], children), locks, buttons


def level_list(set_name, title, pages, prev_op, next_op):
    """A list pop-up: its pages, page arrows and OK."""
    children, locks, buttons = [], {}, {}
    for page_name, entries, first in pages:
        p, l, b = page(set_name, page_name, entries, first)
        children.append(p)
        locks.update(l)
        buttons.update(b)
    frame = POPS + set_name + "/Frame/"
    children += [
        click("Prev", menu("btn_page_prev"), (0, 0.5), (60, 0), (80, 80), [op(CTRL, "buttonStartGame", prev_op)]),
        click("Next", menu("btn_page_next"), (1, 0.5), (-60, 0), (80, 80), [op(CTRL, "buttonStartGame", next_op)]),
        click("OK", P.art("ui/btn_close.png"), (0.5, 0), (0, 60), (220, 72), [op(CTRL, "buttonStartGame", "buttonOK")]),
    ]
    pop = panel(set_name, title, children, size=(1000, 600))
    n = len(locks)
    return pop, [locks[i] for i in range(n)], [buttons[i] for i in range(n)], frame


def normal_list():
    # Entry i opens once build index i + 2 is won and enters i + 3, so a win opens the next level;
    # level "1" itself is the first button. The last entry leads on to the Easy set's first level.
    def lab(i):
        return str(i + 2) if i < 19 else "E1"
    pages = [("Page1", [(i, i + 3, lab(i)) for i in range(0, 9)], ("lv1", "1")),
             ("Page2", [(i, i + 3, lab(i)) for i in range(9, 20)], None)]
    return level_list("PopNormal", "Normal", pages, "btnPreview", "btnNext")


def easy_list():
    # Entry j opens once build index j + 22 is won and enters j + 23; the last one never opens
    # (the last level writes no progress): it is a "coming soon" entry.
    def item(j):
        return (j, j + 23 if j < 29 else None, str(j + 2) if j < 29 else "?")
    pages = [("Page1", [item(j) for j in range(0, 9)], ("EasyLv1", "1")),
             ("Page2", [item(j) for j in range(9, 19)], None),
             ("Page3", [item(j) for j in range(19, 30)], None)]
    return level_list("PopEasy", "Easy", pages, "btnPreviewEasy", "btnNextEasy")


def home():
    normal, clock, button_lv, nframe = normal_list()
    easy, clock_e, button_lve, eframe = easy_list()
    home_ops = lambda name: [op(CTRL, "buttonStartGame", name)]  # noqa: E731
    controller = {"name": CTRL, "components": [{
        "class": "buttonStartGame",
        "btnOnS": ref(POPS + "Bar/SoundOn"), "btnOffS": ref(POPS + "Bar/SoundOff"),
        "clock": [ref(p) for p in clock], "buttonLV": [ref(p) for p in button_lv],
        "clockE": [ref(p) for p in clock_e], "buttonLVE": [ref(p) for p in button_lve],
        "audioClick": ref(CTRL + "/AudioClick"), "audioClickLv": ref(CTRL + "/AudioClickLv"),
        "selectlv1to10": ref(nframe + "Page1"), "selectlv11to20": ref(nframe + "Page2"),
        "selectEasylv1to10": ref(eframe + "Page1"), "selectEasylv11to20": ref(eframe + "Page2"),
        "selectEasylv21to30": ref(eframe + "Page3"),
        "buttonN": ref(nframe + "Next"), "buttonP": ref(nframe + "Prev"),
        "buttonNEasy": ref(eframe + "Next"), "buttonPEasy": ref(eframe + "Prev"),
        "popSLM": ref(POPS + "PopSLM"), "popNormal": ref(POPS + "PopNormal"), "popEasy": ref(POPS + "PopEasy"),
        "popOpenNor": ref(POPS + "PopOpenNor"), "popComingSoon": ref(POPS + "PopComingSoon"),
        "storeHost": "play.google.com", "packageId": "com.kindlefrost.game",
    }], "children": [P.sfx("AudioClick", "click"), P.sfx("AudioClickLv", "door_open"),
                     P.sfx("Music", "music_loop", loop=True, on_awake=True, volume=0.5)]}
    modes = panel("PopSLM", "Choose a mode", [
        click("Normal", menu("btn_wide_warm"), (0.5, 0.5), (-150, 20), (260, 84), home_ops("NormalMode"), "Normal"),
        click("Easy", menu("btn_wide_cold"), (0.5, 0.5), (150, 20), (260, 84), home_ops("EasyMode"), "Easy"),
        click("More", P.art("ui/btn_next.png"), (0.5, 0.5), (0, -90), (220, 72), home_ops("comingSoon")),
        label("MoreText", "More modes: coming soon", (0.5, 0.5), (0, -150), (600, 40), 26),
        click("OK", P.art("ui/btn_close.png"), (0.5, 0), (0, 50), (220, 72), home_ops("buttonOK")),
    ], size=(760, 520))
    # While the Easy set is still being built, Play leads here first: the pop-up shows the way to
    # the levels that exist.
    soon = panel("PopComingSoon", "Coming soon", [
        label("Note", "These levels are still being built", (0.5, 0.5), (0, 20), (640, 50), 30),
        click("Normal", menu("btn_wide_warm"), (0.5, 0), (-130, 56), (240, 78),
              home_ops("buttonOK") + home_ops("NormalMode"), "Normal"),
        click("OK", P.art("ui/btn_close.png"), (0.5, 0), (140, 56), (220, 72), home_ops("buttonOK")),
    ], size=(720, 360))
    open_nor = panel("PopOpenNor", "Normal mode is open", [
        label("Note", "Win Easy levels to open more", (0.5, 0.5), (0, 20), (640, 50), 30),
        click("OK", P.art("ui/btn_close.png"), (0.5, 0), (0, 50), (220, 72), home_ops("buttonOK")),
    ], size=(720, 360))
    bar = ui("Bar", [rect((0.5, 0), (0, 70), (700, 100))], [
        click("Back", menu("btn_back"), (0.5, 0.5), (-280, 0), (80, 80), home_ops("btnback")),
        click("Modes", menu("btn_modes"), (0.5, 0.5), (-140, 0), (80, 80), [set_active(POPS + "PopSLM", True)]),
        click("SoundOn", P.art("ui/btn_sound_on.png"), (0.5, 0.5), (0, 0), (80, 80), home_ops("Onsound")),
        click("SoundOff", P.art("ui/btn_sound_off.png"), (0.5, 0.5), (0, 0), (80, 80), home_ops("OffSound"),
              active=False),
        click("Rate", menu("btn_rate"), (0.5, 0.5), (140, 0), (80, 80), home_ops("Rate")),
    ])
    # Any scene may be the first one run (--scene lv0): the managers come with it, ahead of the canvases.
    return {"version": 1, "objects": [
        P.ad_manager(),
        P.language_manager(),
        controller,
        canvas("Canvas", 0, [
            backdrop(),
            ui("Logo", [rect((0.5, 1), (0, -130), (600, 200)), image(P.art("ui/logo.png"), False)]),
            idler("Fire", "fire", (-330, 200), 2),
            idler("Ice", "ice", (330, 200), 2),
            click("Play", menu("btn_wide_warm"), (0.5, 0.5), (0, -40), (260, 84), home_ops("btnPlay"), "Play", 34),
            bar, modes, normal, easy, open_nor, soon,
        ]),
        {"prefab": "prefabs/console.json"},
    ]}


# ---- "MainMenu" (build index 52): the journey's end ---------------------------------------------

def main_menu():
    me = "Menu"
    buttons = []
    for k in range(2, 52):  # level02Button ... level51Button: button k enters build index k
        i = k - 2
        col, row = i % 10, i // 10
        buttons.append(ui("Level%02d" % k, [
            rect((0.5, 0.5), (-405 + col * 90, 118 - row * 74), (70, 64)),
            image(P.art("ui/level_tile.png"), True), text(str(k), 24, (0.35, 0.22, 0.03, 1)),
            {"class": "Button", "transition": 1, "onClick": [op(me, "MainManuControlScript", "levelToLoad", k)]},
        ]))
    fields = {"levelPassed": 0}
    for k in range(2, 52):
        fields["level%02dButton" % k] = ref("Canvas/Levels/Level%02d" % k)
    confirm = panel("ConfirmReset", "Start again?", [
        label("Note", "Every level closes again", (0.5, 0.5), (0, 30), (640, 50), 30),
        click("Yes", menu("btn_wide_cold"), (0.5, 0), (-150, 60), (260, 84),
              [op(me, "MainManuControlScript", "resetSavedData"), set_active("Canvas/ConfirmReset", False)], "Yes"),
        click("No", P.art("ui/btn_close.png"), (0.5, 0), (150, 66), (220, 72), [set_active("Canvas/ConfirmReset", False)]),
    ], size=(760, 380))
    return {"version": 1, "objects": [
        P.ad_manager(),
        P.language_manager(),
        {"name": me, "components": [
            {"class": "MainManuControlScript", **fields},
            {"class": "MenuDemoControl", "NextScenes": "lv0", "_loading": ref("Loading")}]},
        canvas("Canvas", 0, [
            backdrop(),
            ui("Banner", [rect((0.5, 1), (0, -80), (720, 140)), image(menu("banner"), False)],
               [label("Title", "Journey's end", (0.5, 0.5), (0, 6), (600, 70), 48, (0.1, 0.08, 0.12, 1))]),
            label("Note", "Fire and ice made it through together", (0.5, 1), (0, -170), (900, 40), 28),
            ui("Levels", [fill()], buttons),
            idler("Fire", "fire", (-560, 40), 2),
            idler("Ice", "ice", (560, 40), 2),
            click("Play", menu("btn_wide_warm"), (0.5, 0), (0, 70), (260, 84),
                  [op(me, "MenuDemoControl", "Play")], "Home", 34),
            click("Reset", menu("btn_reset"), (1, 1), (-70, -70), (80, 80), [set_active("Canvas/ConfirmReset", True)]),
            confirm,
        ]),
        {"prefab": "prefabs/loading.json"},
        {"prefab": "prefabs/console.json"},
    ]}


def main():
    prefabs = os.path.join("..", "prefabs")
    write(os.path.join(prefabs, "loading.json"), loading(False))
    write(os.path.join(prefabs, "console.json"), console())
    write("splash.json", splash())
    write("lv0.json", home())
    write("MainMenu.json", main_menu())


if __name__ == "__main__":
    main()
