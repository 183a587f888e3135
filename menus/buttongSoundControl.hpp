// A sound button: switches sound-group playback on and off and shows an on or off icon.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Image;
}

class buttongSoundControl : public engine::Behaviour {
 public:
  engine::Sprite sprOn;
  engine::Sprite sprOff;
  engine::Ref<engine::Image> _img;

  void onEnable() override;
  void ClickSound();

  static engine::ClassInfo describe();

 private:
  void show(bool on);
};
