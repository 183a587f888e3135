/*
 * Turns a collider's fields and its object's frame into Box2D shapes in the body's frame, and puts
 * them on fixtures. Checking, refitting and building go through makeShapes, which picks the
 * builder for the collider's kind; a Mapper places the points, a Checker decides what happens to a
 * problem, and a Built gathers the result. Building logs a problem, checking hands it back and
 * refitting drops it. Shapes are finished and measured before a fixture is touched, so a failed
 * call leaves the body as it was. The order of the shapes matters: refitting pairs new shapes with
 * old fixtures by index.
 */
#include "engine/physics/ColliderShapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Smaller than this (world units) Box2D cannot keep a shape apart from others.
constexpr float kMinSize = b2_linearSlop;

bool finite(float v) {
  return std::isfinite(v);
}
bool finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// The first points only: a message about a long chain stays one readable line.
std::string formatPoints(const std::vector<Vec2>& p) {
  // A chain of 9 points prints its first 8 and then ", ... (9 points)"; a polygon of the largest
  // accepted size still prints whole.
  constexpr size_t kShown = 8;
  std::string s = "[";
  for (size_t i = 0; i < p.size() && i < kShown; ++i) s += (i ? ", " : "") + formatVec(p[i]);
  if (p.size() > kShown) s += ", ... (" + std::to_string(p.size()) + " points)";
  return s + "]";
}

std::string formatFloat(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(f));
  return buf;
}

// Maps a point in the collider object's local units into the body's frame.
struct Mapper {
  // Held by reference, so the frame must outlive the mapper. The sine and cosine below are taken
  // once and serve all points of a shape.
  const ShapeFrame& f;
  float c = std::cos(f.angle), s = std::sin(f.angle);
  // Scale comes first, then rotation, then the shift; another order would skew shapes under uneven
  // scale. With scale (2, 1), a quarter turn and pos (3, 0), the point (1, 0) becomes (2, 0), then
  // (0, 2), then (3, 2).
  b2Vec2 operator()(Vec2 p) const {
    float x = p.x * f.scale.x, y = p.y * f.scale.y;
    return {f.pos.x + c * x - s * y, f.pos.y + s * x + c * y};
  }
  // Radii cannot stretch differently per axis, so the larger factor wins: 0.5 at scale (2, -3)
  // becomes 1.5.
  float length(float l) const { return l * std::max(std::fabs(f.scale.x), std::fabs(f.scale.y)); }
};

// Two lists kept in step: density[i] belongs to shapes[i], so shapes go in through add(). The
// shapes are owned here and die with this object.
struct Built {
  std::vector<std::unique_ptr<b2Shape>> shapes;
  std::vector<float> density;
  void add(std::unique_ptr<b2Shape> s, float d = 1.f) {
    shapes.push_back(std::move(s));
    density.push_back(d);
  }
};

class Checker {
 public:
  // Problems are logged, or with `collect` kept there (the first one) for the scene checker.
  Checker(const Collider2D& c, const ShapeFrame& f, ShapeProblem* collect = nullptr)
      : c_(c), f_(f), collect_(collect) {}
  // Logs and returns false when `ok` is false; the texts are only made then (shapes are rebuilt
  // often, a chain's capsule every frame it moves).
  template <class V, class P>
  bool require(bool ok, const char* field, V&& value, P&& problem) {
    // The field is prefixed with the collider's kind here, so callers pass the bare field name.
    return ok || report(std::string(c_.kindName()) + "." + field, value(), problem());
  }
  // Returns false in both modes, so a builder can return the call itself. When collecting, an
  // empty field in the target means nothing is stored yet; later problems then leave the first one
  // in place.
  bool report(const std::string& field, const std::string& value, const std::string& problem) {
    if (!collect_)
      logBadField(c_.gameObject(), field, value, problem);
    else if (collect_->field.empty())
      *collect_ = {field, value, problem};
    return false;
  }
  std::string atScale() const { return " at world scale " + formatVec(f_.scale); }
  // A shape that only its object's scale makes too small for Box2D (a sheet growing from scale 0)
  // is no mistake: it stays out of the world, unreported, until the scale lets it in.
  bool leaveOut() {
    // Sets a flag besides returning false, because makeShapes fails the same way for a mistake and
    // for a shape left out; checkShape reads the flag to tell them apart.
    quiet = true;
    return false;
  }
  bool quiet = false;

