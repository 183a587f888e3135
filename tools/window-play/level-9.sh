#!/usr/bin/env bash
# Plays level "9" to victory in a real window, pressing keys as a player would (hold, let go,
# wait), then saves the victory panel. Needs an X display (e.g. Xvfb) and xdotool.
#   DISPLAY=:28 tools/window-play/level-9.sh [OUT.png]
# Route: the ice character wades the pool, jumps the post by the fire door and walks back into it,
# on the yellow switch; the mirror slides under the cold beam and the pool freezes. Tab; the fire
# character walks over the ice into the post, in its door. Tab; the ice character walks on to the
# wall in its door.
set -eu
cd "$(dirname "$0")/../.."
OUT=${1:-/tmp/win-level-9.png}
PREFS=${PREFS:-/tmp/p11c.txt}
rm -f "$PREFS"
./build/game --scene 9 --prefs "$PREFS" >/tmp/window-play-9.log 2>&1 &
GAME=$!
trap 'kill $GAME 2>/dev/null || true' EXIT
WIN=""
for _ in $(seq 50); do
  WIN=$(xdotool search --pid "$GAME" 2>/dev/null | head -1 || true)
  [ -n "$WIN" ] && break
  sleep 0.2
done
[ -n "$WIN" ] || { echo "no window" >&2; exit 1; }
xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN" || true
sleep 1.5 # the level fades in

hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
tap() { hold "$1" 0.12; }
# SHOTS=DIR keeps a screenshot after each step (to see where a run went wrong).
N=0
shot() { [ -n "${SHOTS:-}" ] || return 0; N=$((N + 1)); import -window root "$SHOTS/$N.png"; }

xdotool keydown Right
sleep 4.9        # ice over the pool (white diamond) to the post by the fire door
tap Up           # onto the post and off its far side
sleep 1.0
xdotool keyup Right
sleep 0.3
hold Left 1.0    # back into the post: on the switch
shot
sleep 3.5        # the mirror slides in, the pool freezes
shot
tap Tab
sleep 0.3
hold Right 6.0   # fire over the ice (red diamond) into the post, in its door
shot
tap Tab
sleep 0.3
hold Right 3.0   # ice (blue diamond) to the wall in its door
shot
sleep 2.5        # the doors open, the victory panel comes up
import -window root "$OUT"
echo "saved $OUT"
