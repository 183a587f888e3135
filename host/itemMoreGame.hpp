// One promoted-game tile of the promotion lists: its icon, its store link and a small attention
// animation ("idle", then "rung" after a random wait).
#pragma once

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Ui.hpp"

class itemMoreGame : public engine::Behaviour {
 public:
  std::string urlMore;
  engine::Ref<engine::Image> _img;
  engine::Ref<engine::RectTransform> _rect;
  engine::Ref<engine::Animator> _ani;

  // A zero size keeps the template's; a zero position keeps where the tile lands under `parent`.
  void init(const std::string& packageId, engine::Sprite icon, engine::Vec2 size, engine::Vec2 position,
            engine::GameObject* parent);
  void ClickMe();
  void rung();
  void callrung();

  static engine::ClassInfo describe();
};
