#!/usr/bin/env python3
"""Turns a level sketch (ASCII grids + a legend) into a Tiled map (.tmj).

The .tmj is the source of truth: write a sketch to get a level going quickly, then open the map in
Tiled to refine it. The format is described in docs/scene-format.md ("Sketching a level").

    tools/sketch2tmj.py levels/normal/1.sketch            writes levels/normal/1.tmj
    tools/sketch2tmj.py in.sketch -o out.tmj

A sketch:

    [map]
    tileset = ../../tiles/terrain.tsj   ; path from the .tmj to the tileset
    prefab = prefabs/level.json          ; map properties: prefab, unitsPerTile, hazardFloor, hazardTop

    [tiles]                              ; character = tile image name (file stem) in the tileset
    # = basalt
    ~ = water

    [objects]                            ; character = Class (or -) then options and designer fields
    F = FireController place=Fire
    d = KimCuong prefab=prefabs/diamond.json kind=2
    p = moveGround prefab=prefabs/platform.json pos1=@a pos2=@b
    a = - name=a

    [layer Background collision=false]   ; tile layers, drawn first to last
    ...
    [layer Terrain]
    .F.....d..
    ####~~####

Comments start with ";" (a "# ..." line without "=" in a legend is a comment too). Object characters may stand in any layer's grid; they are placed at the centre of their cell in
the object layer "Objects" (the cell itself stays empty). Field values: true/false, integers,
decimals, @name (the object with that name), anything else is a string ("quoted" to keep spaces).
Option rotation= turns the object (degrees clockwise, as Tiled does); dx= and dy= move the object by that many tiles (right, down) from its cell's centre.
"""
import argparse
import json
import os
import re
import sys


class SketchError(Exception):
    pass


def parse_value(text):
    if text in ("true", "false"):
        return "bool", text == "true"
    if re.fullmatch(r"-?\d+", text):
        return "int", int(text)
    if re.fullmatch(r"-?(\d+\.\d*|\.\d+|\d+)([eE]-?\d+)?", text):
        return "float", float(text)
    if text.startswith("@"):
        return "object", text[1:]
    if len(text) >= 2 and text[0] == text[-1] == '"':
        return "string", text[1:-1]
    return "string", text


def split_options(text):
    # key=value words; "quoted values" may hold spaces.
    return re.findall(r'[^\s=]+=(?:"[^"]*"|\S+)|\S+', text)


def read_sketch(path):
    sections = []
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            stripped = line.split(";", 1)[0].strip()
            if stripped.startswith("[") and stripped.endswith("]"):
                current = {"head": stripped[1:-1].split(), "lines": [], "line": number}
                sections.append(current)
                continue
            if current is None:
                if stripped and not stripped.startswith(("#", ";")):
                    raise SketchError(f"{path}:{number}: text before the first [section]")
                continue
            current["lines"].append((number, line))
    return sections


def legend_lines(section):
    for number, line in section["lines"]:
        body = line.split(";", 1)[0].rstrip()
        if not body.strip():
            continue
        # A comment line is "#" followed by a space and no "=" (a legend line may map "#").
        m = re.match(r"^\s*(\S)\s*=\s*(.*)$", body)
        if not m:
            if body.lstrip().startswith("#"):
                continue
            raise SketchError(f"line {number}: expected 'c = ...'")
        yield number, m.group(1), m.group(2).strip()


