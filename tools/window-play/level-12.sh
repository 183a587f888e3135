#!/usr/bin/env bash
# Plays level "12" to victory in a real window, pressing keys as a player would (hold, let go,
# wait), then saves the victory panel. Needs an X display (e.g. Xvfb) and xdotool.
#   DISPLAY=:29 tools/window-play/level-12.sh [OUT.png]
# Route: the ice character walks left into the shaft's wall, on the yellow switch; the lift carries
# the fire character up the shaft while the ice character walks right into the tall block. Once the
# chains stand, the ice character runs over the block, jumps the lava and runs into the purple gate.
# Tab; the fire character walks along the ledge into its wall, then steps back onto the purple
# switch. Tab; the ice character walks through the gate to the wall in its door. Tab; the fire
# character walks back into the wall in its door.
LEVEL=12
source "$(dirname "$0")/common.sh"

hold Left 1.6     # ice into the shaft's wall, on the yellow switch: the chains start
shot
sleep 1.5
hold Right 3.5    # ice into the tall block while it sinks
shot
sleep 8.0         # the lift reaches the ledge, the block's top is the floor
shot
xdotool keydown Right
sleep 1.0         # over the block, up to the lava
tap Up            # over the lava
sleep 2.0         # into the purple gate
xdotool keyup Right
shot
tap Tab
sleep 0.3
hold Right 3.2    # fire along the ledge (red, white diamonds) into its wall
sleep 0.3
hold Left 0.4     # back onto the purple switch
shot
sleep 2.0         # the gate lifts
tap Tab
sleep 0.3
hold Right 1.5    # ice through the gate (blue diamond) to the wall in its door
shot
tap Tab
sleep 0.3
hold Right 1.0    # fire back into the wall in its door
shot
finish
