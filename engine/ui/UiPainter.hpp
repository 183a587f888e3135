// Draws the world's canvases over the frame. Engine-internal (front end only).
#pragma once

#include "engine/ui/TextCache.hpp"

struct SDL_Renderer;

namespace engine {

class TextureCache;
class World;

class UiPainter {
 public:
  // `renderer` and `textures` must outlive the painter.
  UiPainter(SDL_Renderer* renderer, TextureCache& textures);
  // Draws images, raw images and texts of every canvas (see visitUi for the order).
  void paint(World& world);
  TextCache& texts() { return texts_; }

 private:
  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache texts_;
};

}  // namespace engine