 private:
  const Collider2D& c_;
  const ShapeFrame& f_;
  ShapeProblem* collect_;
};

// The bound itself is allowed. NaN fails the comparison, so it counts as outside.
bool withinBound(float v) {
  return std::fabs(v) <= Physics2D::kWorldBound;
}
bool withinBound(Vec2 v) {
  return withinBound(v.x) && withinBound(v.y);
}
std::string boundText() {
  return "reaches past the world bound of " + formatFloat(Physics2D::kWorldBound) + " units";
}

// The scene field that holds a collider's shape, for messages about the whole shape.
const char* shapeField(const Collider2D& c) {
  // Boxes and capsules both fall through to "size".
  if (dynamic_cast<const CircleCollider2D*>(&c)) return "radius";
  if (dynamic_cast<const PolygonCollider2D*>(&c) || dynamic_cast<const EdgeCollider2D*>(&c)) return "points";
  return "size";
}

// Points mapped into the body's frame, measured from the object's own place there.
bool pointsWithinBound(const std::vector<b2Vec2>& v, const Mapper& m, Checker& ck, const std::string& shown) {
  // The object's place is subtracted so that this check judges the points alone; makeShapes later
  // measures the finished shape with its place in the body included.
  for (b2Vec2 p : v)
    if (!withinBound(Vec2{p.x - m.f.pos.x, p.y - m.f.pos.y}))
      return ck.require(
          false, "points", [&] { return shown; }, [&] { return boundText() + ck.atScale(); });
  return true;
}

