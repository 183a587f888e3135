// Rendered labels for one SDL renderer, in the game font, reused while the same text is drawn.
// Engine-internal.
#pragma once

#include <map>
#include <string>

#include "engine/core/Registry.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The size of the label TextCache::get would make, in pixels, measured with a font opened for this
// call; false when the text is empty or cannot be drawn.
bool measureLabel(const std::string& text, int px, int wrap, int& w, int& h, const std::string& font = {});

class TextCache {
 public:
  // The font is /usr/share/fonts/truetype/wqy/wqy-microhei.ttc unless KF_FONT names another file.
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Label {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  // The label for `text` at `px` pixels in colour `c` (alpha is left to the caller), wrapped to
  // `wrap` pixels (0 = only at newlines), lines aligned by `align` (0 left, 1 centre, 2 right).
  // nullptr when the text is empty or cannot be drawn.
  // `font` names the font as Text::font does.
  const Label* get(const std::string& text, int px, Color c, int wrap, int align,
                   const std::string& font = {});
  // Forgets labels not drawn for a few seconds; call once a frame.
  void endFrame();
  size_t size() const { return labels_.size(); }

 private:
  struct Entry {
    Label label;
    long long lastUsed = 0;
  };
  TTF_Font* font(const std::string& file, int px);
  SDL_Renderer* renderer_;
  bool ttfStarted_ = false;
  std::map<std::string, bool> missing_;  // font files that did not open (logged once)
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::string, Entry> labels_;
  long long frame_ = 0;
};

}  // namespace engine
