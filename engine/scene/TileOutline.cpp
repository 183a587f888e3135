#include "engine/scene/TileOutline.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Heights are counted in halves of a tile so 1-in-2 slopes land on whole numbers.
constexpr int kSub = 2;

struct P {
  int x, y;
  bool operator==(const P&) const = default;
};
struct Edge {
  P a, b;
};

// Which halves of its four sides a shape covers, and its sloped edge (counter-clockwise, relative
// to the cell's bottom-left corner; absent for a full cell). Every shape covers its bottom side.
struct Cover {
  bool top;
  bool left[2], right[2];  // lower half, upper half
  bool diagonal;
  P from, to;
};

Cover cover(TileShape s) {
  constexpr int H = kSub, M = kSub / 2;
  switch (s) {
    case TileShape::Full:
      return {true, {true, true}, {true, true}, false, {}, {}};
    case TileShape::Up:
      return {false, {false, false}, {true, true}, true, {1, H}, {0, 0}};
    case TileShape::Down:
      return {false, {true, true}, {false, false}, true, {1, 0}, {0, H}};
    case TileShape::Up1:
      return {false, {false, false}, {true, false}, true, {1, M}, {0, 0}};
    case TileShape::Up2:
      return {false, {true, false}, {true, true}, true, {1, H}, {0, M}};
    case TileShape::Down1:
      return {false, {true, true}, {true, false}, true, {1, M}, {0, H}};
    case TileShape::Down2:
      return {false, {true, false}, {false, false}, true, {1, 0}, {0, M}};
    case TileShape::Empty:
      break;
  }
  return {};
}

long cross(P o, P a, P b) {
  return long(a.x - o.x) * long(b.y - o.y) - long(a.y - o.y) * long(b.x - o.x);
}

}  // namespace

std::vector<std::vector<Vec2>> traceOutlines(const TileGrid& grid) {
  const int W = grid.width, Hc = grid.height;
  auto at = [&](int x, int row) {
    return x < 0 || row < 0 || x >= W || row >= Hc ? TileShape::Empty : grid.at(x, row);
  };
  // A piece of a cell's side is on the outline when the cell covers it and the neighbour across
  // does not: no edge list to sort, one look at each neighbour.
  std::vector<Edge> edges;
  for (int row = 0; row < Hc; ++row) {
    int y0 = (Hc - 1 - row) * kSub;
    for (int x = 0; x < W; ++x) {
      TileShape s = at(x, row);
      if (s == TileShape::Empty) continue;
      Cover c = cover(s);
      Cover left = cover(at(x - 1, row)), right = cover(at(x + 1, row));
      // Only a full cell covers its top side; every shape covers its bottom one.
      if (!cover(at(x, row + 1)).top) edges.push_back({{x, y0}, {x + 1, y0}});
      for (int h = 0; h < 2; ++h)
        if (c.right[h] && !right.left[h]) edges.push_back({{x + 1, y0 + h}, {x + 1, y0 + h + 1}});
      if (c.top && at(x, row - 1) == TileShape::Empty) edges.push_back({{x + 1, y0 + kSub}, {x, y0 + kSub}});
      for (int h = 1; h >= 0; --h)
        if (c.left[h] && !left.right[h]) edges.push_back({{x, y0 + h + 1}, {x, y0 + h}});
      if (c.diagonal) edges.push_back({{x + c.from.x, y0 + c.from.y}, {x + c.to.x, y0 + c.to.y}});
    }
  }

  // Edges by start point on the lattice of corners and half-heights, as linked lists.
  const int stride = Hc * kSub + 1;
  auto index = [&](P p) { return size_t(p.x) * size_t(stride) + size_t(p.y); };
  std::vector<int> head(size_t(W + 1) * size_t(stride), -1), next(edges.size(), -1);
  for (size_t i = edges.size(); i-- > 0;) {
    size_t k = index(edges[i].a);
    next[i] = head[k];
    head[k] = int(i);
  }
  // Chain the edges. Where two outlines meet at a corner, keep hugging the same region by taking
  // the sharpest left turn.
  std::vector<bool> used(edges.size(), false);
  std::vector<std::vector<Vec2>> loops;
  std::vector<P> pts;
  for (size_t start = 0; start < edges.size(); ++start) {
    if (used[start]) continue;
    pts.clear();
    size_t e = start;
    while (!used[e]) {
      used[e] = true;
      pts.push_back(edges[e].a);
      P a = edges[e].a, b = edges[e].b;
      size_t pick = SIZE_MAX;
      double best = -10;
      int candidates = 0;
      for (int c = head[index(b)]; c >= 0; c = next[size_t(c)]) {
        if (used[size_t(c)] && size_t(c) != start) continue;
        if (++candidates == 1) {
          pick = size_t(c);  // the usual case: one way on, no angles needed
          continue;
        }
        auto turn = [&](size_t k) {
          P d = edges[k].b;
          double t = std::atan2(double(d.y - b.y), double(d.x - b.x)) -
                     std::atan2(double(b.y - a.y), double(b.x - a.x));
          while (t <= -M_PI) t += 2 * M_PI;
          while (t > M_PI) t -= 2 * M_PI;
          return t;
        };
        if (candidates == 2) best = turn(pick);
        if (double t = turn(size_t(c)); t > best) {
          best = t;
          pick = size_t(c);
        }
      }
      if (pick == SIZE_MAX || pick == start) break;
      e = pick;
    }
    // Drop points in the middle of straight runs.
    std::vector<Vec2> loop;
    for (size_t i = 0; i < pts.size(); ++i) {
      P prev = pts[(i + pts.size() - 1) % pts.size()], after = pts[(i + 1) % pts.size()];
      if (cross(prev, pts[i], after) != 0) loop.push_back({float(pts[i].x), float(pts[i].y) / kSub});
    }
    if (loop.size() < 3) continue;
    // Start at the lowest, then leftmost corner, so the same map always gives the same points.
    std::rotate(loop.begin(),
                std::min_element(loop.begin(), loop.end(),
                                 [](Vec2 l, Vec2 r) { return l.y != r.y ? l.y < r.y : l.x < r.x; }),
                loop.end());
    loops.push_back(std::move(loop));
  }
  return loops;
}

}  // namespace engine
