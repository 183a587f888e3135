# Sourced by the level-N.sh scripts: starts level LEVEL in a window with a fresh store, waits for its
# window and focuses it, and gives the key helpers. Sets OUT (the victory panel's picture: the
# script's first argument, else /tmp/win-level-LEVEL.png).
set -eu
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
OUT=${1:-/tmp/win-level-$LEVEL.png}
PREFS=${PREFS:-/tmp/window-play-$LEVEL.prefs}
rm -f "$PREFS"
./build/game --scene "$LEVEL" --prefs "$PREFS" >"/tmp/window-play-$LEVEL.log" 2>&1 &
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
# The doors open and the victory panel comes up; keep its picture.
finish() {
  sleep 2.5
  import -window root "$OUT"
  echo "saved $OUT"
}
