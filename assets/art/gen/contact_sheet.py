#!/usr/bin/env python3
"""Lays PNGs out on a checker background to judge them side by side.
   contact_sheet.py OUT.png SCALE PNG...   (needs rsvg-convert)"""

import base64
import os
import struct
import subprocess
import sys


def size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def main():
    out, scale, files = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
    cells, x, y, row_h, max_w = [], 10, 10, 0, 1600
    for p in files:
        w, h = size(p)
        w, h = w * scale, h * scale
        if x + w > max_w:
            x, y, row_h = 10, y + row_h + 24, 0
        cells.append((p, x, y, w, h))
        x += w + 14
        row_h = max(row_h, h)
    total_h = y + row_h + 30
    parts = ['<defs><pattern id="c" width="20" height="20" patternUnits="userSpaceOnUse">'
             '<rect width="20" height="20" fill="#6A6F78"/><rect width="10" height="10" fill="#7E848E"/>'
             '<rect x="10" y="10" width="10" height="10" fill="#7E848E"/></pattern></defs>'
             f'<rect width="{max_w + 10}" height="{total_h}" fill="url(#c)"/>']
    for p, x, y, w, h in cells:
        data = base64.b64encode(open(p, "rb").read()).decode()
        parts.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="#222" stroke-dasharray="3 3"/>'
                     f'<image x="{x}" y="{y}" width="{w}" height="{h}" href="data:image/png;base64,{data}"/>'
                     f'<text x="{x}" y="{y + h + 14}" font-family="DejaVu Sans" font-size="11" fill="#fff">'
                     f'{os.path.basename(p)[:-4]}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{max_w + 10}" height="{total_h}">' + "".join(parts) + "</svg>")
    tmp = out + ".svg"
    open(tmp, "w").write(svg)
    subprocess.run(["rsvg-convert", "-o", out, tmp], check=True)
    os.remove(tmp)


main()
