#!/usr/bin/env bash
# Rasterises every SVG under assets/art/ to a PNG beside it, at the pixel size written in the
# SVG's own width/height (100 px per world unit for level sprites, reference pixels for UI).
# Safe to run again: each PNG is rewritten from its SVG alone.
#   tools/rasterise.sh            all sprites
#   tools/rasterise.sh FILE.svg   only the given files
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
art="$root/assets/art"

if ! command -v rsvg-convert >/dev/null; then
  echo "rasterise.sh: rsvg-convert not found (apt-get install librsvg2-bin)" >&2
  exit 1
fi

if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(find "$art" -name '*.svg' -not -path '*/gen/*' | LC_ALL=C sort)
fi

count=0
for svg in "${files[@]}"; do
  # The root element's width/height; the generators always write them as plain integers.
  head=$(tr '\n' ' ' <"$svg" | grep -o '<svg[^>]*>' | head -n1)
  w=$(sed -n 's/.* width="\([0-9]*\)".*/\1/p' <<<"$head")
  h=$(sed -n 's/.* height="\([0-9]*\)".*/\1/p' <<<"$head")
  if [ -z "$w" ] || [ -z "$h" ]; then
    echo "rasterise.sh: $svg: root <svg> needs integer width and height attributes" >&2
    exit 1
  fi
  rsvg-convert -w "$w" -h "$h" -f png -o "${svg%.svg}.png" "$svg"
  count=$((count + 1))
done
echo "rasterise.sh: $count PNGs written"
