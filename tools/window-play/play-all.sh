#!/bin/bash
# Plays levels "4" to "8" in a real window, one after another, with play.py (xdotool key presses at
# the winning replays' times) and keeps a small screenshot of each end in docs/screens/.
#
#   Xvfb :21 -screen 0 1280x720x24 &      # or any X display
#   DISPLAY=:21 tools/window-play/play-all.sh [LEVEL...]
#
# Exit code: the number of levels not won. Each run takes the replay's length plus a few seconds.
root=$(cd "$(dirname "$0")/../.." && pwd)
: "${DISPLAY:?set DISPLAY to the X display to play on}"
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(4 5 6 7 8)
lost=0
for n in "${levels[@]}"; do
  "$root/tools/window-play/play.py" --display "$DISPLAY" --shot "$root/docs/screens/win-level-$n.png" "$n" || lost=$((lost + 1))
done
exit $lost
