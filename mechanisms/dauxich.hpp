// The chain head: its solid contacts with stops (tag "pos") stop and start every chain of the
// level. It needs a dynamic body of its own: Box2D reports no contact between two bodies that do
// not move by themselves.
#pragma once

#include "engine/core/Behaviour.hpp"

namespace engine {
struct ClassInfo;
}

class dauxich : public engine::Behaviour {
 public:
  void onCollisionEnter2D(const engine::Collision2D& c) override;
  void onCollisionExit2D(const engine::Collision2D& c) override;

  static engine::ClassInfo describe();
};
