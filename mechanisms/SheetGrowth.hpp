// The one algorithm of freezing a pool and melting a patch: while the flag is set, the sheet is made
// active and widened by a fixed 0.02 of local scale x a frame (not scaled by frame time, so it goes on
// while the game is paused); once it reaches its full width, the pool or patch itself leaves play.
#pragma once

namespace engine {
class GameObject;
}

namespace mech {

// Local scale x gained by a growing sheet every frame.
inline constexpr float kSheetGrowth = 0.02f;

// One frame of growth: `flag` is the behaviour's flag, `sheet` what grows (may be null: the step
// stops), `owner` the pool or patch that leaves play when the sheet is full.
void growSheet(bool& flag, engine::GameObject* sheet, float scaleMax, engine::GameObject& owner);

}  // namespace mech
