#!/usr/bin/env python3
"""Writes every SVG source under assets/art/. Run tools/rasterise.sh afterwards for the PNGs."""

import sys

import characters
import tiles
import objects
import menus
import ui

MODULES = [characters, tiles, objects, ui, menus]

if __name__ == "__main__":
    only = set(sys.argv[1:])
    for m in MODULES:
        if not only or m.__name__ in only:
            m.make()
