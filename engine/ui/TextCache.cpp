/*
 * Measures text and turns it into textures that are reused across frames. A lookup in get either
 * finds a label by its text and style or renders it with a font opened once per pixel size, and
 * stamps it with the current frame. endFrame advances that frame count and frees labels left idle
 * too long, so it has to run once per frame. Measuring needs no renderer and shares nothing with
 * the cache but the font choice and size limit.
 */
#include "engine/ui/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.hpp"

namespace engine {
namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Labels unused for this many frames are freed (changing counters would pile up otherwise).
constexpr long long kKeepFrames = 180;
constexpr int kMaxPx = 512;

Uint8 channel(float f) {
  return Uint8(std::lround(std::clamp(f, 0.f, 1.f) * 255.f));
}

std::string fontFile() {
  const char* env = std::getenv("KF_FONT");
  return env && *env ? env : kFont;
}
}  // namespace

// Opens and closes the font on each call, so it costs far more than a cached lookup. On failure w
// and h stay 0.
bool measureLabel(const std::string& text, int px, int wrap, int& w, int& h) {
  w = h = 0;
  if (text.empty() || px < 1 || TTF_Init() != 0) return false;
  bool ok = false;
  if (TTF_Font* f = TTF_OpenFontIndex(fontFile().c_str(), std::min(px, kMaxPx), 0)) {
    // Wrapping is what sets the size; alignment and colour do not change it.
    if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                        Uint32(std::max(wrap, 0)))) {
      w = s->w, h = s->h, ok = true;
      SDL_FreeSurface(s);
    }
    TTF_CloseFont(f);
  }
  // SDL_ttf counts its initialisations, so this undoes only the TTF_Init above and leaves a living
  // TextCache's fonts usable.
  TTF_Quit();
  return ok;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  fontFile_ = fontFile();
  if (TTF_Init() != 0) {
    log(std::string("Text: the font library did not start (") + TTF_GetError() + "); texts are not drawn");
    fontMissing_ = true;
  }
}

TextCache::~TextCache() {
  for (auto& [k, e] : labels_) SDL_DestroyTexture(e.label.texture);
  for (auto& [px, f] : fonts_) TTF_CloseFont(f);
  if (!fontMissing_) TTF_Quit();
}

TTF_Font* TextCache::font(int px) {
  if (fontMissing_) return nullptr;
  if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(fontFile_.c_str(), px, 0);
  if (!f) {
    log("Text: cannot open the font '" + fontFile_ + "' (" + TTF_GetError() +
        "); install fonts-wqy-microhei or set KF_FONT; texts are not drawn");
    // One failure stops further attempts at every size, so the message is logged once rather than
    // each frame.
    fontMissing_ = true;
    return nullptr;
  }
  fonts_[px] = f;
  return f;
}

// The cache owns the returned texture. Alpha is neither rendered nor part of the key, so labels
// that differ only in alpha share one texture.
const TextCache::Label* TextCache::get(const std::string& text, int px, Color c, int wrap, int align) {
  if (text.empty() || px < 1) return nullptr;
  px = std::min(px, kMaxPx);
  SDL_Color col{channel(c.r), channel(c.g), channel(c.b), 255};
  std::string key = text;
  // Separates text from size; without it "A1" at 2 px and "A" at 12 px would both start the key
  // with "A12:".
  key += '\0';
  key += std::to_string(px) + ':' + std::to_string(wrap) + ':' + std::to_string(align) + ':' +
         std::to_string(col.r) + ',' + std::to_string(col.g) + ',' + std::to_string(col.b);
  if (auto it = labels_.find(key); it != labels_.end()) {
    it->second.lastUsed = frame_;
    return it->second.label.texture ? &it->second.label : nullptr;
  }
  Entry e;
  e.lastUsed = frame_;
  if (TTF_Font* f = font(px)) {
    TTF_SetFontWrappedAlign(f, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), col, Uint32(std::max(wrap, 0)));
    if (s) {
      e.label.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.label.w = s->w;
      e.label.h = s->h;
      SDL_FreeSurface(s);
      if (e.label.texture) SDL_SetTextureBlendMode(e.label.texture, SDL_BLENDMODE_BLEND);
    }
  }
  // Failed renders are stored too, with a null texture, so the same label is not rendered again
  // every frame.
  auto& slot = labels_[key] = e;
  return slot.label.texture ? &slot.label : nullptr;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = labels_.begin(); it != labels_.end();) {
    // A label last used in frame 10 survives through frame 190 and is freed when the count reaches
    // 191.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.label.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
