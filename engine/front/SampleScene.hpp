// A small scene that shows what the front end draws: tiled ground, two characters, a spinning gem,
// a textured beam and a scrolling chain in the world; Chinese and Latin text, a button, two hold
// buttons and a slider on a canvas. Art: assets/art/sample/ (SVG sources with their PNGs).
#pragma once

namespace engine {

class World;

// Creates the sample's objects in `world` (registering the SampleMotion behaviour if needed).
// Run it as a scene builder or straight after creating the world.
void buildFrontSample(World& world);

}  // namespace engine
