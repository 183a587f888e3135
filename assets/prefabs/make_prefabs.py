#!/usr/bin/env python3
"""Writes the prefab files of this folder (level, characters, doors, diamonds, box).

The JSON files are what the game loads and what a designer reads; this script is where they are
edited, so that the many UI elements share one layer, one sorting scheme and one button recipe.
Run it from anywhere: python3 assets/prefabs/make_prefabs.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
UI = 5  # the user-interface layer

# World drawing order: the map's tile layers draw at -100, -99, ... in layer order.
ORDER = {
    "backdrop": -200,
    "door": 12,
    "box": 13,
    "mechanism": 10,  # gates, platforms, planks, pads: behind the characters
    "plate": 11,
    "mark": 15,
    "diamond": 14,
    "glow": 20,
    "body": 21,
    "head": 22,
    "main": 23,
}


def ref(path):
    return {"ref": path}


def call(target, cls, op):
    return {"target": ref(target), "class": cls, "operation": op}


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"class": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def ui(name, comps, children=None, active=True):
    o = {"name": name, "layer": UI, "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def image(sprite, raycast=True, color=None):
    c = {"class": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        c["color"] = color
    return c


def text(s, size=28, color=(1, 1, 1, 1), align=4):
    return {"class": "Text", "text": s, "fontSize": size, "color": list(color), "alignment": align}


def art(path):
    return "art/" + path


def hold_button(name, sprite, anchor, pos, key=None):
    """An on-screen hold button: pointer down/up reach its own touchButton (and `key` on desktop)."""
    me = "Canvas/Hud/" + name
    held = {"class": "touchButton"}
    if key:
        held["keyboardKey"] = key
    return ui(name, [
        rect(anchor, pos, (140, 140)),
        image(art("ui/%s.png" % sprite)),
        {"class": "Selectable", "transition": 2, "pressedSprite": art("ui/%s_pressed.png" % sprite)},
        {"class": "EventTrigger",
         "onPointerDown": [call(me, "touchButton", "PressDown")],
         "onPointerUp": [call(me, "touchButton", "Release")]},
        held,
    ])


def button(name, sprite, pos, op, size=(220, 72), anchor=(0.5, 0.5)):
    """A click button bound to one level-controller operation."""
    return ui(name, [
        rect(anchor, pos, size),
        image(art("ui/%s.png" % sprite)),
        {"class": "Button", "transition": 2, "pressedSprite": art("ui/%s_pressed.png" % sprite),
         "onClick": [call("GameController", "InputManager", op)]},
    ])


def panel(name, title, buttons, note=None, title_picture=None, extra=()):
    """A pop-up panel: a dim layer over the whole screen that swallows touches, a framed box,
    a title and a column of buttons. The title translates each time the panel shows; a lettered
    title picture carries its Chinese twin instead."""
    if title_picture:
        english, chinese = title_picture
        box_children = [ui("Title", [rect((0.5, 0.5), (0, 150), (600, 90)),
                                     {"class": "RawImage", "texture": english, "raycastTarget": False},
                                     {"class": "ItemTransalte", "trancsprite": chinese}])]
    else:
        box_children = [ui("Title", [rect((0.5, 0.5), (0, 150), (600, 70)),
                                     text(title, 44, (1.0, 0.84, 0.35, 1)),
                                     {"class": "TranslateObject_enable"}])]
    if note:
        box_children.append(ui("Note", [rect((0.5, 0.5), (0, 90), (560, 40)),
                                        text(note, 26, (0.9, 0.9, 0.95, 1))]))
    box_children += list(extra)
    y = [40, -50, -140] if len(buttons) == 3 else [10, -100]
    for (bname, sprite, op), by in zip(buttons, y):
        box_children.append(button(bname, sprite, (0, by), op))
    return ui(name, [fill(), image(None, True, [0, 0, 0, 0.55])], [
        ui("Frame", [rect((0.5, 0.5), (0, 0), (640, 420)), image(art("ui/panel_bg.png"), True)],
           box_children)
    ], active=False)


def counter(colour, x):
    icon = ui("Icon" + colour, [rect((0, 1), (x, -52), (40, 40)),
                                image(art("ui/icon_diamond_%s.png" % colour.lower()), False)])
    label = ui("Text" + colour, [rect((0, 1), (x + 52, -52), (60, 40)),
                                 text(" 0", 30, (1, 1, 1, 1), 3)])
    return [icon, label]


def hud():
    children = [
        hold_button("BtnLeft", "btn_left", (0, 0), (100, 95)),
        hold_button("BtnRight", "btn_right", (0, 0), (255, 95)),
        hold_button("BtnSwap", "btn_swap", (1, 0), (-255, 95), key="Tab"),
        hold_button("BtnJump", "btn_jump", (1, 0), (-100, 95)),
        ui("BtnPause", [
            rect((1, 1), (-56, -56), (80, 80)),
            image(art("ui/btn_pause.png")),
            {"class": "Button", "transition": 2, "pressedSprite": art("ui/btn_pause_pressed.png"),
             "onClick": [call("GameController", "InputManager", "btnPause")]},
        ]),
        # Only one of the two shows: the level controller picks by the steered character.
        ui("ImaRed", [rect((0, 1), (52, -52), (64, 64)), image(art("ui/ima_red.png"), False)],
           active=False),
        ui("ImaBlue", [rect((0, 1), (52, -52), (64, 64)), image(art("ui/ima_blue.png"), False)]),
        ui("Diamonds", [{"class": "KCtext",
                         "textRe": ref("Canvas/Hud/Diamonds/TextRed"),
                         "textBl": ref("Canvas/Hud/Diamonds/TextBlue"),
                         "textWh": ref("Canvas/Hud/Diamonds/TextWhite")}],
           counter("Red", 118) + counter("Blue", 238) + counter("White", 358)),
        # The word and the number are texts of their own: only the word has a translation. The map
        # writes the number.
        ui("LevelNumber", [rect((0.5, 1), (60, -44), (100, 60)), text("1", 36, (1.0, 0.9, 0.6, 1), 3)], [
            ui("Word", [rect((0, 0.5), (-12, 0), (220, 60), pivot=(1, 0.5)), text("Level", 36, (1.0, 0.9, 0.6, 1), 5)]),
        ]),
        # China only: the healthy-play notice under the level number; the first level of a run also
        # greets the player.
        ui("HealthNotice", [rect((0.5, 1), (0, -92), (560, 30)),
                            text("Play in moderation and take breaks", 20, (0.9, 0.9, 0.95, 0.85)),
                            {"class": "guoneishow", "loading": ref("Canvas/Hud/HealthNotice/Welcome")}], [
            ui("Welcome", [rect((0.5, 0.5), (0, -30), (300, 30)), text("Welcome!", 22, (1.0, 0.9, 0.6, 1))],
               active=False),
        ]),
        ui("GameOverText", [rect((0.5, 0.5), (0, 0), (600, 100)), text("Game over", 60, (1, 0.4, 0.3, 1))],
           active=False),
        ui("YouWinText", [rect((0.5, 0.5), (0, 0), (600, 100)), text("You win!", 60, (1, 0.9, 0.4, 1))],
           active=False),
    ]
    return ui("Hud", [fill()], children)


# Expand: the canvas is never narrower than 1280 nor lower than 720 reference pixels, so the HUD's
# corner groups, laid out apart at 16:9, stay apart at 4:3, 21:9 and in a tall window.
EXPAND = 1


def effects_switch():
    """The pause panel's switch of the sound effects (sound groups); the home's switch is the music's."""
    me = "Canvas/PausePanel/Frame/Effects"
    return ui("Effects", [
        rect((1, 0), (-56, 56), (80, 80)), image(art("menus/btn_fx_on.png")),
        {"class": "Button", "transition": 1, "onClick": [call(me, "buttongSoundControl", "ClickSound")]},
        {"class": "buttongSoundControl", "sprOn": art("menus/btn_fx_on.png"), "sprOff": art("menus/btn_fx_off.png")},
    ])


