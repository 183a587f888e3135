#!/usr/bin/env python3
"""Writes the Chinese twins of every lettered picture, and the lettered pictures this folder adds.

A twin is its English picture's own SVG with the words swapped for Chinese ones (drawn in
WenQuanYi Micro Hei), rendered to PNG at the same size. Images find their twin by name in
"UI 2.0/2.0"; a raw-image title names its twin through its ItemTransalte. The folders
"Textures", "Textures/LevelIcon" and "UI 2.0" hold sprite-swap state twins (name_W_H.png) when a
lettered button needs one. Run from anywhere: python3 assets/chinese/make_twins.py
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ASSETS, "art", "gen"))
from common import FIRE, ICE, doc, lin  # noqa: E402

CJK = 'font-family="WenQuanYi Micro Hei"'

# English picture -> (twin in this folder, {English word: Chinese word}).
TWINS = {
    "art/ui/logo.svg": ("UI 2.0/2.0/logo.svg", {"Kindle": "炽焰", "frost": "寒霜"}),
    "art/ui/title_victory.svg": ("UI 2.0/2.0/title_victory.svg", {"Level complete!": "过关！"}),
    "art/host/native_frame.svg": ("UI 2.0/2.0/native_frame.svg", {"native ad": "原生广告"}),
}


def title_victory():
    """The victory panel's lettered title (the English picture; its twin comes from it)."""
    defs = lin("tg", [(0, FIRE["pale"]), (0.5, FIRE["yellow"]), (1, FIRE["orange"])], 0, 0, 0, 1)
    font = 'font-family="DejaVu Sans" font-weight="bold"'
    t = f'<text x="300" y="58" {font} font-size="46" text-anchor="middle"'
    body = (f'{t} fill="#0B1216" opacity="0.45" transform="translate(0 4)">Level complete!</text>'
            f'{t} fill="{FIRE["line"]}" stroke="{FIRE["line"]}" stroke-width="9" stroke-linejoin="round">'
            f'Level complete!</text>'
            f'{t} fill="url(#tg)">Level complete!</text>'
            f'<rect x="150" y="72" width="300" height="5" rx="2.5" fill="{ICE["cyan"]}" opacity="0.8"/>')
    with open(os.path.join(ASSETS, "art/ui/title_victory.svg"), "w") as f:
        f.write(doc(600, 90, body, defs))


def twin(src, dst, words):
    svg = open(os.path.join(ASSETS, src), encoding="utf-8").read()

    def swap(m):
        attrs, text = m.group(1), m.group(2)
        if text not in words:
            raise SystemExit(f"{src}: no Chinese for the word {text!r}")
        attrs = re.sub(r'font-family="[^"]*"', CJK, attrs)
        return f"<text{attrs}>{words[text]}</text>"

    out = re.sub(r"<text([^>]*)>([^<]*)</text>", swap, svg)
    path = os.path.join(HERE, dst)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(out)
    return path


def render(svg):
    subprocess.run(["rsvg-convert", svg, "-o", svg[:-4] + ".png"], check=True)


def main():
    title_victory()
    render(os.path.join(ASSETS, "art/ui/title_victory.svg"))
    for src, (dst, words) in TWINS.items():
        render(twin(src, dst, words))


if __name__ == "__main__":
    main()
