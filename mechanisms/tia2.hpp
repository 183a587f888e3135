// The two-line beam: segment 1 from pos2 toward pos1, drawn from the emitter; on a mirror a second
// line toward pos3. Receivers at the end of either move up to three gates, a chain the third.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Renderers.hpp"

namespace engine {
struct ClassInfo;
}

class tia2 : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> lr;   // the emitter's own line
  engine::Ref<engine::LineRenderer> lr2;  // optional second line, shown while segment 1 ends on a mirror
  engine::Ref<engine::GameObject> pos1;   // aim of segment 1
  engine::Ref<engine::GameObject> pos2;   // start of segment 1
  engine::Ref<engine::GameObject> pos3;   // aim of segment 2
  engine::Ref<engine::GameObject> pos4;   // unused
  engine::Ref<engine::GameObject> Rope;   // optional first gate
  engine::Ref<engine::GameObject> posR1;  // first gate at rest
  engine::Ref<engine::GameObject> posR2;  // first gate open
  engine::Ref<engine::GameObject> Rope2;  // optional second gate
  engine::Ref<engine::GameObject> posR3;  // second gate OPEN (the order is reversed)
  engine::Ref<engine::GameObject> posR4;  // second gate at rest
  engine::Ref<engine::GameObject> Rope3;  // optional third gate
  engine::Ref<engine::GameObject> posR5;  // third gate at rest
  engine::Ref<engine::GameObject> posR6;  // third gate open
  bool move = false;                      // segment 1 ended on a receiver
  bool move2 = false;                     // segment 2 ended on a receiver
  bool move3 = false;                     // segment 2 ended on a chain, with Rope3 present
  engine::Vec2 pos{};                     // segment 1's direction (pos1 - pos2)
  engine::Vec2 pos02{};                   // segment 2's direction (toward pos3)
  bool ler2 = false;                      // segment 1 ended on a mirror: the second line shows

  void start() override;
  void update() override;

  static engine::ClassInfo describe();
};
