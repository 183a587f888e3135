// Draws a world's sprites and lines through its main camera. Engine-internal (front end only).
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Camera;
class Component;
class TextureCache;
class World;

class WorldPainter {
 public:
  // Clears to the main camera's background (black without a camera) and draws every active,
  // enabled sprite and line renderer of `world` in drawing order.
  void paint(SDL_Renderer* renderer, TextureCache& textures, World& world);

 private:
  struct Item {
    int order;
    float z;
    uint64_t id;
    Component* c;
  };
  std::vector<Item> items_;
};

}  // namespace engine