def canvas():
    age_tip = ui("AgeTip", [rect((0.5, 0.5), (0, 96), (560, 28)),
                            text("Suitable for all ages", 20, (0.85, 0.9, 1.0, 0.9)),
                            {"class": "Chinese_show", "chinaShow": 0}])
    pause = panel("PausePanel", "PAUSE", [("Resume", "btn_resume", "btnResume"),
                                          ("Replay", "btn_replay", "btnReplay"),
                                          ("Home", "btn_home", "btnHome")], extra=[age_tip])
    pause["children"][0]["children"].append(effects_switch())
    return ui("Canvas", [{"class": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": EXPAND,
                          "sortingOrder": 0},
                         {"class": "TranslateObject"}], [
        hud(),
        pause,
        panel("VictoryPanel", "Level complete!", [("Next", "btn_next", "btnNext"),
                                                  ("Replay", "btn_replay", "btnReplay"),
                                                  ("Home", "btn_home", "btnHome")],
              title_picture=(art("ui/title_victory.png"), "chinese/UI 2.0/2.0/title_victory.png")),
        panel("GameOverPanel", "Game over", [("Revive", "btn_revive", "btnHoiSinh"),
                                             ("Replay", "btn_replay", "btnReplay"),
                                             ("Home", "btn_home", "btnHome")]),
        panel("RevivalPanel", "Revive?", [("Watch", "btn_revive", "btnVideoHS"),
                                          ("No", "btn_close", "noHoiSinh")],
              note="Watch a short video to play on"),
    ])


