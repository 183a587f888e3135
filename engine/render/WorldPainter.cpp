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

// A quadrilateral in world units: corners at (s, t) = (0, 0), (1, 0), (0, 1), (1, 1).
struct Quad {
  Vec2 p00, p10, p01, p11;
  Vec2 at(float s, float t) const {
    Vec2 a = p00 + (p10 - p00) * s, b = p01 + (p11 - p01) * s;
    return a + (b - a) * t;
  }
};

Quad parallelogram(Vec2 origin, Vec2 axisU, Vec2 axisV) {
  return {origin, origin + axisU, origin + axisV, origin + axisU + axisV};
}

// One whole repeat of a texture range: s, t are fractions of the quad (0..1 each way), u, v the
// texture coordinates within that repeat (0..1, v upward).
struct RepeatPiece {
  float s0, s1, t0, t1;
  float u0, u1, v0, v1;
};

// Splits texture coordinates running from (u0, v0) to (u1, v1) into whole repeats, because SDL
// clamps texture coordinates to the texture instead of wrapping them. Past kMaxRepeats pieces the
// texture is drawn once, stretched.
template <class F>
void forEachRepeat(float u0, float u1, float v0, float v1, F&& piece) {
  if (!(u1 > u0) || !(v1 > v0)) return;
  double nu = std::ceil(double(u1)) - std::floor(double(u0)),
         nv = std::ceil(double(v1)) - std::floor(double(v0));
  if (nu * nv > kMaxRepeats) u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  float du = u1 - u0, dv = v1 - v0;
  for (float a = u0; a < u1;) {
    float k = std::floor(a);
    float b = std::min(u1, k + 1);
    if (!(b > a)) break;
    for (float c = v0; c < v1;) {
      float m = std::floor(c);
      float d = std::min(v1, m + 1);
      if (!(d > c)) break;
      piece(RepeatPiece{(a - u0) / du, (b - u0) / du, (c - v0) / dv, (d - v0) / dv, a - k, b - k, c - m,
                        d - m});
      c = d;
    }
    a = b;
  }
}