// Twice the signed area of the triangle a, b, c: positive when the path turns left at b, negative
// when it turns right, zero on a straight line. (0,0), (1,0), (1,1) gives 1.
float cross(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Boxes and edge chains may round their corners.
bool edgeRadiusOk(float r, Checker& ck) {
  // Infinity would pass the comparison with zero, hence the separate finite test.
  return ck.require(
      finite(r) && r >= 0, "edgeRadius", [&] { return formatFloat(r); },
      [&] { return "must be zero or a positive number"; });
}

bool buildBox(const BoxCollider2D& c, const Mapper& m, Checker& ck, Built& out) {
  Vec2 sz = c.size();
  if (!ck.require(
          finite(sz) && sz.x > 0 && sz.y > 0, "size", [&] { return formatVec(sz); },
          [&] { return "width and height must be positive numbers"; }))
    return false;
  float r = c.edgeRadius();
  if (!edgeRadiusOk(r, ck)) return false;
  // Half extents, as SetAsBox takes them. A mirroring scale is negative, so its sign is dropped.
  float hx = std::fabs(sz.x * m.f.scale.x) * 0.5f, hy = std::fabs(sz.y * m.f.scale.y) * 0.5f;
  // Must come before the size report below. A 1 x 1 box at scale 0.001 is left out quietly because
  // its own size is fine; a box 0.001 wide at scale 1 goes on to be reported.
  if (!(hx * 2 >= kMinSize && hy * 2 >= kMinSize) && sz.x >= kMinSize && sz.y >= kMinSize)
    return ck.leaveOut();
  if (!ck.require(
          hx * 2 >= kMinSize && hy * 2 >= kMinSize, "size", [&] { return formatVec(sz); },
          [&] { return "is too small" + ck.atScale() + " (under 0.005 units)"; }))
    return false;
  if (!ck.require(
          withinBound(hx + m.length(r)) && withinBound(hy + m.length(r)), "size",
          [&] { return formatVec(sz); }, [&] { return boundText() + ck.atScale(); }))
    return false;
  auto box = std::make_unique<b2PolygonShape>();
  box->SetAsBox(hx, hy, m(c.offset()), m.f.angle);
  // The rounding is added outside the box, on top of Box2D's usual skin: a box 2 wide with edge
  // radius 0.1 at scale 1 reaches 1.1 from its centre, plus the skin.
  box->m_radius = b2_polygonRadius + m.length(r);
  out.add(std::move(box));
  return true;
}

// Under uneven scale the circle stays a circle, sized by the larger factor: radius 0.5 at scale
// (2, 1) becomes 1.
bool buildCircle(const CircleCollider2D& c, const Mapper& m, Checker& ck, Built& out) {
  float r = c.radius();
  if (!ck.require(
          finite(r) && r > 0, "radius", [&] { return formatFloat(r); },
          [&] { return "must be a positive number"; }))
    return false;
  float wr = m.length(r);
  // Diameters are compared, not radii. Radius 0.01 at scale 0.1 gives a diameter of 0.002, under
  // the limit, while its own 0.02 is over it, so it is left out without a report.
  if (!(wr * 2 >= kMinSize) && r * 2 >= kMinSize) return ck.leaveOut();
  if (!ck.require(
          wr * 2 >= kMinSize, "radius", [&] { return formatFloat(r); },
          [&] { return "is too small" + ck.atScale(); }))
    return false;
  if (!ck.require(
          withinBound(wr), "radius", [&] { return formatFloat(r); },
          [&] { return boundText() + ck.atScale(); }))
    return false;
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_p = m(c.offset());
  circle->m_radius = wr;
  out.add(std::move(circle));
  return true;
}

// The capsule stands along the object's y axis: x is the width and gives the end radius, y is the
// full height with both ends. It yields either one circle or a box followed by two circles.
bool buildCapsule(const CapsuleCollider2D& c, const Mapper& m, Checker& ck, Built& out) {
  Vec2 sz = c.size();
  if (!ck.require(
          finite(sz) && sz.x > 0 && sz.y > 0, "size", [&] { return formatVec(sz); },
          [&] { return "width and height must be positive numbers"; }))
    return false;
  float w = std::fabs(sz.x * m.f.scale.x), h = std::fabs(sz.y * m.f.scale.y);
  if (!(w >= kMinSize && h >= kMinSize) && sz.x >= kMinSize && sz.y >= kMinSize) return ck.leaveOut();
  if (!ck.require(
          w >= kMinSize && h >= kMinSize, "size", [&] { return formatVec(sz); },
          [&] { return "is too small" + ck.atScale() + " (under 0.005 units)"; }))
    return false;
  if (!ck.require(
          withinBound(w) && withinBound(h), "size", [&] { return formatVec(sz); },
          [&] { return boundText() + ck.atScale(); }))
    return false;
  b2Vec2 centre = m(c.offset());
  float r = w * 0.5f;
  // Too short for straight sides, so the width alone decides: size (1, 0.5) becomes a circle of
  // radius 0.5. The margin keeps the core box from having almost no height. Crossing this limit
  // changes the number of shapes, which makes refitFixtures decline.
  if (h <= w + kMinSize) {
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_p = centre;
    circle->m_radius = r;
    out.add(std::move(circle));
    return true;
  }
  // Box between the two round ends; each end circle overlaps the box by half, hence density 0.5.
  // The box is narrowed by Box2D's polygon skin so its sides are flush with the circles: against
  // a wall the box and the circles then touch at the same points, which merge into two.
  float hy = (h - w) * 0.5f;
  auto box = std::make_unique<b2PolygonShape>();
  // Width 1 and height 3 give r = 0.5 and hy = 1, so the box's half width is 0.49 with a skin of
  // 0.01. For a very thin capsule r minus the skin would be zero or less; half of r keeps the box
  // valid.
  box->SetAsBox(std::max(r - b2_polygonRadius, r * 0.5f), hy, centre, m.f.angle);
  out.add(std::move(box));
  // The object's y axis turned into the body's frame, hy long: from the capsule's centre to the
  // centre of an end circle.
  b2Vec2 up{-std::sin(m.f.angle) * hy, std::cos(m.f.angle) * hy};
  for (float side : {-1.f, 1.f}) {
    auto end = std::make_unique<b2CircleShape>();
    end->m_p = centre + side * up;
    end->m_radius = r;
    out.add(std::move(end), 0.5f);
  }
  return true;
}

// Checks run from cheap to geometric, and later ones rely on earlier ones: the count before any
// indexing, finite numbers before mapping, distinct points and a real area before the corner test.
bool buildPolygon(const PolygonCollider2D& c, const Mapper& m, Checker& ck, Built& out) {
  const auto& pts = c.points();
  std::string shown = formatPoints(pts);
  if (!ck.require(
          pts.size() >= 3 && pts.size() <= size_t(b2_maxPolygonVertices), "points", [&] { return shown; },
          [&] { return "a polygon needs 3 to 8 points, it has " + std::to_string(pts.size()); }))
    return false;
  bool allFinite = finite(c.offset());
  for (Vec2 p : pts) allFinite = allFinite && finite(p);
  if (!ck.require(
          allFinite, "points", [&] { return shown; },
          [&] { return "all coordinates must be finite numbers"; }))
    return false;
  std::vector<b2Vec2> v;
  for (Vec2 p : pts) v.push_back(m(c.offset() + p));
  if (!pointsWithinBound(v, m, ck, shown)) return false;
  size_t n = v.size();
  // Each pair is compared, not just neighbours, so a polygon that comes back to one of its own
  // points is refused too.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (!ck.require(
              b2Distance(v[i], v[j]) >= kMinSize, "points", [&] { return shown; },
              [&] {
                return "points " + std::to_string(i) + " and " + std::to_string(j) + " coincide" +
                       ck.atScale();
              }))
        return false;
  float area = 0;
  // Shoelace sum: the sign tells the winding, positive for counter-clockwise. The unit square adds
  // 0 + 1 + 1 + 0 = 2, halved to 1.
  for (size_t i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
  area *= 0.5f;
  if (!ck.require(
          std::fabs(area) >= kMinSize * kMinSize, "points", [&] { return shown; },
          [&] { return "encloses no area" + ck.atScale(); }))
    return false;
  for (size_t i = 0; i < n; ++i) {
    // Each corner must turn the way the whole outline winds, so the product is positive for either
    // winding, and a mirroring scale does no harm. The small tolerance lets points on a straight
    // side through. The corner tested is the middle point, hence i + 1 in the message.
    float turn = cross(v[i], v[(i + 1) % n], v[(i + 2) % n]);
    if (!ck.require(
            turn * area >= -1e-6f, "points", [&] { return shown; },
            [&] { return "is not convex (point " + std::to_string((i + 1) % n) + " turns inward)"; }))
      return false;
  }
  auto poly = std::make_unique<b2PolygonShape>();
  // Set builds a counter-clockwise hull by itself, so clockwise or mirrored points need no
  // reversing here, unlike in buildEdges.
  poly->Set(v.data(), int32(n));
  out.add(std::move(poly));
  return true;
}

