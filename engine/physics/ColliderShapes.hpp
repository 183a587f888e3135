// Private to engine/physics: the Box2D fixtures of a collider, with the checks that keep
// degenerate shapes away from Box2D's assertions.
#pragma once

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.hpp"

namespace engine {

// Where the collider's object sits in its body's frame, and its world scale.
struct ShapeFrame {
  b2Vec2 pos{0, 0};
  float angle = 0;  // radians
  Vec2 scale{1, 1};
};

// What is wrong with a collider's shape: its scene field ("BoxCollider2D.size"), the value and why.
struct ShapeProblem {
  std::string field, value, problem;
};

// Whether `c` in `frame` makes shapes Box2D takes; the first problem in `out` when not. Builds
// nothing in any world (the scene checker asks before anything is placed).
bool checkShape(const Collider2D& c, const ShapeFrame& frame, ShapeProblem& out);

// Creates the fixtures of `c` on `body`. A degenerate shape is logged once (object path and field)
// and creates nothing; returns whether fixtures were made.
bool buildFixtures(Collider2D& c, b2Body& body, const ShapeFrame& frame, std::vector<b2Fixture*>& out);

// Gives the fixtures of `c` its current shape in place, keeping the fixtures themselves, so
// Box2D's contacts with them (and their warm starts) go on. Only when the new shape is made of the
// same number and kinds of fixtures (a capsule that becomes a circle is not); returns false and
// changes nothing otherwise, or when the shape is degenerate, and logs nothing. The caller
// re-synchronises the body's broad-phase proxies and its mass afterwards.
bool refitFixtures(const Collider2D& c, const ShapeFrame& frame, const std::vector<b2Fixture*>& fixtures);

// Logs "Physics: '<path>' <field> <value>: <problem>".
void logBadField(const GameObject& g, const std::string& field, const std::string& value,
                 const std::string& problem);
std::string formatVec(Vec2 v);

}  // namespace engine
