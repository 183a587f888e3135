// A chain: an image drawn at an explicit size and a capsule collider that lengthen or shorten
// together, a fixed step every frame, while the chains of the level move (the class's static
// `len`, set and cleared by the chain head's contacts with stops and by a chain at its limit).
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Renderers.hpp"

namespace engine {
struct ClassInfo;
}

class xich : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> sr;      // the chain's image, its own
  engine::Ref<engine::CapsuleCollider2D> col;  // the chain's collider, its own
  // The chains are moving; one flag for every chain and head, cleared when a level starts.
  static inline bool len = false;
  bool xichlen = false;  // true: shortens while moving; false: lengthens

  // Heights in the chain's local units, changed per frame (not per second: they go on while paused).
  static constexpr float kImageStep = 0.005f, kColliderStep = 0.01f;
  static constexpr float kShortImage = 0.35f, kShortCollider = 1.f;  // where a shortening chain stops
  static constexpr float kLongImage = 5.f, kLongCollider = 8.2f;     // where a lengthening one stops

  void start() override;
  void update() override;

  static engine::ClassInfo describe();
};