// Makes a separate edge shape for each solid segment instead of one Box2D chain, a type that
// refitFixtures turns away.
bool buildEdges(const EdgeCollider2D& c, const Mapper& m, Checker& ck, Built& out) {
  const auto& pts = c.points();
  std::string shown = formatPoints(pts);
  // An open one-sided chain has a ghost point at each end.
  const bool ghosts = c.oneSided() && !c.loop();
  // A loop needs a triangle, a two-sided chain one segment, and a one-sided open chain one segment
  // plus its two ghosts.
  size_t need = c.loop() ? 3 : ghosts ? 4 : 2;
  if (!ck.require(
          pts.size() >= need, "points", [&] { return shown; },
          [&] {
            return std::string(c.loop() ? "a loop"
                               : ghosts ? "a one-sided edge chain"
                                        : "an edge chain") +
                   " needs at least " + std::to_string(need) + " points, it has " +
                   std::to_string(pts.size());
          }))
    return false;
  bool allFinite = finite(c.offset());
  for (Vec2 p : pts) allFinite = allFinite && finite(p);
  if (!ck.require(
          allFinite, "points", [&] { return shown; },
          [&] { return "all coordinates must be finite numbers"; }))
    return false;
  float r = c.edgeRadius();
  if (!edgeRadiusOk(r, ck)) return false;
  std::vector<b2Vec2> v;
  for (Vec2 p : pts) v.push_back(m(c.offset() + p));
  if (!pointsWithinBound(v, m, ck, shown)) return false;
  // A mirroring scale turns the solid side over; walking the points backwards turns it back.
  if (c.oneSided() && m.f.scale.x * m.f.scale.y < 0) std::reverse(v.begin(), v.end());
  // A loop has a closing segment from the last point to the first: 4 points make 4 segments, or 3
  // when open.
  size_t segments = c.loop() ? v.size() : v.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    size_t j = (i + 1) % v.size();
    if (ghosts && (i == 0 || i + 1 == segments)) continue;  // a ghost may sit anywhere
    // Only the two ends of a segment are compared, so a chain may cross or revisit itself.
    if (!ck.require(
            b2Distance(v[i], v[j]) >= kMinSize, "points", [&] { return shown; },
            [&] {
              return "points " + std::to_string(i) + " and " + std::to_string(j) + " coincide" + ck.atScale();
            }))
      return false;
  }
  const size_t n = v.size();
  // With ghosts the first and last segments are skipped, as they only guide collisions at the
  // joints: 4 points have 3 segments, and just the one from point 1 to point 2 becomes an edge,
  // with 0 and 3 as its ghosts. In a loop the modulo wraps the neighbours round.
  for (size_t i = ghosts ? 1 : 0; i < (ghosts ? segments - 1 : segments); ++i) {
    auto e = std::make_unique<b2EdgeShape>();
    if (c.oneSided())
      e->SetOneSided(v[(i + n - 1) % n], v[i], v[(i + 1) % n], v[(i + 2) % n]);
    else
      e->SetTwoSided(v[i], v[(i + 1) % n]);
    e->m_radius = b2_polygonRadius + m.length(r);
    // An edge has no area, so it is given no density and adds no mass.
    out.add(std::move(e), 0.f);
  }
  return true;
}

}  // namespace

