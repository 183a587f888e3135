#include "engine/scene/TileOutline.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

// Heights are counted in halves of a tile so 1-in-2 slopes land on whole numbers.
constexpr int kSub = 2;

struct P {
  int x, y;
  bool operator==(const P&) const = default;
  bool operator<(const P& o) const { return x != o.x ? x < o.x : y < o.y; }
};
struct Edge {
  P a, b;
};

uint64_t key(P p) {
  return (uint64_t(uint32_t(p.x)) << 32) | uint32_t(p.y);
}

// Counter-clockwise corners of a cell's shape, relative to its bottom-left corner.
std::vector<P> shape(TileShape s) {
  constexpr int H = kSub, M = kSub / 2;
  switch (s) {
    case TileShape::Full:
      return {{0, 0}, {1, 0}, {1, H}, {0, H}};
    case TileShape::Up:
      return {{0, 0}, {1, 0}, {1, H}};
    case TileShape::Down:
      return {{0, 0}, {1, 0}, {0, H}};
    case TileShape::Up1:
      return {{0, 0}, {1, 0}, {1, M}};
    case TileShape::Up2:
      return {{0, 0}, {1, 0}, {1, H}, {0, M}};
    case TileShape::Down1:
      return {{0, 0}, {1, 0}, {1, M}, {0, H}};
    case TileShape::Down2:
      return {{0, 0}, {1, 0}, {0, M}};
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
  // Every cell's edges, vertical ones cut into half-tile pieces so that neighbours' shared pieces
  // are identical and cancel out: what is left is the boundary of the union.
  std::vector<Edge> edges;
  for (int row = 0; row < grid.height; ++row) {
    int y0 = (grid.height - 1 - row) * kSub;
    for (int x = 0; x < grid.width; ++x) {
      std::vector<P> poly = shape(grid.at(x, row));
      for (size_t i = 0; i < poly.size(); ++i) {
        P a{poly[i].x + x, poly[i].y + y0},
            b{poly[(i + 1) % poly.size()].x + x, poly[(i + 1) % poly.size()].y + y0};
        if (a.x == b.x) {
          int step = b.y > a.y ? 1 : -1;
          for (int y = a.y; y != b.y; y += step) edges.push_back({{a.x, y}, {a.x, y + step}});
        } else {
          edges.push_back({a, b});
        }
      }
    }
  }
  // Cancel opposite pairs: sort by the undirected segment, drop runs of two.
  auto lo = [](const Edge& e) { return e.a < e.b ? e.a : e.b; };
  auto hi = [](const Edge& e) { return e.a < e.b ? e.b : e.a; };
  std::sort(edges.begin(), edges.end(), [&](const Edge& l, const Edge& r) {
    P l0 = lo(l), r0 = lo(r);
    if (!(l0 == r0)) return l0 < r0;
    return hi(l) < hi(r);
  });
  std::vector<Edge> boundary;
  boundary.reserve(edges.size() / 2);
  for (size_t i = 0; i < edges.size();) {
    size_t j = i + 1;
    while (j < edges.size() && lo(edges[j]) == lo(edges[i]) && hi(edges[j]) == hi(edges[i])) ++j;
    if (j - i == 1) boundary.push_back(edges[i]);
    i = j;
  }

  // Chain the remaining edges. Where two outlines meet at a corner, keep hugging the same region by
  // taking the sharpest left turn.
  std::unordered_map<uint64_t, std::vector<size_t>> from;
  from.reserve(boundary.size());
  for (size_t i = 0; i < boundary.size(); ++i) from[key(boundary[i].a)].push_back(i);
  std::vector<bool> used(boundary.size(), false);
  std::vector<std::vector<Vec2>> loops;
  for (size_t start = 0; start < boundary.size(); ++start) {
    if (used[start]) continue;
    std::vector<P> pts;
    size_t e = start;
    while (!used[e]) {
      used[e] = true;
      pts.push_back(boundary[e].a);
      P a = boundary[e].a, b = boundary[e].b;
      size_t next = SIZE_MAX;
      double best = -10;
      for (size_t c : from[key(b)]) {
        if (used[c] && c != start) continue;
        P d = boundary[c].b;
        double in = std::atan2(double(b.y - a.y), double(b.x - a.x));
        double out = std::atan2(double(d.y - b.y), double(d.x - b.x));
        double turn = out - in;
        while (turn <= -M_PI) turn += 2 * M_PI;
        while (turn > M_PI) turn -= 2 * M_PI;
        if (turn > best) {
          best = turn;
          next = c;
        }
      }
      if (next == SIZE_MAX || next == start) break;
      e = next;
    }
    // Drop points in the middle of straight runs.
    std::vector<P> simple;
    for (size_t i = 0; i < pts.size(); ++i) {
      P prev = pts[(i + pts.size() - 1) % pts.size()], next = pts[(i + 1) % pts.size()];
      if (cross(prev, pts[i], next) != 0) simple.push_back(pts[i]);
    }
    if (simple.size() < 3) continue;
    std::vector<Vec2> loop;
    loop.reserve(simple.size());
    for (P p : simple) loop.push_back({float(p.x), float(p.y) / kSub});
    loops.push_back(std::move(loop));
  }
  return loops;
}

}  // namespace engine
