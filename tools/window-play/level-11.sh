#!/usr/bin/env bash
# Plays level "11" to victory in a real window, pressing keys as a player would (hold, let go,
# wait), then saves the victory panel. Needs an X display (e.g. Xvfb) and xdotool.
#   DISPLAY=:28 tools/window-play/level-11.sh [OUT.png]
# Route: the ice character wades the water on the left to the wall, onto the yellow switch; the
# mirror comes down, the gate lifts and the pool freezes. Tab; the fire character runs right over
# the ice into the post, jumps it and lands by the wall in its door. Tab; the ice character runs
# right into the post, which stops it in its own door.
set -eu
cd "$(dirname "$0")/../.."
OUT=${1:-/tmp/win-level-11.png}
PREFS=${PREFS:-/tmp/p11c.txt}
rm -f "$PREFS"
./build/game --scene 11 --prefs "$PREFS" >/tmp/window-play-11.log 2>&1 &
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

hold Left 3.6    # ice through the water (white diamond) to the wall, on the switch
shot
sleep 3.5        # the mirror comes down, the teal gate lifts, the pool freezes
shot
tap Tab
sleep 0.3
xdotool keydown Right
sleep 5.2        # fire over the ice (red diamond) into the post
tap Up           # over the post
sleep 1.2
xdotool keyup Right
shot
tap Tab
sleep 0.3
hold Right 8.8   # ice (blue diamond) into the post, in its door
sleep 2.5        # the doors open, the victory panel comes up
import -window root "$OUT"
echo "saved $OUT"