def controls_hint():
    """How to play, for the first level's map: its own canvas, drawn under the HUD and the panels,
    at the bottom between the hold-button groups; touches go through it."""
    me = "ControlsHint"
    return {
        "version": 1,
        "objects": [ui(me, [
            {"class": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": EXPAND, "sortingOrder": -1},
            {"class": "TranslateObject"},
            {"class": "ControlsHint", "keysText": ref(me + "/Box/Keys"), "touchText": ref(me + "/Box/Touch"),
             "backing": ref(me + "/Box"), "fadeTime": 1.0},
        ], [
            ui("Box", [rect((0.5, 0), (0, 95), (600, 100)), image(None, False, [0.05, 0.04, 0.08, 0.6])], [
                ui("Keys", [rect((0.5, 0.5), (0, 20), (580, 40)), text("", 26, (1.0, 0.93, 0.8, 1))]),
                ui("Touch", [rect((0.5, 0.5), (0, -22), (580, 34)), text("", 22, (0.85, 0.9, 1.0, 1))]),
            ]),
        ])],
    }


def ad_manager():
    def slot(name, anchor, pos, size):
        return ui(name, [rect(anchor, pos, size)], active=False)

    return {
        "name": "ADManager",
        "components": [{"class": "ADManager"}],
        "children": [
            ui("Canvas_AD", [{"class": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 50},
                             {"class": "TranslateObject"}], [
                ui("Image", [fill(), image(art("ui/logo.png"), True)], active=False),
                ui("ADTest", [fill()], [
                    slot("native", (0.5, 0.5), (0, 0), (600, 300)),
                    slot("nativeImg", (0.5, 0.5), (0, 0), (600, 300)),
                    slot("InsertTest", (0.5, 0.5), (0, 0), (800, 480)),
                    slot("bannerTest", (0.5, 0), (0, 50), (640, 100)),
                    slot("videoTest", (0.5, 0.5), (0, 0), (800, 480)),
                    slot("InsertVideo", (0.5, 0.5), (0, 0), (800, 480)),
                    slot("gameCenterDialog", (0.5, 0.5), (0, 0), (600, 360)),
                ]),
            ]),
        ],
    }


def language_manager():
    """The language manager: beside the ad manager, and like it ahead of every canvas, so both wake
    before any translator. The screens are written in English."""
    return {"name": "LanguageManager", "components": [
        {"class": "LanguageManager", "isChinese": False, "font": "WenQuanYi Micro Hei", "printTextArrr": True}]}


def sfx(name, clip, loop=False, on_awake=False, volume=1.0):
    return {"name": name, "components": [
        {"class": "AudioSource", "clip": "sounds/%s.wav" % clip, "loop": loop, "playOnAwake": on_awake,
         "volume": volume}]}


def controller():
    im = {
        "class": "InputManager",
        "gameOverText": ref("Canvas/Hud/GameOverText"),
        "youWinText": ref("Canvas/Hud/YouWinText"),
        "btnSwap": ref("Canvas/Hud/BtnSwap"),
        "audioWin": ref("GameController/AudioWin"),
        "audioBG": ref("GameController/AudioBG"),
        "audioClick": ref("GameController/AudioClick"),
        "doorF": ref("FireDoor"),
        "doorI": ref("IceDoor"),
        "popPause": ref("Canvas/PausePanel"),
        "popVic": ref("Canvas/VictoryPanel"),
        "popGO": ref("Canvas/GameOverPanel"),
        "popHS": ref("Canvas/RevivalPanel"),
        "animF": ref("Fire"),
        "animI": ref("Ice"),
        "BodyF": ref("Fire/body"),
        "HeadF": ref("Fire/head"),
        "sangF": ref("Fire/glow"),
        "HeadI": ref("Ice/head"),
        "sangI": ref("Ice/glow"),
        "ImaRed": ref("Canvas/Hud/ImaRed"),
        "ImaBlue": ref("Canvas/Hud/ImaBlue"),
        "counths": 0,
    }
    return {"name": "GameController", "tag": "GameController", "components": [im], "children": [
        sfx("AudioWin", "win"),
        sfx("AudioBG", "music_loop", loop=True, on_awake=True, volume=0.6),
        sfx("AudioClick", "click"),
        sfx("AudioDiamond", "diamond_1"),
    ]}


def camera():
    return {
        "name": "MainCamera", "tag": "MainCamera", "position": [11.5, 6.5, -10],
        "components": [
            # 13 units high, and never less than the map's 23 units wide (taller on narrow screens).
            {"class": "Camera", "orthographicSize": 6.5, "fitWidth": 23, "background": [0.08, 0.07, 0.1, 1]},
            # A single-screen level: the bounds pin the camera on the map's centre.
            {"class": "cameraControll", "smoothing": 2, "lowX": 11.5, "highX": 11.5, "lowY": 6.5,
             "highY": 6.5},
        ],
        "children": [
            # Behind the level wherever the camera looks, grown to cover the screen at any shape.
            {"name": "Backdrop", "position": [0, 0, 20], "components": [
                {"class": "SpriteRenderer", "sprite": art("bg/rift_bg.png"), "size": [23.2, 13.05],
                 "sortingOrder": ORDER["backdrop"], "coverView": True}]},
        ],
    }


def character_overrides(name):
    hud_ = "Canvas/Hud/"
    fields = {"btnA": ref(hud_ + "BtnLeft"), "btnD": ref(hud_ + "BtnRight"), "btnW": ref(hud_ + "BtnJump"),
              "Go": ref("Canvas/GameOverPanel")}
    if name == "Fire":
        fields["popVic"] = ref("Canvas/VictoryPanel")
        return {"Fire": {"components": {"FireController": fields}}}
    return {"Ice": {"components": {"IceController": fields}}}


def level():
    return {
        "version": 1,
        "objects": [
            camera(),
            ad_manager(),
            language_manager(),
            controller(),
            canvas(),
            {"prefab": "prefabs/fire.json", "position": [3, 2], "overrides": character_overrides("Fire")},
            {"prefab": "prefabs/ice.json", "position": [5, 2], "overrides": character_overrides("Ice")},
            {"prefab": "prefabs/fire_door.json", "position": [15, 1.7]},
            {"prefab": "prefabs/ice_door.json", "position": [17, 1.7]},
            {"prefab": "prefabs/console.json"},
        ],
    }


# ---- characters -------------------------------------------------------------------------------

def frames(prefix, n):
    return [art("characters/%s_%d.png" % (prefix, i)) for i in range(n)]


def idle_frames(still, blink):
    # About three seconds open, one short blink.
    return [art("characters/%s.png" % still)] * 24 + [art("characters/%s.png" % blink)]


def head_animator(kind):
    up = "%s_head_jump_up" % kind if kind == "fire" else "ice_jump_up"
    down = "%s_head_jump_down" % kind if kind == "fire" else "ice_jump_down"
    run = "fire_head_run" if kind == "fire" else "ice_run"
    return {
        "class": "Animator",
        "states": [
            {"name": "idle", "clip": {"frames": idle_frames(kind + "_head", kind + "_head_blink"), "fps": 8}},
            {"name": "run", "clip": {"frames": frames(run, 4), "fps": 11}},
            {"name": "jumpUp", "clip": {"frames": [art("characters/%s.png" % up)], "fps": 1}},
            {"name": "jumpDown", "clip": {"frames": [art("characters/%s.png" % down)], "fps": 1}},
        ],
        # First match wins: falling beats rising beats running.
        "transitions": [
            {"from": "Any", "to": "jumpDown", "conditions": {"isJumpDown": True}},
            {"from": "Any", "to": "jumpUp", "conditions": {"isJumpUp": True, "isJumpDown": False}},
            {"from": "Any", "to": "run", "conditions": {"isRun": True, "isJumpUp": False, "isJumpDown": False}},
            {"from": "Any", "to": "idle", "conditions": {"isRun": False, "isJumpUp": False, "isJumpDown": False}},
        ],
    }


def body_animator():
    return {
        "class": "Animator",
        "states": [
            {"name": "idle", "clip": {"frames": [art("characters/fire_body.png")], "fps": 1}},
            {"name": "run", "clip": {"frames": frames("fire_body_run", 4), "fps": 11}},
        ],
        "transitions": [
            {"from": "Any", "to": "run", "conditions": {"isRun": True}},
            {"from": "Any", "to": "idle", "conditions": {"isRun": False}},
        ],
    }


def main_animator(kind):
    idle = "FireIdle" if kind == "fire" else "IceIdle"
    # The parts draw the living character; this animator's own sprite is empty except while the
    # death puff or the victory pose plays. pDie and pVic are called at the ends of those clips.
    return {
        "class": "Animator",
        "states": [
            {"name": idle, "clip": {"frames": [None], "fps": 1}},
            {"name": "die", "clip": {"frames": frames(kind + "_die", 4) + [None], "fps": 8, "loop": False,
                                     "events": [{"time": 0.5, "operation": "pDie"}]}},
            {"name": "vic", "clip": {"frames": frames(kind + "_vic", 2) * 3, "fps": 4,
                                     "events": [{"time": 1.5, "operation": "pVic"}]}},
        ],
        "transitions": [
            {"from": "Any", "to": "die", "conditions": {"isDie": True}},
            {"from": idle, "to": "vic", "conditions": {"isVic": True, "isDie": False}},
            {"from": "die", "to": idle, "conditions": {"isDie": False}},
        ],
    }


def character(kind):
    fire = kind == "fire"
    name = "Fire" if fire else "Ice"
    cls = "FireController" if fire else "IceController"
    ctl = {
        "class": cls,
        "playerSpeed": 3.0,
        "audioJump": ref(name + "/sfxJump"),
        "audioDie": ref(name + "/sfxDie"),
        "animHead": ref(name + "/head"),
        "head": ref(name + "/head"),
        "sang": ref(name + "/glow"),
        "jumped": fire,
    }
    children = [
        {"name": "glow", "components": [
            {"class": "SpriteRenderer", "sprite": art("characters/%s_glow.png" % kind),
             "sortingOrder": ORDER["glow"]}]},
    ]
    if fire:
        ctl["animBody"] = ref("Fire/body")
        ctl["body"] = ref("Fire/body")
        children.append({"name": "body", "components": [
            {"class": "SpriteRenderer", "sprite": art("characters/fire_body.png"), "sortingOrder": ORDER["body"]},
            body_animator()]})
    head_sprite = "fire_head" if fire else "ice_head"
    # The feet: narrower than the sides, so they never touch a wall, and a little lower, so they
    # alone stand on the ground. Their high friction holds the character on 45° slopes (it moves by
    # position, so friction never slows its running). Under the head, they go with the living parts
    # at death and come back at revival.
    feet = {"name": "feet", "position": [0, -0.26], "components": [
        {"class": "CircleCollider2D", "radius": 0.22, "friction": 2.5}]}
    children.append({"name": "head", "components": [
        {"class": "SpriteRenderer", "sprite": art("characters/%s.png" % head_sprite),
         "sortingOrder": ORDER["head"]},
        head_animator(kind)], "children": [feet]})
    children += [sfx("sfxJump", "jump", volume=0.8), sfx("sfxDie", "die")]
    return {
        "version": 1,
        "objects": [{
            "name": name,
            "tag": "Player" if fire else "PlayerIce",
            "components": [
                {"class": "Rigidbody2D", "bodyType": 0, "fixedRotation": True, "allowSleep": False,
                 "gravityScale": 1},
                # The sides: no friction, so a jump beside a wall rises as high as anywhere. Their bottom
                # stays 0.02 above the feet (at the sprite's bottom edge, 0.48 below the centre).
                {"class": "CapsuleCollider2D", "size": [0.56, 0.84], "offset": [0, 0], "friction": 0},
                {"class": "SpriteRenderer", "sortingOrder": ORDER["main"]},
                main_animator(kind),
                ctl,
            ],
            "children": children,
        }],
    }


# ---- doors, diamonds, box ---------------------------------------------------------------------

def door(kind):
    fire = kind == "fire"
    name = "FireDoor" if fire else "IceDoor"
    closed = art("objects/%s_door.png" % kind)
    opened = art("objects/%s_door_open.png" % kind)
    # The top object is where a character stands in the door (the map puts it at a cell's centre,
    # and the victory moves the character there); the door itself stands 0.2 higher so that its
    # bottom edge is on the floor of that cell.
    return {
        "version": 1,
        "objects": [{
            "name": name,
            "children": [{
                "name": "door",
                "position": [0, 0.2],
                "components": [
                    {"class": "SpriteRenderer", "sprite": closed, "sortingOrder": ORDER["door"]},
                    {"class": "Animator",
                     "states": [{"name": "closed", "clip": {"frames": [closed], "fps": 1}},
                                {"name": "open", "clip": {"frames": [opened], "fps": 1}}],
                     "transitions": [{"from": "Any", "to": "open", "conditions": {"isOpen": True}},
                                     {"from": "Any", "to": "closed", "conditions": {"isClose": True}}]},
                    # Over the inner arch, from the floor up to the character's chest.
                    {"class": "BoxCollider2D", "isTrigger": True, "size": [0.5, 0.9], "offset": [0, -0.2]},
                    {"class": "OpenDoor" if fire else "openDoorIce", "audioOpen": ref(name + "/door/sfxOpen")},
                ],
                "children": [sfx("sfxOpen", "door_open")],
            }],
        }],
    }


def diamond(colour, index):
    gem = art("objects/diamond_%s.png" % colour)
    return {
        "version": 1,
        "objects": [{
            "name": "Diamond" + colour.capitalize(),
            "components": [
                {"class": "CircleCollider2D", "isTrigger": True, "radius": 0.28},
                {"class": "KimCuong", "index": index, "audioDiamond": ref("Diamond%s/sfx" % colour.capitalize())},
            ],
            "children": [{
                "name": "gem",
                "components": [
                    {"class": "SpriteRenderer", "sprite": gem, "sortingOrder": ORDER["diamond"]},
                    # A slow bob so the gems read as pick-ups.
                    {"class": "Animator", "states": [{"name": "bob", "clip": {"length": 1.6, "keys": [
                        {"time": 0, "position": [0, 0, 0]},
                        {"time": 0.8, "position": [0, 0.08, 0]},
                        {"time": 1.6, "position": [0, 0, 0]}]}}]},
                ],
            }, sfx("sfx", "diamond_1" if index != 2 else "diamond_2")],
        }],
    }


def box():
    return {
        "version": 1,
        "objects": [{
            "name": "Box",
            "tag": "box",
            "components": [
                {"class": "Rigidbody2D", "bodyType": 0, "fixedRotation": True, "mass": 0.5, "allowSleep": False},
                # Light and slippery enough to push at about half running speed.
                {"class": "BoxCollider2D", "size": [1.0, 1.0], "friction": 0.3},
                {"class": "SpriteRenderer", "sprite": art("objects/box.png"), "sortingOrder": ORDER["box"]},
            ],
        }],
    }


# ---- mechanisms ------------------------------------------------------------------------------
# A map places each with one object: its class is the behaviour (the prefab carries it), its
# object properties name what it moves (a switch's Rope and points, a platform's points). The
# switches' plate points are the prefab's own; the map gives the gate's.

COLOURS = {"": "yellow", "_purple": "purple", "_green": "green", "_teal": "teal"}


def sprite(path, order, size=None, tiled=False):
    c = {"class": "SpriteRenderer", "sprite": art("objects/%s.png" % path), "sortingOrder": ORDER[order]}
    if size:
        c["size"] = list(size)
    if tiled:
        c["tiled"] = True
    return c


def switch(kind, sfx):
    """A pressure plate sunk into the floor of the cell the map puts it in (the top object is the
    cell's centre, the floor 0.5 below). The trigger area covers the plate up to a character's knees.
    kind: shared (controllerRope), box (controllerRope2, pressed by boxes too), timed (box + clock)."""
    name = "Switch"
    behaviour = {"class": "controllerRope" if kind == "shared" else "controllerRope2",
                 "nutbam": ref(name + "/plate"), "pos1nut": ref(name + "/plateUp"),
                 "pos2nut": ref(name + "/plateDown")}
    children = [
        {"name": "base", "position": [0, -0.56], "components": [sprite("switch_base", "plate")]},
        {"name": "plate", "position": [0, -0.44],
         "components": [sprite("switch_plate" + sfx, "mechanism")]},
        {"name": "plateUp", "position": [0, -0.44]},
        {"name": "plateDown", "position": [0, -0.56]},
        {"name": "mark", "position": [0, -0.56], "components": [sprite("mark" + sfx, "mark", (0.22, 0.22))]},
    ]
    if kind == "box":
        # A crate pressed in the base says a box holds it down too.
        children.append({"name": "crate", "position": [0.36, -0.56],
                         "components": [sprite("box", "mark", (0.16, 0.16))]})
    if kind == "timed":
        # The clock floats over a standing character's head.
        children.append({"name": "clock", "position": [0, 0.75], "components": [sprite("clock", "mark", (0.4, 0.4))]})
        behaviour["deNut"] = ref(name + "/clock")
    return {"version": 1, "objects": [{
        "name": name,
        "components": [{"class": "BoxCollider2D", "isTrigger": True, "size": [0.8, 0.4], "offset": [0, -0.3]},
                       behaviour],
        "children": children,
    }]}


def gate(sfx):
    """A bar three units tall and 0.4 wide centred on its object; the map's points say where it rests
    and where it opens to, the switch or lever moves it."""
    return {"version": 1, "objects": [{
        "name": "Gate",
        "components": [{"class": "Rigidbody2D", "bodyType": 1},
                       {"class": "BoxCollider2D", "size": [0.4, 3.0]},
                       sprite("gate" + sfx, "mechanism")],
        "children": [{"name": "mark", "components": [sprite("mark" + sfx, "mark", (0.3, 0.3))]}],
    }]}


def time_bar():
    """The timed switch's countdown, a world-space bar the map puts by its gate (the switch's
    timeSlider). SliderBar draws the value as the fill's length."""
    return {"version": 1, "objects": [{
        "name": "TimeBar",
        "components": [{"class": "Slider", "interactable": False, "minValue": 0, "maxValue": 1},
                       {"class": "SliderBar", "fill": ref("TimeBar/fill"), "width": 1.0},
                       sprite("time_bar", "mechanism")],
        "children": [{"name": "fill", "components": [sprite("time_bar_fill", "plate", (1.0, 0.1))]}],
    }]}


def mirror():
    """Until beams come, a mirror is a solid plank three units long, turned about its middle: flat it
    bridges, upright it walls off, between it is a ramp."""
    return {"version": 1, "objects": [{
        "name": "Mirror",
        "tag": "guong",
        "components": [{"class": "Rigidbody2D", "bodyType": 1},
                       {"class": "BoxCollider2D", "size": [3.0, 0.2]},
                       sprite("mirror", "mechanism", (3.0, 0.2), tiled=True)],
    }]}


def platform():
    return {"version": 1, "objects": [{
        "name": "Platform",
        "components": [{"class": "Rigidbody2D", "bodyType": 1},
                       {"class": "BoxCollider2D", "size": [3.0, 0.4]},
                       sprite("moving_platform", "mechanism"),
                       {"class": "moveGround"}],
    }]}


def push_pad():
    """A pad in the floor of its cell; the trigger area above it lifts whatever is inside up to five
    units, past a ledge four units up. It stops short of the floor and of the walls beside it:
    terrain in it would be lifted too."""
    return {"version": 1, "objects": [{
        "name": "PushPad",
        "components": [{"class": "BoxCollider2D", "isTrigger": True, "size": [0.8, 5.1], "offset": [0, 2.1]},
                       {"class": "phanLuc"}],
        "children": [{"name": "pad", "position": [0, -0.3], "components": [sprite("push_pad", "plate")]}],
    }]}


def lever():
    """A lever on its base in the floor of the cell. The stick turns about the base's pin, 0.1 above
    the floor, between 30 degrees either way, and falls to whichever side it leans; its only collider
    is the round handle, met above a character's middle, so walking into it pushes it over. The base
    is a low post with flat sides, under the handle's swing: a wall that stops whoever tipped the
    lever (a stick would be a ramp onto the lever) and the one met from the side it leans away. The map
    places the stick (place=.../stick, one object with the lever's class and fields, at the pin,
    turned to the side it starts on) after the base. Tagged Finish: nobody rides it."""
    return {"version": 1, "objects": [{
        "name": "Lever",
        "children": [
            {"name": "base", "position": [0, -0.25], "tag": "Finish",
             "components": [sprite("lever_base", "plate"),
                            {"class": "BoxCollider2D", "size": [0.2, 0.4], "offset": [0, -0.05]}]},
            {"name": "stick", "position": [0, -0.4], "tag": "Finish",
             "components": [{"class": "Rigidbody2D", "bodyType": 0, "mass": 0.3, "gravityScale": 1, "allowSleep": False},
                            {"class": "HingeJoint2D", "useLimits": True, "lowerAngle": -30, "upperAngle": 30},
                            {"class": "CircleCollider2D", "radius": 0.3, "offset": [0, 0.8]}],
             "children": [{"name": "pic", "position": [0, 0.4], "components": [sprite("lever_stick", "mechanism")]}]},
        ],
    }]}


def slider():
    """A rail four units long in the floor of its cell, from the cell's centre to the right, and a
    knob riding it (0 to 3 units along) that a character or a crate pushes: its collider is a
    ball met above a character's middle. The knob's offset along the rail is the TiaController's
    x: the map places the knob (place=.../knob, with the class and its fields) after the rail, in
    the cell where it starts."""
    return {"version": 1, "objects": [{
        "name": "Slider",
        "children": [
            {"name": "rail", "position": [1.75, -0.45], "components": [sprite("slider_rail", "plate")]},
            {"name": "knob", "tag": "Finish",
             "components": [{"class": "Rigidbody2D", "bodyType": 0, "mass": 0.3, "gravityScale": 0,
                             "linearDamping": 5, "fixedRotation": True, "allowSleep": False},
                            {"class": "SliderJoint2D", "useLimits": True, "lowerTranslation": 0,
                             "upperTranslation": 3.0},
                            {"class": "CircleCollider2D", "radius": 0.3, "offset": [0, 0.35]}],
             "children": [{"name": "pic", "position": [0, 0.35],
                           "components": [sprite("slider_knob", "mechanism")]},
                          {"name": "post", "position": [0, -0.2],
                           "components": [sprite("lever_stick", "plate", (0.12, 0.5))]}]},
        ],
    }]}


def drawbridge(side):
    """A mirror plank four units long hung from one end: the object is the pin. "down": at 0 degrees
    the plank points straight down from the pin (into the ground at a pool's edge), at 90 it
    reaches right and at -90 left. "left": at 0 it reaches left, at 90 it hangs down. Flat, it
    bridges a pool four cells wide; between those it swings under the floor, never above it."""
    offset, size = ([0, -2.0], [0.2, 4.0]) if side == "down" else ([-2.0, 0], [4.0, 0.2])
    return {"version": 1, "objects": [{
        "name": "Drawbridge",
        "tag": "guong",
        "components": [{"class": "Rigidbody2D", "bodyType": 1},
                       {"class": "BoxCollider2D", "size": size, "offset": offset}],
        "children": [{"name": "plank", "position": offset, "rotation": 90 if side == "down" else 0,
                      "components": [sprite("mirror", "mechanism", (4.0, 0.2), tiled=True)]}],
    }]}


def chain():
    """A chain standing up from the floor: its links drawn tiled at an explicit size, up from the
    object (the point where the chain leaves the floor: the image's pivot is its bottom edge), and
    a capsule the same width. The map gives each chain its heights and direction: SpriteRenderer.size,
    CapsuleCollider2D.size and .offset, xichlen. No body: what rests on its end (the head, a lift)
    is pushed by the capsule growing and follows it down by gravity."""
    return {"version": 1, "objects": [{
        "name": "Chain",
        "tag": "xich",
        "components": [dict(sprite("chain_link", "mechanism", (0.32, 1.0), tiled=True), pivot=[0.5, 0.0]),
                       {"class": "CapsuleCollider2D", "size": [0.32, 2.0], "friction": 0.0},
                       {"class": "xich"},
                       {"class": "movexich", "scrollSpeed": 0.5}],
    }]}


def guided(name, size, art_name, head):
    """A block a chain carries on its end (the object is the block's centre), guided by a rail so it
    only moves up and down: pushed up by a lengthening chain, following a shortening one down by its
    weight, never pushed off the chain's round end from the side. The rail is a child turned 90
    degrees (a slider runs along its parent's x axis); the block under it turns back. A chain head
    (head=True) carries dauxich: its contacts with "pos" stops start and stop every chain."""
    block = {"name": "block", "rotation": -90,
             "components": [{"class": "Rigidbody2D", "bodyType": 0, "fixedRotation": True, "mass": 2.0,
                             "allowSleep": False},
                            {"class": "SliderJoint2D"},
                            {"class": "BoxCollider2D", "size": list(size), "friction": 0.6},
                            sprite(art_name, "mechanism", size, tiled=True)]}
    if head:
        block["components"].append({"class": "dauxich"})
    return {"version": 1, "objects": [{
        "name": name,
        "children": [{"name": "rail", "rotation": 90, "children": [block]}],
    }]}


def chain_bridge():
    """A plank three units wide that a chain lying on its side pushes along the floor: guided by a
    rail along the world's x axis (a slider without a parent), so it neither falls nor tips while it
    crosses a pool, and thin enough to pass over a pool's floor (0.3 down). Its top is flush with the
    floor when its centre is 0.125 below it."""
    return {"version": 1, "objects": [{
        "name": "ChainBridge",
        "components": [{"class": "Rigidbody2D", "bodyType": 0, "fixedRotation": True, "mass": 2.0,
                        "gravityScale": 0, "allowSleep": False},
                       {"class": "SliderJoint2D"},
                       {"class": "BoxCollider2D", "size": [2.96, 0.25], "friction": 0.6},
                       sprite("moving_platform", "mechanism", (2.96, 0.25))],
    }]}


def chain_stop():
    """A "pos" stop: a chain head resting on it (or meeting it) holds every chain still. Kinematic,
    so a switch or lever can move it like a gate; one unit wide, under a head."""
    return {"version": 1, "objects": [{
        "name": "ChainStop",
        "tag": "pos",
        "components": [{"class": "Rigidbody2D", "bodyType": 1},
                       {"class": "BoxCollider2D", "size": [0.96, 0.3]},
                       sprite("beam_receiver", "plate", (0.96, 0.3))],
    }]}


# ---- beams, pools and patches ------------------------------------------------------------------
# An emitter carries its line: hot beams are orange with flame chevrons, cold ones blue with ice
# crystals, the two-line beam (which only opens gates) pale gold.

BEAM_WIDTH = 0.16


def beam_line(kind, vertices):
    """Every vertex at the emitter, in its own space: the beam takes them into world space when the
    level starts and moves them onto what it meets."""
    return {"class": "LineRenderer", "width": BEAM_WIDTH, "texture": art("objects/light_beam%s.png" % kind),
            "sortingOrder": ORDER["mark"], "useWorldSpace": False, "positions": [[0, 0, 0]] * vertices}


def emitter(cls, kind):
    """An emitter in a cell, drawn as a lamp. cls: tia (4 segments, 5 vertices) or tialv3 (one ray);
    kind: "_hot" or "_cold", which sets the behaviour's temperature to match the line."""
    behaviour = {"class": cls}
    if cls == "tia":
        behaviour["tiaxanh"] = kind == "_cold"
    else:
        behaviour["tiado"] = kind == "_hot"
    return {"version": 1, "objects": [{
        "name": "Emitter",
        "components": [sprite("beam_emitter", "plate", (0.6, 0.6)),
                       beam_line(kind, 5 if cls == "tia" else 2), behaviour],
    }]}


def split_emitter():
    """The two-line beam (tia2): its own line and the second line after the mirror, a child."""
    return {"version": 1, "objects": [{
        "name": "Emitter",
        "components": [sprite("beam_emitter", "plate", (0.6, 0.6)), beam_line("", 2),
                       {"class": "tia2", "lr2": ref("Emitter/second")}],
        "children": [{"name": "second", "components": [beam_line("", 2)]}],
    }]}


def reflector():
    """A crate fixed in place high on a wall (no body): what a four-segment beam's first segment
    bends at, as it bends at any "box"."""
    return {"version": 1, "objects": [{
        "name": "Reflector",
        "tag": "box",
        "components": [{"class": "BoxCollider2D", "size": [1.0, 1.0]},
                       {"class": "SpriteRenderer", "sprite": art("objects/box.png"), "sortingOrder": ORDER["box"]}],
    }]}


def receiver():
    """A receiver: a lamp socket a beam opens a gate with, tagged "pos", solid (rays meet only solid
    colliders)."""
    return {"version": 1, "objects": [{
        "name": "Receiver",
        "tag": "pos",
        "components": [{"class": "BoxCollider2D", "size": [0.6, 0.6]}, sprite("beam_receiver", "plate", (0.6, 0.6))],
    }]}


def pool(kind):
    """A pool of water a cold beam freezes ("freeze") or a patch of snow a hot beam melts ("melt"),
    four cells wide, its own object (not in the tile layer's merged hazards). The object is the
    centre of the pool's left cell, in the ground's top row. Water: a solid floor 0.7 up (what rays
    meet) and the kill trigger above it on a child; snow: solid to the top of the cell. The map
    gives it the sheet that grows in its place (snow / water) and snowScaleMax 1."""
    if kind == "freeze":
        return {"version": 1, "objects": [{
            "name": "Pool", "tag": "watter",
            "components": [{"class": "BoxCollider2D", "size": [4.0, 0.7], "offset": [1.5, -0.15]},
                           {"class": "dongBang", "snowScaleMax": 1.0}],
            "children": [{"name": "area", "tag": "watter",
                          "components": [{"class": "BoxCollider2D", "isTrigger": True, "size": [4.0, 0.2],
                                          "offset": [1.5, 0.3]}]},
                         {"name": "pic", "position": [1.5, 0],
                          "components": [{"class": "SpriteRenderer", "sprite": art("tiles/water.png"),
                                          "sortingOrder": ORDER["mechanism"], "size": [4.0, 1.0], "tiled": True}]}],
        }]}
    return {"version": 1, "objects": [{
        "name": "Patch", "tag": "snow",
        "components": [{"class": "BoxCollider2D", "size": [4.0, 1.0], "offset": [1.5, 0]},
                       {"class": "tanBang", "snowScaleMax": 1.0}],
        "children": [{"name": "pic", "position": [1.5, 0],
                      "components": [{"class": "SpriteRenderer", "sprite": art("tiles/snow.png"),
                                      "sortingOrder": ORDER["mechanism"], "size": [4.0, 1.0], "tiled": True}]}],
    }]}


def sheet(kind):
    """The sheet that grows over a frozen pool (ice) or in place of a melted patch (water): inactive,
    at scale x 0, hung from its left end (the object, at the left edge of the pool or patch), four
    units long at scale 1. Its solid is tagged Finish, so nobody rides it while it grows (a rider
    would take on its scale). Ice is a walkway 0.3 thick flush with the ground (place it 0.15 below
    the ground's top); water a pool like the tile layer's, its floor 0.7 thick (place it 0.65 below
    the ground's top) with the kill trigger above on a child."""
    thick = 0.3 if kind == "ice" else 0.7
    pic = {"class": "SpriteRenderer", "sprite": art("tiles/%s.png" % ("frozen_ground" if kind == "ice" else "water")),
           "sortingOrder": ORDER["mechanism"], "size": [4.0, 0.3 if kind == "ice" else 1.0], "tiled": True,
           "pivot": [0.0, 0.5 if kind == "ice" else 0.35]}
    obj = {"name": "IceSheet" if kind == "ice" else "WaterSheet", "tag": "Finish", "active": False,
           "scale": [0.0, 1.0],
           "components": [{"class": "BoxCollider2D", "size": [4.0, thick], "offset": [2.0, 0]}, pic]}
    if kind == "water":
        obj["children"] = [{"name": "area", "tag": "watter",
                            "components": [{"class": "BoxCollider2D", "isTrigger": True, "size": [4.0, 0.2],
                                            "offset": [2.0, 0.45]}]}]
    return {"version": 1, "objects": [obj]}


def compact(v, indent=0, width=110):
    """JSON with short objects and arrays kept on one line."""
    flat = json.dumps(v, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k, ensure_ascii=False), compact(x, indent + 2, width))
                 for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + compact(x, indent + 2, width) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(name, doc):
    doc = dict(doc)
    doc = {"$schema": "../../docs/scene.schema.json", **doc}
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        f.write(compact(doc) + "\n")


