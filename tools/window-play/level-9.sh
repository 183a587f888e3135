#!/usr/bin/env bash
# Plays level "9" to victory in a real window, pressing keys as a player would (hold, let go,
# wait), then saves the victory panel. Needs an X display (e.g. Xvfb) and xdotool.
#   DISPLAY=:28 tools/window-play/level-9.sh [OUT.png]
# Route: the ice character wades the pool, jumps the post by the fire door and walks back into it,
# on the yellow switch; the mirror slides under the cold beam and the pool freezes. Tab; the fire
# character walks over the ice into the post, in its door. Tab; the ice character walks on to the
# wall in its door.
LEVEL=9
source "$(dirname "$0")/common.sh"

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
finish