std::string formatVec(Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%g, %g)", double(v.x) + 0.0, double(v.y) + 0.0);  // no "-0"
  return buf;
}

void logBadField(const GameObject& g, const std::string& field, const std::string& value,
                 const std::string& problem) {
  log("Physics: '" + g.path() + "' " + field + " " + value + ": " + problem + "; refused");
}

namespace {

// The Box2D shapes of `c` in the frame, or false with the problem given to `ck`.
bool makeShapes(const Collider2D& c, const ShapeFrame& frame, Checker& ck, Built& built) {
  Mapper m{frame};
  if (!ck.require(
          finite(c.offset()), "offset", [&] { return formatVec(c.offset()); },
          [&] { return "must be finite numbers"; }))
    return false;
  // The finite test comes first so that a scale such as (0, NaN) reaches the report below instead
  // of being left out quietly.
  if (finite(frame.scale) && (frame.scale.x == 0 || frame.scale.y == 0)) return ck.leaveOut();
  if (!finite(frame.scale))
    return ck.report("world scale", formatVec(frame.scale),
                     std::string("flattens its ") + c.kindName() + " to nothing");
  if (!ck.require(
          withinBound(m(c.offset()).x - frame.pos.x) && withinBound(m(c.offset()).y - frame.pos.y), "offset",
          [&] { return formatVec(c.offset()); }, [&] { return boundText() + ck.atScale(); }))
    return false;
  bool ok = false;
  if (auto* b = dynamic_cast<const BoxCollider2D*>(&c))
    ok = buildBox(*b, m, ck, built);
  else if (auto* ci = dynamic_cast<const CircleCollider2D*>(&c))
    ok = buildCircle(*ci, m, ck, built);
  else if (auto* ca = dynamic_cast<const CapsuleCollider2D*>(&c))
    ok = buildCapsule(*ca, m, ck, built);
  else if (auto* p = dynamic_cast<const PolygonCollider2D*>(&c))
    ok = buildPolygon(*p, m, ck, built);
  else if (auto* e = dynamic_cast<const EdgeCollider2D*>(&c))
    ok = buildEdges(*e, m, ck, built);
  // On failure `built` may already hold some shapes, so callers must not use it.
  if (!ok) return false;
  // Extents Box2D would overflow on (a box of 3e38 is finite but its sweeps are not).
  b2Transform identity;
  // With an identity transform the boxes come out in the body's own frame, so the object's offset
  // from the body, the skin and any rounding all count towards the bound.
  identity.SetIdentity();
  for (auto& shape : built.shapes) {
    for (int32 i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB box;
      shape->ComputeAABB(&box, identity, i);
      if (!ck.require(
              withinBound(Vec2{box.lowerBound.x, box.lowerBound.y}) &&
                  withinBound(Vec2{box.upperBound.x, box.upperBound.y}),
              shapeField(c),
              [&] {
                return formatVec({box.upperBound.x, box.upperBound.y});
              },
              [&] { return boundText() + ck.atScale(); }))
        return false;
    }
  }
  return true;
}

}  // namespace

