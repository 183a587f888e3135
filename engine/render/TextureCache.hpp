// Textures of sprites for one SDL renderer, made on first use and dropped once the sprite is gone.
// Engine-internal: only the front end and its painters include this.
#pragma once

#include <map>
#include <memory>

#include "engine/render/Sprite.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
 public:
  // `renderer` must outlive the cache.
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite's texture (alpha blended); nullptr when it has no pixels and no readable file.
  SDL_Texture* get(const Sprite& sprite);
  // A 1 x 1 white texture (tinted to draw solid colours with the texture paths).
  SDL_Texture* white();
  // Frees the textures of sprites nobody holds any more; call once a frame.
  void sweep();
  // Forgets every texture (the drawing device was lost with them); they are made again on use,
  // file sprites decoding their files again.
  void clear();
  size_t size() const { return entries_.size(); }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct Entry {
    std::weak_ptr<const SpriteData> owner;
    SDL_Texture* texture = nullptr;
  };
  SDL_Renderer* renderer_;
  SDL_Texture* white_ = nullptr;
  std::map<const SpriteData*, Entry> entries_;
};

}  // namespace engine
