#!/usr/bin/env python3
"""Writes Demo.json, the ad test screen: one button per host operation, named Class.operation,
and one of each promotion panel. Run from anywhere: python3 assets/scenes/make_demo.py

The ad manager object is copied from prefabs/level.json so both stay the same."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "prefabs"))
from make_prefabs import UI, fill, ui  # noqa: E402  (the prefabs' object helpers)


def ref(path):
    return {"ref": path}


def call(target, cls, op, arg=None):
    b = {"target": ref(target), "class": cls, "operation": op}
    if arg is not None:
        b["argument"] = arg
    return b


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"class": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(name, s, pos, size, px=20, color=(1, 1, 1, 1), align=4):
    return ui(name, [rect(pos, size), {"class": "Text", "text": s, "fontSize": px, "color": list(color),
                                       "alignment": align}])


def label(s, px=None):
    px = px or (17 if len(s) <= 22 else 14 if len(s) <= 27 else 12)
    return ui("Label", [fill(), {"class": "Text", "text": s, "fontSize": px, "color": [1, 1, 1, 1],
                                 "alignment": 4}])


def button(name, pos, size, clicks, caption=None, color=(0.2, 0.27, 0.42, 1), extra=()):
    return ui(name, [rect(pos, size), {"class": "Image", "sprite": None, "color": list(color)},
                     {"class": "Button", "onClick": clicks}] + list(extra),
              [label(caption if caption is not None else name)])


def icon(name, pos, size, sprite, clicks, extra=()):
    return ui(name, [rect(pos, size), {"class": "Image", "sprite": sprite},
                     {"class": "Button", "onClick": clicks}] + list(extra))


ICONS = ["art/host/promo_ember.png", "art/host/promo_frost.png", "art/host/promo_twin.png"]
PACKAGES = ["com.kindlefrost.emberpath", "com.kindlefrost.frostline", "com.kindlefrost.twinlights"]


def profiles():
    return [{"_package": p, "_sprite": s} for p, s in zip(PACKAGES, ICONS)]


def dialog(name, title, body):
    """A rating dialog template: copied on request, closed by its own button."""
    return ui(name, [rect((0, 0), (460, 220)), {"class": "Image", "sprite": "art/ui/panel_bg.png"}], [
        text("Title", title, (0, 60), (420, 50), px=30, color=(1, 0.84, 0.35, 1)),
        text("Body", body, (0, 5), (420, 40), px=20),
        button("Close", (0, -65), (160, 44), [{"target": ref("Canvas/" + name), "class": "GameObject",
                                                "operation": "SetActive", "argument": False}], "Close"),
    ], active=False)


def main():
    level = json.load(open(os.path.join(ROOT, "prefabs", "level.json")))
    admanager = next(o for o in level["objects"] if o["name"] == "ADManager")
    language = next(o for o in level["objects"] if o["name"] == "LanguageManager")

    # Left: the operations, three columns.
    ops = [("Demo", op) for op in [
        "hide", "show", "showInsert", "showInsertVideo", "showVideo", "showNativeImg", "nativeImageBtnClicked",
        "onEvent", "showBanner", "hidNative", "showNative", "slts", "more", "yszc", "exitgame",
        "enterGameCenter", "showInsertSize"]]
    ops += [("Vivo", "VivoScript", "clickbtn"), ("Rate", "RateGameCallColtrol", "CallRate", 1),
            ("Rate", "RateGameCallColtrol", "CallRate", 2), ("Demo", "showiconzidon", "test"),
            ("Canvas/NativeAd", "Native_Selfad", "flushAd"), ("Canvas/DemoPanel", "DemoScript", "LogEventTest"),
            ("Canvas/DemoPanel", "DemoScript", "RateGame"), ("Canvas/DemoPanel", "DemoScript", "ShowBanner")]
    menu = []
    for op in ops:
        i = len(menu)
        col, row = i % 3, i // 3
        pos = (-520 + col * 205, 265 - row * 44)
        if len(op) == 2:
            target, cls, name, arg = "Demo", "Demo", op[1], None
        else:
            target, cls, name = op[0], op[1], op[2]
            arg = op[3] if len(op) > 3 else None
        caption = "%s.%s" % (cls, name) + ("(%d)" % arg if arg is not None else "")
        menu.append(button(caption, pos, (198, 38), [call(target, cls, name, arg)]))
    # The two buttons that hide themselves where they do not apply sit in the grid too.
    n = len(menu)
    more = button("MoreScript.clickMore", (-520 + (n % 3) * 205, 265 - (n // 3) * 44), (198, 38),
                  [call("Canvas/Menu/MoreScript.clickMore", "MoreScript", "clickMore")],
                  extra=[{"class": "MoreScript"}])
    n += 1
    yszc = button("YszcScripte.clickMore", (-520 + (n % 3) * 205, 265 - (n // 3) * 44), (198, 38),
                  [call("Canvas/Menu/YszcScripte.clickMore", "YszcScripte", "clickMore")],
                  extra=[{"class": "YszcScripte"}])

    tile = ui("TileTemplate", [
        rect((0, 0), (70, 70), anchor=(0, 1)),
        {"class": "Image", "sprite": ICONS[0]},
        {"class": "Button", "onClick": [call("Canvas/TileTemplate", "itemMoreGame", "ClickMe")]},
        {"class": "Animator", "states": [
            {"name": "idle", "clip": {"length": 1, "loop": True,
                                      "keys": [{"time": 0, "scale": [1, 1, 1]}]}},
            {"name": "rung", "clip": {"length": 0.6, "loop": False, "keys": [
                {"time": 0, "scale": [1, 1, 1]}, {"time": 0.3, "scale": [1.12, 1.12, 1]},
                {"time": 0.6, "scale": [1, 1, 1]}]}}]},
        {"class": "itemMoreGame", "_img": ref("Canvas/TileTemplate"), "_rect": ref("Canvas/TileTemplate"),
         "_ani": ref("Canvas/TileTemplate")},
    ], active=False)

    native = ui("NativeAd", [rect((330, 200), (420, 230)),
                             {"class": "Native_Selfad", "adtext": ref("Canvas/NativeAd/bg/adtext"),
                              "logo": ref("Canvas/NativeAd/bg/logo"), "bg": ref("Canvas/NativeAd/bg")}], [
        ui("bg", [fill(), {"class": "Image", "sprite": "art/host/native_frame.png"},
                  {"class": "Button", "onClick": [call("Canvas/NativeAd", "Native_Selfad", "onAdClick")]}], [
            ui("logo", [rect((40, -40), (56, 56), anchor=(0, 1)), {"class": "Image", "sprite": None,
                                                                    "color": [1, 1, 1, 0.15]}]),
            ui("adtext", [rect((0, 26), (200, 40), anchor=(0.5, 0)), {"class": "Text", "text": "", "fontSize": 22,
                                                                       "alignment": 4}]),
        ]),
    ], active=False)

    vlist = ui("VList", [rect((110, -150), (100, 330)), {"class": "Image", "sprite": None,
                                                         "color": [1, 1, 1, 0.06]},
                         {"class": "Type1Control", "_rect": ref("Canvas/VList"),
                          "_rectContent": ref("Canvas/VList/Content"), "sizeObj": [70, 70],
                          "distanceObj": [0, 10], "ObjProfile": profiles(), "ObjMore": ref("Canvas/TileTemplate")}],
               [ui("Content", [rect((0, 0), (0, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1))])])
    hlist = ui("HList", [rect((400, -20), (420, 100)), {"class": "Image", "sprite": None,
                                                        "color": [1, 1, 1, 0.06]},
                         {"class": "Type2Control", "_rect": ref("Canvas/HList"),
                          "_rectContent": ref("Canvas/HList/Content"), "sizeObj": [70, 70],
                          "distanceObj": [10, 0], "ObjProfile": profiles(), "ObjMore": ref("Canvas/TileTemplate")}],
               [ui("Content", [rect((0, 0), (0, 0), anchor=(0, 0), anchor_max=(0, 1), pivot=(0, 1))])])
    exit_dialog = ui("ExitDialog", [rect((400, -160), (420, 130)), {"class": "Image", "sprite": "art/ui/panel_bg.png"},
                                    {"class": "Type3Control", "sizeObj": [80, 80], "PosObj": [60, -65],
                                     "ObjProfile": profiles(), "ObjMore": ref("Canvas/TileTemplate")}], [
        button("Type3Control.ClickMe", (40, 24), (200, 38), [call("Canvas/ExitDialog", "Type3Control", "ClickMe")]),
        button("Type3Control.Close", (40, -24), (200, 38), [call("Canvas/ExitDialog", "Type3Control", "Close")]),
    ])

    def mg(prefix, x0, cls):
        return [icon("btn_mg%d" % (k + 1), (x0 + k * 64, 0), (56, 56), ICONS[k], []) for k in range(3)]

    more_games = ui("MorePanel", [rect((230, -285), (200, 70)), {"class": "moreGame",
                                                                "btn_mg1": ref("Canvas/MorePanel/btn_mg1"),
                                                                "btn_mg2": ref("Canvas/MorePanel/btn_mg2"),
                                                                "btn_mg3": ref("Canvas/MorePanel/btn_mg3")}],
                    mg("mg", -64, "moreGame"))
    demo_panel = ui("DemoPanel", [rect((480, -285), (200, 70)), {"class": "DemoScript",
                                                                "btn_mg1": ref("Canvas/DemoPanel/btn_mg1"),
                                                                "btn_mg2": ref("Canvas/DemoPanel/btn_mg2"),
                                                                "btn_mg3": ref("Canvas/DemoPanel/btn_mg3")}],
                    mg("demo", -64, "DemoScript"))

    game_centre = ui("GameCenter", [rect((0, 0), (420, 200)), {"class": "Image", "sprite": "art/ui/panel_bg.png"}], [
        text("Title", "Game centre", (0, 50), (380, 50), px=30, color=(1, 0.84, 0.35, 1)),
        button("VivoScript.open", (0, -30), (220, 44), [call("Vivo", "VivoScript", "open")]),
    ], active=False)

    canvas = {"name": "Canvas", "layer": UI,
              "components": [{"class": "Canvas", "referenceResolution": [1280, 720]},
                             {"class": "TranslateObject"}],
              "children": [
                  ui("Background", [fill(), {"class": "Image", "sprite": None, "color": [0.07, 0.08, 0.12, 1],
                                             "raycastTarget": False}]),
                  text("Title", "Demo", (-310, 318), (620, 50), px=34, color=(1, 0.84, 0.35, 1)),
                  ui("Menu", [rect((0, 0), (1280, 720))], menu + [more, yszc]),
                  text("RewardedStatus", "", (330, 62), (420, 30), px=18, color=(0.7, 0.9, 1, 1)),
                  text("ListsCaption", "Type1Control / Type2Control / Type3Control", (400, 45), (420, 24), px=15,
                       color=(0.7, 0.75, 0.85, 1)),
                  text("MoreCaption", "moreGame               DemoScript", (355, -330), (460, 24), px=15,
                       color=(0.7, 0.75, 0.85, 1)),
                  native, vlist, hlist, exit_dialog, more_games, demo_panel, game_centre,
                  dialog("RateH", "Rate this game", "Landscape dialog"),
                  dialog("RateV", "Rate this game", "Portrait dialog"),
                  tile,
              ]}

    scene = {"$schema": "../../docs/scene.schema.json", "version": 1, "objects": [
        admanager,
        language,
        canvas,
        {"name": "Demo", "components": [
            {"class": "Demo", "menu": ref("Canvas/Menu"), "nativeImg": ref("Canvas/NativeAd")},
            {"class": "showiconzidon", "time1": 0, "time2": 30, "x": 30, "y": 10, "s": 40},
            {"class": "RewardedScript", "txtCheckCompleted": ref("Canvas/RewardedStatus")}]},
        {"name": "Vivo", "components": [
            {"class": "VivoScript", "gamecenterLayer": ref("Canvas/GameCenter"),
             "btn1": ref("Canvas/Menu/VivoScript.clickbtn"), "btn2": ref("Canvas/GameCenter/VivoScript.open")}]},
        {"name": "Rate", "components": [
            {"class": "RateGameCallColtrol", "hc": ref("Canvas/RateH"), "vc": ref("Canvas/RateV")}]},
    ]}
    with open(os.path.join(HERE, "Demo.json"), "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