bool checkShape(const Collider2D& c, const ShapeFrame& frame, ShapeProblem& out) {
  Checker ck(c, frame, &out);
  Built built;
  // A shape left out because of its scale counts as fine, and `out` then stays untouched.
  return makeShapes(c, frame, ck, built) || ck.quiet;
}

bool refitFixtures(const Collider2D& c, const ShapeFrame& frame, const std::vector<b2Fixture*>& fixtures) {
  ShapeProblem unused;
  // Collecting into a throwaway problem keeps the checker from logging.
  Checker ck(c, frame, &unused);
  Built built;
  if (fixtures.empty() || !makeShapes(c, frame, ck, built) || built.shapes.size() != fixtures.size())
    return false;
  for (size_t i = 0; i < fixtures.size(); ++i)
    if (fixtures[i]->GetShape()->GetType() != built.shapes[i]->GetType() ||
        fixtures[i]->GetShape()->GetType() == b2Shape::e_chain || fixtures[i]->IsSensor() != c.isTrigger() ||
        fixtures[i]->GetFriction() != c.friction() || fixtures[i]->GetRestitution() != c.bounciness())
      return false;  // contacts keep the mixed friction they were made with: rebuilt instead
  // Writing starts only after the loop above has accepted all the fixtures; merging the two loops
  // could leave a collider half changed.
  for (size_t i = 0; i < fixtures.size(); ++i) {
    // The fixture owns this shape, so the new values are copied into it and its address stays the
    // same. The cast matches on both sides because the types were compared above.
    b2Shape* to = fixtures[i]->GetShape();
    const b2Shape* from = built.shapes[i].get();
    switch (to->GetType()) {
      case b2Shape::e_circle:
        *static_cast<b2CircleShape*>(to) = *static_cast<const b2CircleShape*>(from);
        break;
      case b2Shape::e_polygon:
        *static_cast<b2PolygonShape*>(to) = *static_cast<const b2PolygonShape*>(from);
        break;
      case b2Shape::e_edge:
        *static_cast<b2EdgeShape*>(to) = *static_cast<const b2EdgeShape*>(from);
        break;
      // Chains were turned away above, so none arrives here.
      default:
        break;
    }
    // SetDensity does not update the body's mass by itself.
    if (fixtures[i]->GetDensity() != built.density[i]) fixtures[i]->SetDensity(built.density[i]);
  }
  return true;
}

bool buildFixtures(Collider2D& c, b2Body& body, const ShapeFrame& frame, std::vector<b2Fixture*>& out) {
  Checker ck(c, frame);
  Built built;
  if (!makeShapes(c, frame, ck, built)) return false;

  b2FixtureDef def;
  def.friction = c.friction();
  def.restitution = c.bounciness();
  def.isSensor = c.isTrigger();
  // The fixture carries the collider's plain address, so the collider must not be freed or moved
  // while its fixtures exist.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  for (size_t i = 0; i < built.shapes.size(); ++i) {
    def.shape = built.shapes[i].get();
    def.density = built.density[i];
    // CreateFixture clones the shape, so `built` may free its own afterwards. Fixtures are
    // appended in shape order without clearing `out`; refitFixtures needs a list with just this
    // collider's fixtures in that order.
    out.push_back(body.CreateFixture(&def));
  }
  return true;
}

}  // namespace engine
