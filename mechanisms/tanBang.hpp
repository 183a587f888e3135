// Melting a patch of snow: a hot beam sets `tanbang`, and a water sheet grows in place of the
// snow until it is full, when the patch leaves play.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {
struct ClassInfo;
}

class tanBang : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> water;  // the water sheet; not a child of the patch
  float snowScaleMax = 1;                 // the sheet's full local scale x
  bool tanbang = false;                   // melting is under way

  void tan(bool b) { tanbang = b; }

  void start() override;
  void update() override;

  static engine::ClassInfo describe();
};
