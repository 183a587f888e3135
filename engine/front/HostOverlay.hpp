// Engine-internal (front end only): what the simulated host activity puts over the game on a
// desktop, as a phone's host would: each toast for about two seconds at the bottom centre, and a
// rewarded video as a full-screen placeholder with its countdown and a close button.
#pragma once

#include "engine/core/Math.hpp"

struct SDL_Renderer;

namespace engine {

class TextCache;

namespace hostoverlay {

// Draws over the frame; nothing without a simulated host.
void paint(SDL_Renderer* renderer, TextCache& texts, int width, int height);
// A pointer press at screen pixels `p`: true when the video placeholder takes it (it covers the
// game; a press on its close button closes the video early).
bool takesPointer(Vec2 p, bool down, int width, int height);

}  // namespace hostoverlay
}  // namespace engine
