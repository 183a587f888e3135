#!/bin/bash
# Records the state hashes of replays anew: after a change that is meant to alter play (physics,
# controllers, level maps), run this and commit the replays it rewrote. Each replay is played as
# tests/levels/Replays_test.cpp plays it (headless, 1/60 s frames, a fresh preference store) with
# --hashes; its old "# hash" lines are replaced by the new ones at the end of the file. All replays
# run in parallel; if any run fails, no file is changed.
#
#   tools/refresh-replay-hashes.sh                      # every replay in tests/replays
#   tools/refresh-replay-hashes.sh tests/replays/3-win.txt ...
#
# GAME=path/to/game picks another binary (default build/game; build it first). This only refreshes
# hashes: a replay that no longer reaches its end (win, death) must be re-recorded by hand
# (docs/levels.md), and the replay test still checks the ending.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${GAME:-$root/build/game}
assets=${KF_ASSETS:-$root/assets}
[ -x "$game" ] || { echo "no game binary at $game; build first: cmake --build --preset default" >&2; exit 1; }
if [ $# -gt 0 ]; then replays=("$@"); else replays=("$root"/tests/replays/*.txt); fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Build index -> scene name ("3 2"): --scene takes a name before an index.
python3 -c 'import json,sys
for s in json.load(open(sys.argv[1]))["scenes"]: print(s["index"], s["name"])' "$assets/build.json" >"$tmp/names"

pids=()
for i in "${!replays[@]}"; do
  r=${replays[$i]}
  base=$(basename "$r")
  index=${base%%-*}
  name=$(awk -v i="$index" '$1 == i { print $2 }' "$tmp/names")
  frames=$(sed -n 's/^#[[:space:]]*frames[[:space:]]\+\([0-9]\+\)[[:space:]]*$/\1/p' "$r" | tail -1)
  if [ -z "$name" ] || [ -z "$frames" ]; then
    echo "$r: no level with build index '$index' in $assets/build.json, or no '# frames N' line" >&2
    exit 1
  fi
  mkdir -p "$tmp/$i"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --scene "$name" --frames "$frames" \
    --dt 0.016666667 --input "$r" --prefs "$tmp/$i/store/prefs.txt" --hashes "$tmp/$i/hashes" \
    >"$tmp/$i/out" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "${replays[$i]}: the run failed:" >&2
    tail -20 "$tmp/$i/out" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || { echo "no replay was changed" >&2; exit 1; }

changed=0
for i in "${!replays[@]}"; do
  r=${replays[$i]}
  # The replay without its old hash lines and trailing blank lines, then the new hashes.
  { grep -v '^#[[:space:]]*hash[[:space:]]' "$r" || true; } | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' >"$tmp/$i/new"
  cat "$tmp/$i/hashes" >>"$tmp/$i/new"
  if ! cmp -s "$tmp/$i/new" "$r"; then
    cp "$tmp/$i/new" "$r"
    echo "refreshed $r"
    changed=$((changed + 1))
  fi
done
echo "$changed of ${#replays[@]} replay(s) changed"