// Emits `q` with texture coordinates running from (u0, v0) to (u1, v1) in repeats (v upward),
// one textured piece a repeat.
void emitRepeated(const View& view, const Quad& q, float u0, float u1, float v0, float v1, SDL_Color col) {
  forEachRepeat(u0, u1, v0, v1, [&](const RepeatPiece& p) {
    int base = int(batch.v.size());
    // Texture rows run downward.
    auto vertex = [&](float s, float t, float tu, float tv) {
      batch.v.push_back({view(q.at(s, t)), col, {tu, 1 - tv}});
    };
    vertex(p.s0, p.t0, p.u0, p.v0);
    vertex(p.s1, p.t0, p.u1, p.v0);
    vertex(p.s1, p.t1, p.u1, p.v1);
    vertex(p.s0, p.t1, p.u0, p.v1);
    for (int k : {0, 1, 2, 0, 2, 3}) batch.idx.push_back(base + k);
  });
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

// Axis-aligned quads go through SDL's rectangle copy, which the software renderer does far faster
// than textured triangles. Same pieces as emitRepeated, one copy each.
bool copyRepeated(SDL_Renderer* r, SDL_Texture* t, int texW, int texH, const View& view, const Quad& q,
                  float u0, float u1, float v0, float v1, SDL_Color col) {
  SDL_FPoint a = view(q.p00), b = view(q.p10), c = view(q.p01);
  constexpr float eps = 1e-3f;
  if (std::abs(a.y - b.y) > eps || std::abs(a.x - c.x) > eps) return false;
  int flip = (b.x < a.x ? SDL_FLIP_HORIZONTAL : 0) | (c.y > a.y ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(t, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(t, col.a);
  forEachRepeat(u0, u1, v0, v1, [&](const RepeatPiece& p) {
    // Screen corners of the piece, and its texels (texture rows run downward).
    float x0 = a.x + (b.x - a.x) * p.s0, x1 = a.x + (b.x - a.x) * p.s1;
    float y0 = a.y + (c.y - a.y) * p.t0, y1 = a.y + (c.y - a.y) * p.t1;
    // Whole pixels: a sprite drawn at its own size then takes SDL's plain (unscaled) blit, and
    // neighbouring repeats share their edges.
    int px0 = int(std::lround(std::min(x0, x1))), px1 = int(std::lround(std::max(x0, x1)));
    int py0 = int(std::lround(std::min(y0, y1))), py1 = int(std::lround(std::max(y0, y1)));
    SDL_Rect dst{px0, py0, px1 - px0, py1 - py0};
    int sx0 = int(std::lround(p.u0 * float(texW))), sx1 = int(std::lround(p.u1 * float(texW)));
    int sy0 = int(std::lround((1 - p.v1) * float(texH))), sy1 = int(std::lround((1 - p.v0) * float(texH)));
    SDL_Rect src{sx0, sy0, std::max(sx1 - sx0, 1), std::max(sy1 - sy0, 1)};
    if (dst.w > 0 && dst.h > 0) {
      if (flip)
        SDL_RenderCopyEx(r, t, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
      else
        SDL_RenderCopy(r, t, &src, &dst);
    }
  });
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  return true;
}

// How much a coverView sprite of `drawn` world units (after scale), hanging `pivot` of itself
// left of and below `pos`, must grow to cover the whole view; at least 1.
float coverScale(const View& view, Vec2 pos, Vec2 drawn, Vec2 pivot) {
  float hx = view.halfW / view.ppu, hy = view.halfH / view.ppu;
  float dx = view.cx - pos.x, dy = view.cy - pos.y;
  float ax = std::clamp(pivot.x, 0.01f, 0.99f), ay = std::clamp(pivot.y, 0.01f, 0.99f);
  float w = std::max(drawn.x, 1e-6f), h = std::max(drawn.y, 1e-6f);
  return std::max({1.f, (hx - dx) / (ax * w), (hx + dx) / ((1 - ax) * w), (hy - dy) / (ay * h),
                   (hy + dy) / ((1 - ay) * h)});
}

void paintSprite(SDL_Renderer* r, TextureCache& tex, const View& view, SpriteRenderer& s,
                 const Pose2& drawn) {
  SDL_Texture* t = tex.get(s.sprite);
  if (!t) return;
  const SpriteData& sp = *s.sprite;
  Vec2 own = sp.worldSize();
  Vec2 pv = s.pivot;
  Vec2 size = (s.size.x != 0 || s.size.y != 0) ? s.size : own;
  Transform& tr = s.transform();
  Vec3 scale = tr.lossyScale();
  float sx = scale.x * (s.flipX ? -1.f : 1.f), sy = scale.y * (s.flipY ? -1.f : 1.f);
  float rot = tr.rotation();
  Vec2 pos = tr.position().xy();
  if (!drawn.identity()) pos = drawn.apply(pos), rot += drawn.rot;
  if (s.coverView) {
    Vec2 pivot{sx < 0 ? 1 - pv.x : pv.x, sy < 0 ? 1 - pv.y : pv.y};
    size = size * coverScale(view, pos, {std::abs(size.x * sx), std::abs(size.y * sy)}, pivot);
  }
  Vec2 origin = pos + rotate({-pv.x * size.x * sx, -pv.y * size.y * sy}, rot);
  Vec2 axisU = rotate({size.x * sx, 0}, rot), axisV = rotate({0, size.y * sy}, rot);
  if (offScreen(view, origin, axisU, axisV)) return;
  float rx = 1, ry = 1;
  if (s.tiled && own.x > 0 && own.y > 0) rx = size.x / own.x, ry = size.y / own.y;
  const Material& m = s.material;
  Color c = s.color;
  Quad q = parallelogram(origin, axisU, axisV);
  SDL_Color col{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
  // Only the offset's fraction shows: a scrolling offset grows for as long as the level runs, and
  // past a few million repeats a float no longer tells one repeat from the next.
  float ou = m.textureOffset.x - std::floor(m.textureOffset.x);
  float ov = m.textureOffset.y - std::floor(m.textureOffset.y);
  float u0 = ou, u1 = ou + rx * m.textureScale.x;
  float v0 = ov, v1 = ov + ry * m.textureScale.y;
  if (copyRepeated(r, t, sp.width, sp.height, view, q, u0, u1, v0, v1, col)) return;
  if (u0 == 0 && u1 == 1 && v0 == 0 && v1 == 1) {
    // One whole texture, turned: SDL's rotated copy is cheaper than textured triangles.
    SDL_FPoint centre = view(origin + (axisU + axisV) * 0.5f);
    float w = axisU.length() * view.ppu, h = axisV.length() * view.ppu;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_RenderCopyExF(r, t, nullptr, &dst, double(-rot), nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return;
  }
  emitRepeated(view, q, u0, u1, v0, v1, col);
  flush(r, t);
}

// A polyline as turned rectangle copies, one per texture repeat (`repeatLen` world units; 0 = the
// texture stretched over each segment), with a square at each bend to close the gap between
// segments. SDL's software renderer draws turned copies far faster than textured triangles.
void copyLine(SDL_Renderer* r, SDL_Texture* t, int texW, int texH, const View& view,
              const std::vector<Vec2>& pts, float width, float repeatLen, float offset, SDL_Color col) {
  SDL_SetTextureColorMod(t, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(t, col.a);
  float wpx = width * view.ppu;
  auto piece = [&](Vec2 centre, float lenPx, float degrees, int srcX, int srcW) {
    SDL_FPoint c = view(centre);
    // A pixel of overlap: turned copies land on whole pixels and would leave hairline gaps.
    SDL_FRect dst{c.x - lenPx / 2 - 0.5f, c.y - wpx / 2, lenPx + 1, wpx};
    SDL_Rect src{std::clamp(srcX, 0, texW - 1), 0, std::max(1, std::min(srcW, texW - srcX)), texH};
    SDL_RenderCopyExF(r, t, &src, &dst, double(-degrees), nullptr, SDL_FLIP_NONE);
  };
  auto texel = [&](float u) { return int(std::lround((u - std::floor(u)) * float(texW))); };
  float along = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 a = pts[i], d = pts[i + 1] - pts[i];
    float len = d.length();
    float deg = std::atan2(d.y, d.x) * kRadToDeg;
    if (i > 0) {
      Vec2 prev = pts[i] - pts[i - 1];
      float bend = std::atan2(prev.y, prev.x) * kRadToDeg;
      float mid = bend + wrapAngle(deg - bend) / 2;
      piece(a, wpx, mid, repeatLen > 0 ? texel(offset + along / repeatLen) : 0, 1);
    }
    if (repeatLen <= 0) {
      piece(a + d * 0.5f, len * view.ppu, deg, 0, texW);
    } else {
      float u0 = offset + along / repeatLen, u1 = offset + (along + len) / repeatLen;
      if (u1 - u0 > kMaxRepeats) u1 = u0 + kMaxRepeats;
      for (float ua = u0; ua < u1;) {
        float k = std::floor(ua);
        float ub = std::min(u1, k + 1);
        if (!(ub > ua)) break;
        float sa = (ua - u0) / (u1 - u0), sb = (ub - u0) / (u1 - u0);
        int x0 = int(std::lround((ua - k) * float(texW))), x1 = int(std::lround((ub - k) * float(texW)));
        piece(a + d * ((sa + sb) / 2), (sb - sa) * len * view.ppu, deg, x0, x1 - x0);
        ua = ub;
      }
    }
    along += len;
  }
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
}

void paintLine(SDL_Renderer* r, TextureCache& tex, const View& view, LineRenderer& l, bool fastLines,
               const Pose2& drawn) {
  const auto& raw = l.positions();
  if (raw.size() < 2 || !(l.width > 0)) return;
  Transform& tr = l.transform();
  std::vector<Vec2> pts;
  pts.reserve(raw.size());
  for (const Vec3& p : raw) {
    // World-space points are placed by logic, not carried by the object: they stay put.
    Vec2 q = l.useWorldSpace ? p.xy() : drawn.apply(tr.transformPoint(p).xy());
    if (pts.empty() || (q - pts.back()).length() > 1e-6f) pts.push_back(q);
  }
  if (pts.size() < 2) return;
  SDL_Texture* t = l.texture ? tex.get(l.texture) : nullptr;
  Color c = l.color;
  SDL_Color col{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
  const Material& m = l.material;
  float half = l.width / 2;
  // Offsets of each vertex's two edges: mitred at the bends so the segments meet without gaps
  // (capped at twice the width for sharp turns).
  std::vector<Vec2> side(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 dIn = i > 0 ? (pts[i] - pts[i - 1]).normalized() : (pts[1] - pts[0]).normalized();
    Vec2 dOut = i + 1 < pts.size() ? (pts[i + 1] - pts[i]).normalized() : dIn;
    Vec2 nIn{-dIn.y, dIn.x}, nOut{-dOut.y, dOut.x};
    Vec2 miter = (nIn + nOut).normalized();
    float cosHalf = miter.dot(nOut);
    if (miter.length() < 0.5f || cosHalf < 0.25f) miter = nOut, cosHalf = 0.5f;  // folds back: cap it
    side[i] = miter * (half / cosHalf);
  }
  // One texture repeat covers a stretch as long as the texture's aspect at the line's width.
  float repeatLen = l.width;
  if (t && l.texture->height > 0) repeatLen = l.width * float(l.texture->width) / float(l.texture->height);
  if (fastLines && m.textureOffset.y == 0 && m.textureScale.y == 1) {
    copyLine(r, t ? t : tex.white(), t ? l.texture->width : 1, t ? l.texture->height : 1, view, pts, l.width,
             t ? repeatLen / m.textureScale.x : 0, m.textureOffset.x, col);
    return;
  }
  float along = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    float len = (pts[i + 1] - pts[i]).length();
    Quad q{pts[i] - side[i], pts[i + 1] - side[i + 1], pts[i] + side[i], pts[i + 1] + side[i + 1]};
    if (t) {
      float u0 = m.textureOffset.x + along / repeatLen * m.textureScale.x;
      float u1 = m.textureOffset.x + (along + len) / repeatLen * m.textureScale.x;
      emitRepeated(view, q, u0, u1, m.textureOffset.y, m.textureOffset.y + m.textureScale.y, col);
    } else {
      emitRepeated(view, q, 0, 1, 0, 1, col);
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
  // Objects the physics steps move are drawn between the last two steps; what hangs below them
  // takes their correction down the walk.
  const StepMotion* motion = world.stepMotion();
  if (motion && motion->size() == 0) motion = nullptr;
  const float alpha = world.stepFraction();
  // Depth-first from the roots so inactive subtrees are skipped without asking every object.
  stack_.clear();
  for (auto it = world.roots().rbegin(); it != world.roots().rend(); ++it) stack_.push_back({*it, {}});
  while (!stack_.empty()) {
    auto [g, drawn] = stack_.back();
    stack_.pop_back();
    if (!g->activeSelf() || g->destroyPending()) continue;
    if (motion) drawn = motion->correction(g->transform(), drawn, alpha);
    for (auto& comp : g->components()) {
      if (!comp->enabled() || comp->destroyPending()) continue;
      if (auto* s = dynamic_cast<SpriteRenderer*>(comp.get())) {
        if (s->sprite) items_.push_back({s->sortingOrder, g->transform().position().z, s->id(), s, drawn});
      } else if (auto* l = dynamic_cast<LineRenderer*>(comp.get())) {
        if (l->positionCount() >= 2)
          items_.push_back({l->sortingOrder, g->transform().position().z, l->id(), l, drawn});
      }
    }
    auto& ch = g->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack_.push_back({&(*it)->gameObject(), drawn});
  }
  // Lower sorting order first; within one, farther from the camera (larger z) first.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.id < b.id;
  });

  // SDL's software renderer fills textured triangles slowly; there lines go as turned copies.
  SDL_RendererInfo info{};
  bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  Vec2 cp = cam->transform().position().xy();
  if (motion) cp = motion->correction(cam->transform(), alpha).apply(cp);  // a camera moved by steps
  float size = std::max(cam->viewHalfHeight(float(w) / float(std::max(h, 1))), 1e-6f);
  View view{cp.x, cp.y, float(h) / (2 * size), float(w) / 2, float(h) / 2};
  for (const Item& it : items_) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(it.c))
      paintSprite(r, textures, view, *s, it.drawn);
    else
      paintLine(r, textures, view, *static_cast<LineRenderer*>(it.c), software, it.drawn);
  }
}

}  // namespace engine