def main():
    write("level.json", level())
    write("fire.json", character("fire"))
    write("ice.json", character("ice"))
    write("fire_door.json", door("fire"))
    write("ice_door.json", door("ice"))
    for colour, index in (("blue", 0), ("red", 1), ("white", 2)):
        write("diamond_%s.json" % colour, diamond(colour, index))
    write("box.json", box())
    write("controls_hint.json", controls_hint())
    for sfx, colour in COLOURS.items():
        write("switch_%s.json" % colour, switch("shared", sfx))
        write("box_switch_%s.json" % colour, switch("box", sfx))
        write("timed_switch_%s.json" % colour, switch("timed", sfx))
        write("gate_%s.json" % colour, gate(sfx))
    write("time_bar.json", time_bar())
    write("mirror.json", mirror())
    write("moving_platform.json", platform())
    write("push_pad.json", push_pad())
    write("lever.json", lever())
    write("drawbridge.json", drawbridge("down"))
    write("drawbridge_left.json", drawbridge("left"))
    write("slider.json", slider())
    write("chain.json", chain())
    write("chain_lift.json", guided("ChainLift", (0.96, 0.4), "chain_head", True))
    write("chain_weight.json", guided("ChainWeight", (0.96, 3.6), "gate", False))
    write("chain_stop.json", chain_stop())
    write("chain_bridge.json", chain_bridge())
    for kind in ("_hot", "_cold"):
        write("beam%s.json" % kind, emitter("tia", kind))
        write("ray%s.json" % kind, emitter("tialv3", kind))
    write("beam_split.json", split_emitter())
    write("receiver.json", receiver())
    write("reflector.json", reflector())
    write("pool_freezable.json", pool("freeze"))
    write("snow_meltable.json", pool("melt"))
    write("ice_sheet.json", sheet("ice"))
    write("water_sheet.json", sheet("water"))


if __name__ == "__main__":
    main()
