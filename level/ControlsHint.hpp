// How to play, on the first level: the keys and the touch buttons, from the game's text table,
// shown from the start and faded out once both characters have moved. Drawing only: it reads the
// characters' positions and changes nothing of play.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
struct ClassInfo;
}  // namespace engine

class ControlsHint : public engine::Behaviour {
 public:
  // A character has moved once it is this far (world units) from where it started.
  static constexpr float kMoved = 0.5f;

  engine::Ref<engine::Text> keysText;   // designer: the keyboard line
  engine::Ref<engine::Text> touchText;  // designer: the touch line
  engine::Ref<engine::Image> backing;   // designer, optional: the box behind the lines
  std::string keysKey = "hint.keys";    // designer: the lines' keys in GameTexts
  std::string touchKey = "hint.touch";
  float fadeTime = 1;  // designer: seconds of game time from shown to gone
  float alpha = 1;     // 1 fully shown, 0 gone (the object is then hidden)
  bool fireMoved = false;
  bool iceMoved = false;
  engine::Ref<engine::GameObject> Pfire;
  engine::Ref<engine::GameObject> Pwater;

  void start() override;
  void update() override;

  static engine::ClassInfo describe();

 private:
  engine::Vec3 fireStart_{}, iceStart_{};
  float keysAlpha_ = 1, touchAlpha_ = 1, backingAlpha_ = 1;  // as the scene set them
  bool warned_ = false;
  void apply();
  bool moved(const engine::Ref<engine::GameObject>& who, engine::Vec3 from) const;
};
