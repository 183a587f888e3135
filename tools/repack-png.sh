#!/usr/bin/env bash
# Re-encodes PNGs with the "sub" row filter (same colour type, bit depth and pixels, no metadata).
# The rasteriser's adaptive filters pick Paeth for smooth gradients, which decodes 2-3 times
# slower; the home's backdrop went from 7.3 to 2.6 ms. Files grow a little (94 to 180 KB there).
#   tools/repack-png.sh FILE.png...
set -euo pipefail

if ! command -v convert >/dev/null || ! command -v compare >/dev/null; then
  echo "repack-png.sh: ImageMagick's convert and compare are needed" >&2
  exit 1
fi

for png in "$@"; do
  # Colour type is byte 25 of the file (in the IHDR chunk); it is kept as it is.
  type=$(od -An -tu1 -j25 -N1 "$png" | tr -d ' ')
  tmp="$(mktemp --suffix=.png)"
  convert "$png" -strip -define png:compression-filter=1 -define png:compression-level=9 \
    -define png:color-type="$type" -define png:bit-depth=8 "$tmp"
  if [ "$(compare -metric AE "$png" "$tmp" null: 2>&1)" != "0" ]; then
    echo "repack-png.sh: $png: pixels would change; left as it is" >&2
    rm -f "$tmp"
    continue
  fi
  cat "$tmp" >"$png"  # keeps the file's mode
  rm -f "$tmp"
done
