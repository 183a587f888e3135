// The four-segment light beam: a first segment along `huongChieu`, bent once by a box and twice by
// mirrors toward three aim points, drawn as one line of five vertices. Ending on a receiver opens
// its gate; a cold beam freezes water, a hot one melts snow.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Renderers.hpp"

namespace engine {
struct ClassInfo;
}

class tia : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> lr;  // the emitter's own line, 5 vertices
  engine::Vec2 huongChieu{};             // segment 1's direction, world axes (any length)
  engine::Vec2 huongChieu2{};            // segment 2's direction, toward pos12; every frame
  engine::Vec2 huongChieu3{};            // segment 3's direction, toward pos13; every frame
  engine::Vec2 huongChieu4{};            // segment 4's direction, toward pos14; every frame
  engine::Ref<engine::GameObject> Rope;  // optional gate
  engine::Ref<engine::GameObject> pos1;  // gate at rest
  engine::Ref<engine::GameObject> pos2;  // gate open
  engine::Ref<engine::GameObject> pos12;
  engine::Ref<engine::GameObject> pos13;
  engine::Ref<engine::GameObject> pos14;
  bool move = false;  // the beam ended on a receiver: the gate opens (read one frame later)
  bool dongbang = false;
  bool tanbang = false;
  bool tiaxanh = false;  // true: cold beam; false: hot beam

  void start() override;
  void update() override;

  static engine::ClassInfo describe();
};
