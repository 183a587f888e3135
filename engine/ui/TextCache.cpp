/*
 * Turns strings into SDL textures and keeps them between frames, alongside free functions that
 * measure text or check a font without a renderer. A lookup builds a key from text and style,
 * returns the stored label if there is one, and otherwise opens the font, renders a surface and
 * uploads it. Measuring and drawing share the font path lookup, size cap and wrap handling, so
 * their sizes agree. Each lookup stamps its label with the current frame number, which endFrame
 * advances before freeing stale labels.
 */
#include "engine/ui/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Ui.hpp"

namespace engine {
namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Labels unused for this many frames are freed (changing counters would pile up otherwise).
constexpr long long kKeepFrames = 180;
constexpr int kMaxPx = 512;

// Clamps before scaling so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
Uint8 channel(float f) {
  return Uint8(std::lround(std::clamp(f, 0.f, 1.f) * 255.f));
}

// Decodes one UTF-8 code point at `i` (advancing it); U+FFFD for a broken sequence.
char32_t nextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  // The lead byte's high bits give the number of bytes to follow: 0xC3 >> 5 is 6, so one more. A
  // stray continuation byte matches nothing and gives -1.
  int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (more < 0) return 0xFFFD;
  char32_t cp = more == 0 ? c : more == 1 ? (c & 0x1F) : more == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 0; k < more; ++k) {
    // The byte that breaks the sequence is not consumed, so C3 41 yields U+FFFD and then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}
}  // namespace

std::string fontFile(const std::string& font) {
  if (font.empty() || font == kGameFontName) {
    const char* env = std::getenv("KF_FONT");
    return env && *env ? env : kFont;
  }
  // A scene names fonts inside the assets folder only.
  if (std::string why; !Resources::insideAssets(font, why)) return {};
  return Resources::assetRoot() + "/" + font;
}

bool fontOpens(const std::string& font, std::string& error) {
  // SDL_ttf counts its starts, so this pair of TTF_Init and TTF_Quit leaves a living TextCache's
  // fonts usable.
  if (TTF_Init() != 0) return error = std::string("the font library did not start: ") + TTF_GetError(), false;
  TTF_Font* f = TTF_OpenFontIndex(fontFile(font).c_str(), 20, 0);
  if (!f) error = "cannot open the font file '" + fontFile(font) + "'";
  if (f) TTF_CloseFont(f);
  TTF_Quit();
  return f != nullptr;
}

// Lists each missing code point once, in order of first appearance. The result is also empty when
// the library or the font cannot be opened.
std::vector<char32_t> missingGlyphs(const std::string& font, const std::string& text) {
  std::vector<char32_t> out;
  if (TTF_Init() != 0) return out;
  if (TTF_Font* f = TTF_OpenFontIndex(fontFile(font).c_str(), 20, 0)) {
    for (size_t i = 0; i < text.size();) {
      char32_t cp = nextCodePoint(text, i);
      // Line ends are layout, not glyphs.
      if (cp == '\n' || cp == '\r') continue;
      if (!TTF_GlyphIsProvided32(f, Uint32(cp)) && std::find(out.begin(), out.end(), cp) == out.end())
        out.push_back(cp);
    }
    TTF_CloseFont(f);
  }
  TTF_Quit();
  return out;
}

bool measureText(const std::string& font, const std::string& text, int px, int wrap, int& w, int& h) {
  return measureLabel(text, px, wrap, w, h, font);
}

// Renders the text to a surface just to read its size, opening the font anew on each call. On
// failure w and h stay 0.
bool measureLabel(const std::string& text, int px, int wrap, int& w, int& h, const std::string& font) {
  w = h = 0;
  if (text.empty() || px < 1 || TTF_Init() != 0) return false;
  bool ok = false;
  if (TTF_Font* f = TTF_OpenFontIndex(fontFile(font).c_str(), std::min(px, kMaxPx), 0)) {
    // Wrapping is what sets the size; alignment and colour do not change it.
    if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                        Uint32(std::max(wrap, 0)))) {
      w = s->w, h = s->h, ok = true;
      SDL_FreeSurface(s);
    }
    TTF_CloseFont(f);
  }
  TTF_Quit();
  return ok;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_)
    log(std::string("Text: the font library did not start (") + TTF_GetError() + "); texts are not drawn");
}

// Fonts must be closed before TTF_Quit, and the renderer must still exist when the textures are
// destroyed.
TextCache::~TextCache() {
  for (auto& [k, e] : labels_) SDL_DestroyTexture(e.label.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::font(const std::string& file, int px) {
  // A failure is remembered per file, not per size, so one failed open stops all later requests
  // for that file and is logged once.
  if (!ttfStarted_ || missing_.count(file)) return nullptr;
  if (auto it = fonts_.find({file, px}); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(file.c_str(), px, 0);
  if (!f) {
    log("Text: cannot open the font '" + file + "' (" + TTF_GetError() +
        "); install fonts-wqy-microhei or set KF_FONT; texts in it are not drawn");
    missing_[file] = true;
    return nullptr;
  }
  fonts_[{file, px}] = f;
  return f;
}

const TextCache::Label* TextCache::get(const std::string& text, int px, Color c, int wrap, int align,
                                       const std::string& fontName) {
  if (text.empty() || px < 1) return nullptr;
  // Capped before the key is built, so sizes 600 and 900 share one label.
  px = std::min(px, kMaxPx);
  SDL_Color col{channel(c.r), channel(c.g), channel(c.b), 255};
  const std::string file = fontFile(fontName);
  std::string key = text;
  // The zero byte keeps text and path apart; otherwise "ab" + "c" and "a" + "bc" would give the
  // same key.
  key += '\0';
  key += file;
  key += '\0';
  key += std::to_string(px) + ':' + std::to_string(wrap) + ':' + std::to_string(align) + ':' +
         std::to_string(col.r) + ',' + std::to_string(col.g) + ',' + std::to_string(col.b);
  if (auto it = labels_.find(key); it != labels_.end()) {
    it->second.lastUsed = frame_;
    return it->second.label.texture ? &it->second.label : nullptr;
  }
  Entry e;
  e.lastUsed = frame_;
  if (TTF_Font* f = font(file, px)) {
    // Alignment is state on the shared font, so it is set before each render.
    TTF_SetFontWrappedAlign(f, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_LEFT);
    // A negative wrap would become a huge unsigned width; 0 breaks at newlines only.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), col, Uint32(std::max(wrap, 0)));
    if (s) {
      e.label.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.label.w = s->w;
      e.label.h = s->h;
      SDL_FreeSurface(s);
      if (e.label.texture) SDL_SetTextureBlendMode(e.label.texture, SDL_BLENDMODE_BLEND);
    }
  }
  // Failed renders are stored too, so they are not retried each frame. The returned pointer leads
  // into the map and ends when endFrame erases the entry.
  auto& slot = labels_[key] = e;
  return slot.label.texture ? &slot.label : nullptr;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = labels_.begin(); it != labels_.end();) {
    // A label last used in frame 10 survives frame 190 and is freed at 191.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.label.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
