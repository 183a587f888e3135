#!/usr/bin/env bash
# Plays level "10" to victory in a real window, pressing keys as a player would (hold, let go,
# wait), then saves the victory panel. Needs an X display (e.g. Xvfb) and xdotool.
#   DISPLAY=:28 tools/window-play/level-10.sh [OUT.png]
# Route: the ice character walks right into the kerb, standing in the first beam; the gate lifts.
# Tab; the fire character walks left to the wall in its door. Tab; the ice character steps back onto
# the yellow switch and waits for the snow to melt, then runs right, jumps the kerb, wades the water,
# jumps up the ledge and runs to the wall in its door.
LEVEL=10
source "$(dirname "$0")/common.sh"

hold Right 2.0   # ice (white diamond) over the switch into the kerb, in the first beam
shot
sleep 2.5        # the teal gate lifts
tap Tab
sleep 0.3
hold Left 2.6    # fire through the gate (red diamond) to the wall in its door
shot
tap Tab
sleep 0.3
hold Left 0.5    # ice back onto the yellow switch
shot
sleep 4.5        # the plank slides away, the second beam melts the snow
shot
xdotool keydown Right
sleep 0.35
tap Up           # over the kerb
sleep 2.7
tap Up           # in the water against the ledge: up
sleep 0.5
tap Up           # once more, in case the first came early
sleep 3.0        # (blue diamond) to the wall in the ice door
xdotool keyup Right
shot
finish
