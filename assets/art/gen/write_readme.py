#!/usr/bin/env python3
"""Writes assets/art/README.md: notes plus one table row per sprite, sizes read from the SVGs."""

import glob
import os
import re

from common import ART

NOTES = open(os.path.join(os.path.dirname(__file__), "readme_head.md")).read()

# (file-name pattern, what it is, pivot). First match wins; pivot "centre" unless said.
DESC = [
    (r"fire_body$", "fire character body layer, idle (animBody)", "centre"),
    (r"fire_body_run_\d", "fire body layer, run cycle frame (legs and arms swing)", "centre"),
    (r"fire_head$", "fire character head layer with flame hair, idle (animHead)", "centre"),
    (r"fire_head_blink", "fire head, eyes closed (idle blink)", "centre"),
    (r"fire_head_run_\d", "fire head layer, run cycle frame (bob, hair streams back)", "centre"),
    (r"fire_head_jump_up", "fire head while rising (isJumpUp)", "centre"),
    (r"fire_head_jump_down", "fire head while falling (isJumpDown)", "centre"),
    (r"fire_run_\d", "fire character, body and head together, run frame", "centre"),
    (r"fire_jump_up", "fire character, both layers, rising", "centre"),
    (r"fire_jump_down", "fire character, both layers, falling", "centre"),
    (r"fire_glow", "soft orange glow behind the fire character (sang), additive or alpha", "centre = character centre"),
    (r"fire_die_\d", "fire death: turns into a smoke puff with embers, frames 0-3", "centre"),
    (r"fire_vic_\d", "fire victory pose, frames 0-1", "centre"),
    (r"ice_head$", "ice character, head sprite that includes the body, idle (animHead)", "centre"),
    (r"ice_head_blink", "ice character, eyes closed (idle blink)", "centre"),
    (r"ice_run_\d", "ice character run frame (head animator)", "centre"),
    (r"ice_jump_up", "ice character rising", "centre"),
    (r"ice_jump_down", "ice character falling", "centre"),
    (r"ice_glow", "soft cyan glow behind the ice character (sang)", "centre = character centre"),
    (r"ice_die_\d", "ice death: bursts into a steam puff with droplets, frames 0-3", "centre"),
    (r"ice_vic_\d", "ice victory pose, frames 0-1", "centre"),
    (r"basalt$", "columnar basalt ground with an ember-glow seam, seamless both ways", "centre"),
    (r"basalt_top", "basalt ground with frost rime and icicles along the top edge; repeats horizontally", "centre"),
    (r"slope_up", "45° basalt slope with frost rime, rising to the right; solid triangle (0,1)-(1,0)-(1,1)", "centre"),
    (r"slope_down", "45° basalt slope with frost rime, falling to the right; solid triangle (0,0)-(1,1)-(0,1)", "centre"),
    (r"water$", "glacier meltwater surface with ice floes (tag watter); wave crest about 6 px below the top", "centre"),
    (r"water_fill", "water body below the surface, seamless", "centre"),
    (r"lava$", "lava surface with cooling crust (tag Fire)", "centre"),
    (r"lava_fill", "lava body, seamless", "centre"),
    (r"black_pool$", "black tar surface with a violet sheen (tag black)", "centre"),
    (r"black_pool_fill", "black tar body, seamless", "centre"),
    (r"snow$", "frost snow block with a soft bumpy top (tag snow)", "centre"),
    (r"snow_fill", "frost snow fill with crystals, seamless", "centre"),
    (r"frozen_ground", "frozen ground, cracked glacier-ice blocks (tag freeze), seamless", "centre"),
    (r"basalt_wall", "dark basalt behind the play area, 80 % opaque so the backdrop tints it, seamless", "centre"),
    (r"rift_bg", "level backdrop behind everything, screen-sized: volcano and basalt cliffs with ember seams "
                 "on the left, glacier ice and frost crystals on the right, steam between", "centre"),
    (r"box$", "wooden crate (tag box)", "centre"),
    (r"fire_door$", "fire exit door, closed (isClose)", "centre"),
    (r"fire_door_open", "fire exit door, open (isOpen)", "centre"),
    (r"ice_door$", "ice exit door, closed", "centre"),
    (r"ice_door_open", "ice exit door, open", "centre"),
    (r"diamond_(red|blue|white)", "diamond for the level (KimCuong)", "centre"),
    (r"switch_base", "pressure switch housing, sits on the floor", "bottom centre"),
    (r"switch_plate", "pressure switch plate (gold), drawn behind switch_base", "centre"),
    (r"switch_plate_\w+", "switch plate in the accent colour of its gate", "centre"),
    (r"gate$", "gate bar moved by switches, levers, beams and chains (gold accent)", "centre"),
    (r"gate_\w+", "gate bar with a purple or green accent, to pair with the same-coloured switch plate", "centre"),
    (r"lever_base", "lever base (half dome)", "bottom centre"),
    (r"lever_stick", "lever stick; rotate about its pivot, placed on lever_base px (50, 40)", "px (10, 76): 4 px above bottom centre"),
    (r"mirror$", "mirror (tag guong); the reflective face is the top edge", "centre"),
    (r"light_beam\w*", "beam texture, repeats along x (u) for a line renderer", "centre"),
    (r"chain_link", "chain texture, repeats along y (v); scroll the v offset to run the links", "centre"),
    (r"chain_head", "chain head / hook at the chain's end", "top centre"),
    (r"beam_emitter", "light beam emitter; beam leaves from its right side", "centre"),
    (r"beam_receiver", "beam target (tag pos) that opens a gate", "centre"),
    (r"moving_platform", "moving platform slab", "centre"),
    (r"push_pad", "push pad that lifts what stands on it", "bottom centre"),
    (r"btn_(left|right|jump|swap)$", "on-screen hold button", "centre"),
    (r"btn_(left|right|jump|swap)_pressed", "hold button while held", "centre"),
    (r"btn_pause$", "pause button", "centre"),
    (r"btn_pause_pressed", "pause button, pressed", "centre"),
    (r"btn_sound_on$", "sound switch, sound on", "centre"),
    (r"btn_sound_off$", "sound switch, sound off", "centre"),
    (r"btn_sound_(on|off)_pressed", "sound switch, pressed", "centre"),
    (r"level_tile$", "level select entry, unlocked (put the level number on it as text)", "centre"),
    (r"level_tile_locked", "level select entry, locked", "centre"),
    (r"slider_bg", "timer slider track (switch countdown)", "centre"),
    (r"slider_fill", "timer slider fill; crop or scale from the left", "left centre"),
    (r"panel_bg", "panel background for pause, victory, game over, revival", "centre"),
    (r"btn_(resume|replay|home|next|revive|close)$", "panel button, icon only", "centre"),
    (r"btn_(resume|replay|home|next|revive|close)_pressed", "panel button, pressed", "centre"),
    (r"ima_red", "steering indicator: fire face (ImaRed)", "centre"),
    (r"ima_blue", "steering indicator: ice face (ImaBlue)", "centre"),
    (r"icon_diamond_\w+", "diamond counter icon", "centre"),
    (r"logo", "game logo: Kindlefrost, the warm half and the cold half of one word", "centre"),
]


def size(svg):
    head = re.search(r"<svg[^>]*>", open(svg).read()).group(0)
    return int(re.search(r' width="(\d+)"', head).group(1)), int(re.search(r' height="(\d+)"', head).group(1))


def main():
    rows = []
    for svg in sorted(glob.glob(os.path.join(ART, "*", "*.svg"))):
        rel = os.path.relpath(svg, ART)[:-4]
        if rel.startswith("gen/"):
            continue
        name = os.path.basename(rel)
        w, h = size(svg)
        desc, pivot = next(((d, p) for pat, d, p in DESC if re.fullmatch(pat, name)), ("", "centre"))
        units = "—" if rel.startswith("ui/") else f"{w / 100:g} x {h / 100:g}"
        rows.append(f"| `{rel}.png` | {w} x {h} | {units} | {pivot} | {desc} |")
    table = ("| Sprite | Pixels | World units | Pivot | What |\n|---|---|---|---|---|\n" + "\n".join(rows) + "\n")
    with open(os.path.join(ART, "README.md"), "w") as f:
        f.write(NOTES + "\n## Every sprite\n\n" + table)


main()
