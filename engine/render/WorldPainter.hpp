// Draws a world's sprites and lines through its main camera. Engine-internal (front end only).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/StepMotion.hpp"

struct SDL_Renderer;

namespace engine {

class Camera;
class Component;
class GameObject;
class TextureCache;
class World;

class WorldPainter {
 public:
  // Clears to the main camera's background (black without a camera) and draws every active,
  // enabled sprite and line renderer of `world` in drawing order. While the world keeps step
  // motion (World::setKeepStepMotion), what the physics steps move is drawn between its last two
  // step poses; otherwise everything is drawn where it is.
  void paint(SDL_Renderer* renderer, TextureCache& textures, World& world);

 private:
  struct Item {
    int order;
    float z;
    uint64_t id;
    Component* c;
    Pose2 drawn;  // from where it is to where it is drawn
  };
  struct Visit {
    GameObject* g;
    Pose2 drawn;  // the parent's correction
  };
  std::vector<Item> items_;
  std::vector<Visit> stack_;
};

}  // namespace engine