def convert(path, out_path):
    sections = read_sketch(path)
    settings, tiles, objects, layers = {}, {}, {}, []
    for s in sections:
        kind = s["head"][0]
        if kind == "map":
            for number, line in s["lines"]:
                body = line.split(";", 1)[0].strip()
                if not body or body.startswith("#"):
                    continue
                if "=" not in body:
                    raise SketchError(f"{path}:{number}: expected 'key = value'")
                k, v = (x.strip() for x in body.split("=", 1))
                settings[k] = v
        elif kind == "tiles":
            for number, c, name in legend_lines(s):
                tiles[c] = (name, number)
        elif kind == "objects":
            for number, c, rest in legend_lines(s):
                words = split_options(rest)
                if not words:
                    raise SketchError(f"{path}:{number}: an object needs a class (or -)")
                objects[c] = (words[0], words[1:], number)
        elif kind == "layer":
            if len(s["head"]) < 2:
                raise SketchError(f"{path}:{s['line']}: a layer needs a name: [layer Terrain]")
            opts = {}
            for w in s["head"][2:]:
                if "=" not in w:
                    raise SketchError(f"{path}:{s['line']}: layer option '{w}' is not key=value")
                k, v = w.split("=", 1)
                opts[k] = parse_value(v)
            rows = [(n, l.split(";", 1)[0].rstrip()) for n, l in s["lines"]]
            rows = [(n, r) for n, r in rows if r.strip()]
            layers.append({"name": s["head"][1], "options": opts, "rows": rows, "line": s["line"]})
        else:
            raise SketchError(f"{path}:{s['line']}: unknown section [{kind}] (map, tiles, objects, layer)")
    if "tileset" not in settings:
        raise SketchError(f"{path}: [map] needs 'tileset = path/from/the/map/to/tileset.tsj'")
    if not layers:
        raise SketchError(f"{path}: no [layer NAME] grid")

    out_dir = os.path.dirname(os.path.abspath(out_path))
    tileset_path = os.path.normpath(os.path.join(out_dir, settings["tileset"]))
    with open(tileset_path, encoding="utf-8") as f:
        tileset = json.load(f)
    by_stem = {}
    for t in tileset.get("tiles", []):
        if "image" in t:
            by_stem[os.path.splitext(os.path.basename(t["image"]))[0]] = t["id"]
    for c, (name, number) in tiles.items():
        if name not in by_stem:
            raise SketchError(f"{path}:{number}: tile '{name}' is not in {settings['tileset']}")

    height = len(layers[0]["rows"])
    width = max(len(r) for _, r in layers[0]["rows"]) if height else 0
    for layer in layers:
        if len(layer["rows"]) != height:
            raise SketchError(f"{path}:{layer['line']}: layer {layer['name']} has {len(layer['rows'])} rows, "
                              f"the first layer {height}")
        for number, row in layer["rows"]:
            if len(row) > width:
                raise SketchError(f"{path}:{number}: row is {len(row)} wide, the map {width}")
    tw = int(settings.get("tilesize", tileset.get("tilewidth", 100)))
    th = tw

    next_id = 1
    placed = []  # (char, x, y)
    tile_layers = []
    for layer in layers:
        data = []
        for row_index, (number, row) in enumerate(layer["rows"]):
            row = row.ljust(width, ".")
            for x, c in enumerate(row):
                if c in (".", " "):
                    data.append(0)
                elif c in tiles:
                    data.append(tileset_first_gid() + by_stem[tiles[c][0]])
                elif c in objects:
                    data.append(0)
                    placed.append((c, x, row_index))
                else:
                    raise SketchError(f"{path}:{number}: '{c}' is in neither [tiles] nor [objects]")
        props = []
        for k, (t, v) in layer["options"].items():
            props.append({"name": k, "type": t, "value": v})
        entry = {"id": next_id, "name": layer["name"], "type": "tilelayer", "x": 0, "y": 0, "width": width,
                 "height": height, "opacity": 1, "visible": True, "data": data}
        if props:
            entry["properties"] = props
        tile_layers.append(entry)
        next_id += 1

    # Objects: names first, so @name can refer to any of them.
    objs = []
    names = {}
    object_id = 1
    for c, x, y in placed:
        cls, words, number = objects[c]
        obj = {"id": object_id, "name": "", "type": "" if cls == "-" else cls, "x": (x + 0.5) * tw,
               "y": (y + 0.5) * th, "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True,
               "_words": words, "_line": number}
        for w in words:
            if w.startswith("name="):
                obj["name"] = w[5:]
            elif w.startswith("rotation="):
                # Tiled's turn: degrees clockwise, as the map stores it.
                obj["rotation"] = float(w[9:])
            elif w.startswith(("dx=", "dy=")):
                # Offsets in tiles (right, down): a point that shares a cell with another object,
                # or an object between two cells.
                try:
                    d = float(w[3:])
                except ValueError:
                    raise SketchError(f"{path}:{number}: '{w}' needs a number of tiles")
                obj["x" if w[1] == "x" else "y"] += d * (tw if w[1] == "x" else th)
        if obj["name"]:
            if obj["name"] in names:
                raise SketchError(f"{path}:{number}: two objects are named '{obj['name']}' (place its character once)")
            names[obj["name"]] = object_id
        objs.append(obj)
        object_id += 1
    for obj in objs:
        props = []
        for w in obj.pop("_words"):
            if "=" not in w:
                raise SketchError(f"{path}:{obj['_line']}: option '{w}' is not key=value")
            k, v = w.split("=", 1)
            if k in ("name", "dx", "dy", "rotation"):
                continue
            if k in ("prefab", "place"):
                props.append({"name": k, "type": "string", "value": v})
                continue
            t, val = parse_value(v)
            if t == "object":
                if val not in names:
                    raise SketchError(f"{path}:{obj['_line']}: @{val} names no object")
                val = names[val]
            props.append({"name": k, "type": t, "value": val})
        obj.pop("_line")
        if props:
            obj["properties"] = props
    map_props = []
    for k in ("prefab",):
        if k in settings:
            map_props.append({"name": k, "type": "string", "value": settings[k]})
    for k in ("unitsPerTile", "hazardFloor", "hazardTop"):
        if k in settings:
            map_props.append({"name": k, "type": "float", "value": float(settings[k])})

    layers_json = tile_layers + [{"id": next_id, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0,
                                  "opacity": 1, "visible": True, "draworder": "topdown", "objects": objs}]
    tmj = {"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
           "renderorder": "right-down", "infinite": False, "compressionlevel": -1, "width": width,
           "height": height, "tilewidth": tw, "tileheight": th, "nextlayerid": next_id + 1,
           "nextobjectid": object_id, "layers": layers_json,
           "tilesets": [{"firstgid": tileset_first_gid(), "source": settings["tileset"]}]}
    if map_props:
        tmj["properties"] = map_props
    # Tile data one row a line, as Tiled writes CSV, so maps stay small and diff well.
    rows = {}
    for layer in tile_layers:
        key = "@@data%d@@" % layer["id"]
        rows[key] = ",\n  ".join(",".join(str(g) for g in layer["data"][r * width:(r + 1) * width])
                                 for r in range(height))
        layer["data"] = key
    text = json.dumps(tmj, indent=1)
    for key, body in rows.items():
        text = text.replace('"%s"' % key, "[\n  %s]" % body)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    return len(objs)


def tileset_first_gid():
    return 1


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("sketch")
    ap.add_argument("-o", "--output", help="the .tmj to write (default: beside the sketch)")
    args = ap.parse_args()
    out = args.output or os.path.splitext(args.sketch)[0] + ".tmj"
    try:
        n = convert(args.sketch, out)
    except (SketchError, OSError, json.JSONDecodeError) as e:
        print(f"sketch2tmj: {e}", file=sys.stderr)
        return 1
    print(f"sketch2tmj: wrote {out} ({n} objects)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
