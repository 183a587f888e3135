#include "engine/render/WorldPainter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/render/TextureCache.hpp"

namespace engine {
namespace {

Uint8 channel(float f) {
  return Uint8(std::lround(std::clamp(f, 0.f, 1.f) * 255.f));
}

// World to screen pixels for one frame.
struct View {
  float cx, cy, ppu, halfW, halfH;
  SDL_FPoint operator()(Vec2 p) const { return {halfW + (p.x - cx) * ppu, halfH - (p.y - cy) * ppu}; }
};

// Triangles of one draw call, reused between calls.
struct Batch {
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  void clear() {
    v.clear();
    idx.clear();
  }
};
Batch batch;

// Limits how finely one quad is cut into texture repeats (beyond this the texture stretches).
constexpr int kMaxRepeats = 4096;

// Emits the parallelogram origin + s*axisU + t*axisV (s, t in [0, 1]) whose texture coordinates run
// from (u0, v0) to (u1, v1) in repeats (v upward). Each whole repeat becomes its own quad, because
// SDL clamps texture coordinates to the texture instead of wrapping them.
void emitRepeated(const View& view, Vec2 origin, Vec2 axisU, Vec2 axisV, float u0, float u1, float v0,
                  float v1, SDL_Color col) {
  if (!(u1 > u0) || !(v1 > v0)) return;
  double nu = std::ceil(double(u1)) - std::floor(double(u0)),
         nv = std::ceil(double(v1)) - std::floor(double(v0));
  if (nu * nv > kMaxRepeats) {
    u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  }
  auto quad = [&](float a, float b, float c, float d, float ta, float tb, float tc, float td) {
    // s range [a, b], t range [c, d]; texture u [ta, tb], texture v (downward) [tc, td] at t = c, d.
    int base = int(batch.v.size());
    auto at = [&](float s, float t, float tu, float tv) {
      Vec2 p = origin + axisU * s + axisV * t;
      batch.v.push_back({view(p), col, {tu, tv}});
    };
    at(a, c, ta, tc);
    at(b, c, tb, tc);
    at(b, d, tb, td);
    at(a, d, ta, td);
    for (int k : {0, 1, 2, 0, 2, 3}) batch.idx.push_back(base + k);
  };
  float du = u1 - u0, dv = v1 - v0;
  for (float a = u0; a < u1;) {
    float k = std::floor(a);
    float b = std::min(u1, k + 1);
    if (!(b > a)) break;
    for (float c = v0; c < v1;) {
      float m = std::floor(c);
      float d = std::min(v1, m + 1);
      if (!(d > c)) break;
      quad((a - u0) / du, (b - u0) / du, (c - v0) / dv, (d - v0) / dv, a - k, b - k, 1 - (c - m),
           1 - (d - m));
      c = d;
    }
    a = b;
  }
}

void flush(SDL_Renderer* r, SDL_Texture* t) {
  if (t) {
    // The UI tints shared textures; the world tints through vertex colours only.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  if (!batch.idx.empty())
    SDL_RenderGeometry(r, t, batch.v.data(), int(batch.v.size()), batch.idx.data(), int(batch.idx.size()));
  batch.clear();
}

bool offScreen(const View& view, Vec2 origin, Vec2 axisU, Vec2 axisV) {
  SDL_FPoint p[4] = {view(origin), view(origin + axisU), view(origin + axisV), view(origin + axisU + axisV)};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  return x1 < 0 || y1 < 0 || x0 > 2 * view.halfW || y0 > 2 * view.halfH;
}

void paintSprite(SDL_Renderer* r, TextureCache& tex, const View& view, SpriteRenderer& s) {
  SDL_Texture* t = tex.get(s.sprite);
  if (!t) return;
  const SpriteData& sp = *s.sprite;
  Vec2 own = sp.worldSize();
  Vec2 size = (s.size.x != 0 || s.size.y != 0) ? s.size : own;
  Transform& tr = s.transform();
  Vec3 scale = tr.lossyScale();
  float sx = scale.x * (s.flipX ? -1.f : 1.f), sy = scale.y * (s.flipY ? -1.f : 1.f);
  float rot = tr.rotation();
  Vec2 pos = tr.position().xy();
  Vec2 origin = pos + rotate({-sp.pivot.x * size.x * sx, -sp.pivot.y * size.y * sy}, rot);
  Vec2 axisU = rotate({size.x * sx, 0}, rot), axisV = rotate({0, size.y * sy}, rot);
  if (offScreen(view, origin, axisU, axisV)) return;
  float rx = 1, ry = 1;
  if (s.tiled && own.x > 0 && own.y > 0) rx = size.x / own.x, ry = size.y / own.y;
  const Material& m = s.material;
  Color c = s.color;
  emitRepeated(view, origin, axisU, axisV, m.textureOffset.x, m.textureOffset.x + rx * m.textureScale.x,
               m.textureOffset.y, m.textureOffset.y + ry * m.textureScale.y,
               {channel(c.r), channel(c.g), channel(c.b), channel(c.a)});
  flush(r, t);
}

void paintLine(SDL_Renderer* r, TextureCache& tex, const View& view, LineRenderer& l) {
  const auto& pts = l.positions();
  if (pts.size() < 2 || !(l.width > 0)) return;
  SDL_Texture* t = l.texture ? tex.get(l.texture) : nullptr;
  Transform& tr = l.transform();
  Color c = l.color;
  SDL_Color col{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
  const Material& m = l.material;
  // One texture repeat covers a stretch as long as the texture's aspect at the line's width.
  float repeatLen = l.width;
  if (t && l.texture->height > 0) repeatLen = l.width * float(l.texture->width) / float(l.texture->height);
  float along = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 a = (l.useWorldSpace ? pts[i] : tr.transformPoint(pts[i])).xy();
    Vec2 b = (l.useWorldSpace ? pts[i + 1] : tr.transformPoint(pts[i + 1])).xy();
    Vec2 d = b - a;
    float len = d.length();
    if (len < 1e-6f) continue;
    Vec2 n = Vec2{-d.y, d.x} * (l.width / len);
    Vec2 origin = a - n * 0.5f;
    if (t) {
      float u0 = m.textureOffset.x + along / repeatLen * m.textureScale.x;
      float u1 = m.textureOffset.x + (along + len) / repeatLen * m.textureScale.x;
      emitRepeated(view, origin, d, n, u0, u1, m.textureOffset.y, m.textureOffset.y + m.textureScale.y, col);
    } else {
      emitRepeated(view, origin, d, n, 0, 1, 0, 1, col);
    }
    along += len;
  }
  flush(r, t);
}

}  // namespace

void WorldPainter::paint(SDL_Renderer* r, TextureCache& textures, World& world) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  Camera* cam = Camera::main();
  Color bg = cam ? cam->background : Color{0, 0, 0, 1};
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, channel(bg.r), channel(bg.g), channel(bg.b), 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  if (!cam) return;

