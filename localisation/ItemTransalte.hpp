// One text or picture with its own replacement, used when the language shown is not the one the
// screens are written in (a lettered title picture, a text no table row fits).
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Sprite.hpp"

class ItemTransalte : public engine::Behaviour {
 public:
  std::string transstr;        // designer: the text to show
  engine::Sprite trancsprite;  // designer: the picture to show
  void start() override;
  static engine::ClassInfo describe();
};
