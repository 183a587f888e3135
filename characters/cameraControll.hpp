// The level camera: glides towards a target point inside a rectangle of allowed positions. The
// target follows the characters while a control is held and is dragged while the level itself is
// touched; untouched, it stays put.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Camera;
class GameObject;
struct ClassInfo;
}  // namespace engine

class cameraControll : public engine::Behaviour {
 public:
  static constexpr float kFollowX = 16, kFollowY = 5;  // farther apart: follow the steered one alone
  static constexpr float kSmoothingGoal = 2, kSmoothingRamp = 0.03f;
  static constexpr float kScreenDepth = 10;

  engine::Vec3 mouse1{};
  engine::Vec3 mouse2{};
  engine::Vec2 dir{};
  engine::Ref<engine::Camera> cam;
  float camDis = 0;
  float smoothing = 0;
  engine::Vec3 targetCamPos{};
  float lowX = 0;
  float highX = 0;
  float lowY = -2;
  float highY = 2;
  engine::Ref<engine::GameObject> Pfire;
  engine::Ref<engine::GameObject> Pwater;
  engine::Ref<engine::GameObject> selBtn;
  std::string abc;  // set in some scenes, read by nothing

  void start() override;
  void update() override;
  void fixedUpdate() override;

  static engine::ClassInfo describe();

 private:
  long long grabFrame_ = -1;  // the frame whose touch-down set mouse1
  void grab();
  engine::Camera* camera();
};