  items_.clear();
  // Depth-first from the roots so inactive subtrees are skipped without asking every object.
  std::vector<GameObject*> stack(world.roots().rbegin(), world.roots().rend());
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->activeSelf() || g->destroyPending()) continue;
    for (auto& comp : g->components()) {
      if (!comp->enabled() || comp->destroyPending()) continue;
      if (auto* s = dynamic_cast<SpriteRenderer*>(comp.get())) {
        if (s->sprite) items_.push_back({s->sortingOrder, g->transform().position().z, s->id(), s});
      } else if (auto* l = dynamic_cast<LineRenderer*>(comp.get())) {
        if (l->positionCount() >= 2)
          items_.push_back({l->sortingOrder, g->transform().position().z, l->id(), l});
      }
    }
    auto& ch = g->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  // Lower sorting order first; within one, farther from the camera (larger z) first.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.id < b.id;
  });

  Vec3 cp = cam->transform().position();
  float size = cam->orthographicSize > 1e-6f ? cam->orthographicSize : 1e-6f;
  View view{cp.x, cp.y, float(h) / (2 * size), float(w) / 2, float(h) / 2};
  for (const Item& it : items_) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(it.c))
      paintSprite(r, textures, view, *s);
    else
      paintLine(r, textures, view, *static_cast<LineRenderer*>(it.c));
  }
}

}  // namespace engine
