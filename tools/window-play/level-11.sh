#!/usr/bin/env bash
# Plays level "11" to victory in a real window, pressing keys as a player would (hold, let go,
# wait), then saves the victory panel. Needs an X display (e.g. Xvfb) and xdotool.
#   DISPLAY=:28 tools/window-play/level-11.sh [OUT.png]
# Route: the ice character wades the water on the left to the wall, onto the yellow switch; the
# mirror comes down, the gate lifts and the pool freezes. Tab; the fire character runs right over
# the ice into the post, jumps it and lands by the wall in its door. Tab; the ice character runs
# right into the post, which stops it in its own door.
LEVEL=11
source "$(dirname "$0")/common.sh"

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
finish
