/*
 * Turns laid-out UI elements into SDL draw calls, in the order visitUi delivers them. For each
 * element, paint() finds the enabled Selectable, then draws the object's pictures and labels in
 * component order, tinting or swapping pictures by the press state. Textures come from the shared
 * texture cache and labels from the painter's own text cache, which is aged once after each full
 * pass. textScreenRect() repeats the label arithmetic without drawing, so both must round alike.
 */
#include "engine/ui/UiPainter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {
namespace {

// Clamping comes first because tints may leave the range 0 to 1; 0.5 gives 127.5, which rounds to
// 128.
Uint8 channel(float f) {
  return Uint8(std::lround(std::clamp(f, 0.f, 1.f) * 255.f));
}

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color tintOf(const Selectable& s) {
  switch (s.state()) {
    case Selectable::State::Disabled:
      return s.disabledColor;
    case Selectable::State::Pressed:
      return s.pressedColor;
    case Selectable::State::Highlighted:
      return s.highlightedColor;
    case Selectable::State::Normal:
      break;
  }
  return s.normalColor;
}

// A state without a sprite of its own keeps the normal picture.
Sprite swapOf(const Selectable& s, const Sprite& normal) {
  Sprite alt;
  switch (s.state()) {
    case Selectable::State::Disabled:
      alt = s.disabledSprite;
      break;
    case Selectable::State::Pressed:
      alt = s.pressedSprite;
      break;
    case Selectable::State::Highlighted:
      alt = s.highlightedSprite;
      break;
    case Selectable::State::Normal:
      break;
  }
  return alt ? alt : normal;
}

// Horizontal (0, 1, 2) and vertical (0 top, 1 middle, 2 bottom) placement of an alignment.
void placement(TextAlign a, int& h, int& v) {
  // Relies on TextAlign being declared row by row: LowerCenter is 7, so h = 1 and v = 2.
  int i = int(a);
  h = i % 3;
  v = i / 3;
}

// The label's top-left corner inside its element's rectangle.
SDL_FPoint labelCorner(const RectTransform::ScreenRect& dst, TextAlign a, int w, int h) {
  int ph = 0, pv = 0;
  placement(a, ph, pv);
  // A label larger than its rectangle is not clipped: centred, 120 pixels in 100 start 10 pixels
  // left of it.
  float x = ph == 0 ? dst.x : ph == 1 ? dst.x + (dst.w - float(w)) / 2 : dst.x + dst.w - float(w);
  float y = pv == 0 ? dst.y : pv == 1 ? dst.y + (dst.h - float(h)) / 2 : dst.y + dst.h - float(h);
  return {std::round(x), std::round(y)};
}

}  // namespace

RectTransform::ScreenRect textScreenRect(const Text& t) {
  if (t.color.a <= 0) return {};
  UiNode n = layoutOne(t.gameObject());
  // Font size follows the canvas scale: 28 at scale 1.5 is 42 pixels. paint() must use the same
  // formula.
  int px = int(std::lround(float(t.fontSize) * n.pixelScale));
  int w = 0, h = 0;
  if (!measureLabel(t.text, px, int(n.rect.w), w, h, t.font)) return {};
  SDL_FPoint c = labelCorner(n.rect, t.alignment, w, h);
  return {c.x, c.y, float(w), float(h)};
}

UiPainter::UiPainter(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures), texts_(renderer) {}

void UiPainter::paint(World& world) {
  SDL_Renderer* r = renderer_;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  visitUi(world, [&](const UiNode& n) {
    // Skips only this element; its children get their own visit.
    if (n.rect.w <= 0 || n.rect.h <= 0) return;
    GameObject& g = *n.object;
    Selectable* sel = nullptr;
    for (auto* s : g.getComponents<Selectable>())
      if (s->enabled()) {
        sel = s;
        break;
      }
    bool first = true;  // the transition acts on the first graphic of the object
    SDL_FRect dst{n.rect.x, n.rect.y, n.rect.w, n.rect.h};
    // Mirroring applies to pictures only; labels are drawn unflipped.
    int flip = (n.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (n.mirrorY ? SDL_FLIP_VERTICAL : 0);

    auto drawPicture = [&](const Sprite& sprite, Color c, bool preserveAspect) {
      if (sel && first) {
        if (sel->transition == Selectable::Transition::ColorTint) c = times(c, tintOf(*sel));
      }
      // Cleared before the alpha test, so a fully transparent first picture still uses up the
      // tint.
      first = false;
      if (c.a <= 0) return;
      Sprite shown = sprite;
      if (sel && sel->transition == Selectable::Transition::SpriteSwap) shown = swapOf(*sel, sprite);
      if (!shown) {
        // Opaque fills skip blending, which is most of their cost in the software renderer.
        SDL_SetRenderDrawBlendMode(r, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
        SDL_RenderFillRectF(r, &dst);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        return;
      }
      SDL_Texture* t = textures_.get(shown);
      if (!t) return;
      SDL_FRect d = dst;
      if (preserveAspect && shown->width > 0 && shown->height > 0) {
        // The smaller ratio fits both sides: a 200x100 picture in a 100x100 rectangle gets k =
        // 0.5, becomes 100x50 and moves down 25.
        float k = std::min(d.w / float(shown->width), d.h / float(shown->height));
        float w = float(shown->width) * k, h = float(shown->height) * k;
        d = {d.x + (d.w - w) / 2, d.y + (d.h - h) / 2, w, h};
      }
      // The texture is shared through the cache and keeps its last modulation, so both are set
      // before every draw.
      SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
      SDL_SetTextureAlphaMod(t, channel(c.a));
      // Whole pixels: pictures shown at their own size then take SDL's plain blit.
      int x0 = int(std::lround(d.x)), y0 = int(std::lround(d.y));
      // The size comes from rounded edges, not a rounded width, so neighbours meet without a gap:
      // x 10.4 and width 10.4 span 10 to 21.
      SDL_Rect di{x0, y0, int(std::lround(d.x + d.w)) - x0, int(std::lround(d.y + d.h)) - y0};
      if (flip)
        SDL_RenderCopyEx(r, t, nullptr, &di, 0, nullptr, SDL_RendererFlip(flip));
      else
        SDL_RenderCopy(r, t, nullptr, &di);
    };

    for (auto& comp : g.components()) {
      if (!comp->enabled() || comp->destroyPending()) continue;
      if (auto* img = dynamic_cast<Image*>(comp.get())) {
        drawPicture(img->sprite, img->color, img->preserveAspect);
      } else if (auto* raw = dynamic_cast<RawImage*>(comp.get())) {
        drawPicture(raw->texture, raw->color, false);
      } else if (auto* txt = dynamic_cast<Text*>(comp.get())) {
        if (txt->color.a <= 0) continue;
        int px = int(std::lround(float(txt->fontSize) * n.pixelScale));
        int h = 0, v = 0;
        placement(txt->alignment, h, v);
        // The horizontal part also aligns the lines inside the label; the vertical part matters
        // only to labelCorner().
        const TextCache::Label* label = texts_.get(txt->text, px, txt->color, int(n.rect.w), h, txt->font);
        if (!label) continue;
        SDL_FPoint at = labelCorner(n.rect, txt->alignment, label->w, label->h);
        SDL_Rect d{int(at.x), int(at.y), label->w, label->h};
        // Alpha is applied here and not in the cached label, so a fading text can reuse its
        // texture.
        SDL_SetTextureAlphaMod(label->texture, channel(txt->color.a));
        SDL_RenderCopy(r, label->texture, nullptr, &d);
      }
    }
  });
  texts_.endFrame();
}

}  // namespace engine
