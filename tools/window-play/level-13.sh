#!/usr/bin/env bash
# Plays level "13" to victory in a real window, pressing keys as a player would (hold, let go,
# wait), then saves the victory panel. Needs an X display (e.g. Xvfb) and xdotool.
#   DISPLAY=:29 tools/window-play/level-13.sh [OUT.png]
# Route: the ice character walks right onto the lift, into the wall. Tab; the fire character pushes
# the crate onto the green switch, up to the tall block, and hops onto the crate; the chains let the
# lift down into the pocket, sink the block and push the plank across the black pool. Once they
# stand, the fire character walks over the block, drops down and crosses the plank into the yellow
# gate. Tab; the ice character walks into the pocket's wall, on the yellow switch. Tab; the fire
# character walks to the wall in its door. Tab; the ice character walks back into the lift, hops it
# and walks on to the wall in its door.
LEVEL=13
source "$(dirname "$0")/common.sh"

hold Right 1.0    # ice onto the lift, into the wall
shot
tap Tab
sleep 0.3
hold Right 2.6    # fire pushes the crate onto the green switch, up to the block: the chains start
xdotool keydown Right
tap Up            # onto the crate
sleep 0.5
xdotool keyup Right
shot
sleep 12.0        # the lift rests on the sunken stop, the plank is across
shot
hold Right 6.0    # fire over the block, down, over the plank (red diamond) into the yellow gate
shot
tap Tab
sleep 0.3
hold Right 3.0    # ice (blue, white diamonds) into the pocket's wall, on the yellow switch
shot
sleep 2.0         # the gate lifts
tap Tab
sleep 0.3
hold Right 1.5    # fire to the wall in its door
shot
tap Tab
sleep 0.3
xdotool keydown Left
sleep 2.5         # ice into the lift
tap Up            # over it
sleep 2.0         # to the wall in its door
xdotool keyup Left
shot
finish
