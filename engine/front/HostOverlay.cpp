/*
 * Draws the simulated host's video placeholder and toasts over the frame, and decides whether a
 * pointer event belongs to the placeholder. Nothing is stored here: each call looks up the current
 * back end and reads its state, so with another kind of back end, or none, both entry points do
 * nothing. Painting and hit testing take the close button from one function, so they agree only
 * when given the same width and height.
 */
#include "engine/front/HostOverlay.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/host/SimulatedHost.hpp"
#include "engine/ui/TextCache.hpp"

namespace engine::hostoverlay {
namespace {

SimulatedHost* host() {
  return dynamic_cast<SimulatedHost*>(JavaBridge::backend());
}

SDL_Rect closeButton(int w, int h) {
  // At 1280x720 this gives {1200, 20, 60, 60}; below a height of 384 the side stays at 32 pixels.
  int side = std::max(32, h / 12);
  return {w - side - side / 3, side / 3, side, side};
}

void label(SDL_Renderer* r, TextCache& texts, const std::string& text, int px, Color c, int cx, int cy) {
  const TextCache::Label* l = texts.get(text, px, c, 0, 1);
  if (!l || !l->texture) return;
  SDL_Rect dst{cx - l->w / 2, cy - l->h / 2, l->w, l->h};
  SDL_RenderCopy(r, l->texture, nullptr, &dst);
}

}  // namespace

void paint(SDL_Renderer* r, TextCache& texts, int w, int h) {
  SimulatedHost* sim = host();
  if (!sim) return;
  const float scale = float(h) / 720.f;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  if (auto left = sim->videoOnScreen()) {
    SDL_SetRenderDrawColor(r, 12, 14, 22, 255);
    SDL_Rect all{0, 0, w, h};
    SDL_RenderFillRect(r, &all);
    label(r, texts, "Rewarded video", int(48 * scale), {1, 1, 1, 1}, w / 2, h / 2 - int(40 * scale));
    // Rounded up: 2.3 seconds left shows "3 s".
    int secs = int(std::ceil(std::max(0.f, *left)));
    label(r, texts, std::to_string(secs) + " s", int(40 * scale), {1, 0.84f, 0.35f, 1}, w / 2,
          h / 2 + int(30 * scale));
    SDL_Rect b = closeButton(w, h);
    SDL_SetRenderDrawColor(r, 70, 70, 84, 255);
    SDL_RenderFillRect(r, &b);
    label(r, texts, "X", b.h * 2 / 3, {1, 1, 1, 1}, b.x + b.w / 2, b.y + b.h / 2);
  }
  // Newest at the bottom, older ones stacked above it.
  auto toasts = sim->visibleToasts();
  int y = h - int(70 * scale);
  for (auto it = toasts.rbegin(); it != toasts.rend(); ++it) {
    const TextCache::Label* l = texts.get(*it, int(26 * scale), {1, 1, 1, 1}, 0, 1);
    if (!l || !l->texture) continue;
    int pad = int(14 * scale);
    SDL_Rect bg{w / 2 - l->w / 2 - pad, y - l->h / 2 - pad / 2, l->w + 2 * pad, l->h + pad};
    SDL_SetRenderDrawColor(r, 20, 20, 24, 210);
    SDL_RenderFillRect(r, &bg);
    SDL_Rect dst{w / 2 - l->w / 2, y - l->h / 2, l->w, l->h};
    SDL_RenderCopy(r, l->texture, nullptr, &dst);
    // Only a drawn toast moves y, so a skipped one leaves no gap.
    y -= bg.h + int(8 * scale);
  }
}

bool takesPointer(Vec2 p, bool down, int w, int h) {
  SimulatedHost* sim = host();
  if (!sim || !sim->videoOnScreen()) return false;
  SDL_Rect b = closeButton(w, h);
  if (down && p.x >= b.x && p.x < b.x + b.w && p.y >= b.y && p.y < b.y + b.h) sim->closeVideo();
  // Releases and presses beside the button are taken too, so the caller can withhold them from the
  // game.
  return true;
}

}  // namespace engine::hostoverlay
