/*
 * Makes an SDL texture for a sprite on first request and keeps it in a map keyed by the address of
 * the sprite's data. Each entry pairs the texture with a weak reference, so the cache does not
 * keep sprites alive, and get() and sweep() use that reference to tell a live sprite from a freed
 * one. The textures stay owned by the cache: a pointer from get() must not be destroyed by the
 * caller or kept across sweep() or clear().
 */
#include "engine/render/TextureCache.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
  if (white_) SDL_DestroyTexture(white_);
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::get(const Sprite& sprite) {
  if (!sprite) return nullptr;
  auto it = entries_.find(sprite.get());
  if (it != entries_.end()) {
    // Same address but a different sprite: the old one was freed and its memory reused.
    if (it->second.owner.lock() == sprite) return it->second.texture;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
  SDL_Texture* t = nullptr;
  const auto& px = sprite->rgba();
  if (px && !px->empty() && sprite->width > 0 && sprite->height > 0) {
    // In the drawing surface's own format: the software renderer then blends without converting.
    std::vector<unsigned char> native(px->size());
    if (SDL_ConvertPixels(sprite->width, sprite->height, SDL_PIXELFORMAT_RGBA32, px->data(),
                          sprite->width * 4, SDL_PIXELFORMAT_ARGB8888, native.data(), sprite->width * 4) == 0)
      t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sprite->width,
                            sprite->height);
    if (t) SDL_UpdateTexture(t, nullptr, native.data(), sprite->width * 4);
  }
  if (t) sprite->dropDecoded();
  if (!t) {
    log("Render: no texture for sprite '" + sprite->name + "': " + SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  // A failure is stored too, as a null texture: later calls return nullptr at once, without
  // converting or logging again, until clear() empties the map.
  entries_[sprite.get()] = {sprite, t};
  return t;
}

SDL_Texture* TextureCache::white() {
  if (!white_) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    Uint32 px = 0xffffffffu;
    if (white_) {
      SDL_UpdateTexture(white_, nullptr, &px, 4);
      SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
  }
  return white_;
}

void TextureCache::clear() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  entries_.clear();
  if (white_) SDL_DestroyTexture(white_);
  // Reset so that white() makes a new one and the destructor does not free it twice.
  white_ = nullptr;
}

void TextureCache::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      SDL_DestroyTexture(it->second.texture);
      // erase() returns the next entry, so the iterator advances by hand only when nothing was
      // removed.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
