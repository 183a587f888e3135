/*
 * Glides the camera towards targetCamPos in physics steps, while frame updates raise the smoothing
 * rate and catch touch-downs. start() finds both characters and the main camera and aims at the
 * steered character. fixedUpdate() then chooses a target from the pointer state, clamps it to the
 * bounds and covers part of the distance. Both update methods may call grab(), and grabFrame_
 * keeps a touch-down from being recorded twice in one frame.
 */
#include "characters/cameraControll.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Ui.hpp"
#include "level/InputManager.hpp"

using engine::GameObject;
using engine::Input;
using engine::Vec3;

// Callers must handle null: grab() then records nothing, and fixedUpdate() leaves the step.
engine::Camera* cameraControll::camera() {
  return need(cam, "cam", "the scene needs a main camera (tag MainCamera)");
}

void cameraControll::start() {
  engine::World& w = gameObject().world();
  Pfire = w.findWithTag("Player");
  Pwater = w.findWithTag("PlayerIce");
  cam = engine::Camera::main();
  camDis = kScreenDepth;
  GameObject* steered = (InputManager::fire ? Pfire : Pwater).get();
  if (!steered) {
    engine::log("cameraControll on '" + gameObject().path() + "': no object tagged \"" +
                (InputManager::fire ? "Player" : "PlayerIce") + "\" in the level");
    return;
  }
  // The target takes the camera's own z, so the glide changes x and y alone.
  const Vec3 p = steered->transform().position();
  targetCamPos = {p.x, p.y, transform().position().z};
}

void cameraControll::update() {
  // Moves by at most 0.03 a frame, not per second: from 0 it takes 67 frames to reach 2. The clamp
  // works both ways, so a larger starting value comes down at the same rate.
  smoothing = smoothing + std::clamp(kSmoothingGoal - smoothing, -kSmoothingRamp, kSmoothingRamp);
  // A frame without a physics step must not lose the touch-down, or a drag would start from the
  // previous touch's point.
  if (Input::getPointerDown() && grabFrame_ != engine::Time::frameCount()) grab();
}

void cameraControll::grab() {
  engine::Camera* c = camera();
  if (!c) return;
  const engine::Vec2 p = Input::pointerPosition();
  mouse1 = c->screenToWorldPoint({p.x, p.y, camDis});
  // Set only after mouse1 is stored, so a grab that found no camera can be tried again in the same
  // frame.
  grabFrame_ = engine::Time::frameCount();
}

void cameraControll::fixedUpdate() {
  selBtn = engine::EventSystem::currentSelected();
  if (Input::getPointerDown() && grabFrame_ != engine::Time::frameCount()) {
    grab();
    // The grab failed, so mouse1 still belongs to an earlier touch and must not drive a drag.
    if (grabFrame_ != engine::Time::frameCount()) return;
  }
  const float ownZ = transform().position().z;
  if (Input::getPointer()) {
    GameObject* sel = selBtn.get();
    if (!sel || sel->layer() != GameObject::kUiLayer) {
      // Drag: pull the grabbed world point back under the finger.
      engine::Camera* c = camera();
      if (!c) return;
      const engine::Vec2 p = Input::pointerPosition();
      mouse2 = c->screenToWorldPoint({p.x, p.y, camDis});
      // With the grabbed point at x = 3 and the finger now over x = 5, dir.x is 2 and the target
      // moves 2 to the left, which shifts the picture right.
      dir = {mouse2.x - mouse1.x, mouse2.y - mouse1.y};
      targetCamPos = {targetCamPos.x - dir.x, targetCamPos.y - dir.y, ownZ};
    } else {
      GameObject* f = Pfire.get();
      GameObject* i = Pwater.get();
      if (!f || !i) return;
      const Vec3 pf = f->transform().position(), pi = i->transform().position();
      // Either axis alone is enough to give up the midpoint. Characters at (0, 0) and (10, 2) are
      // close enough, so the target is (5, 1); at 16 apart in x the steered one is followed.
      if (std::fabs(pi.x - pf.x) >= kFollowX || std::fabs(pi.y - pf.y) >= kFollowY) {
        const Vec3 s = InputManager::fire ? pf : pi;
        targetCamPos = {s.x, s.y, ownZ};
      } else {
        targetCamPos = {(pi.x + pf.x) / 2, (pi.y + pf.y) / 2, ownZ};
      }
    }
  }
  // Low bound first, so an empty range (low above high) ends at the high bound.
  if (targetCamPos.x < lowX) targetCamPos.x = lowX;
  if (targetCamPos.x > highX) targetCamPos.x = highX;
  if (targetCamPos.y < lowY) targetCamPos.y = lowY;
  if (targetCamPos.y > highY) targetCamPos.y = highY;
  // At smoothing 2 and a step of 0.02 s, t is 0.04, so each step covers 4% of what is left. The
  // upper limit of 1 prevents overshooting the target.
  const float t = std::clamp(smoothing * engine::Time::fixedDeltaTime(), 0.f, 1.f);
  const Vec3 p = transform().position();
  transform().setPosition(p + (targetCamPos - p) * t);
}

engine::ClassInfo cameraControll::describe() {
  return engine::ClassBuilder<cameraControll>("cameraControll")
      .field("mouse1", &cameraControll::mouse1)
      .field("mouse2", &cameraControll::mouse2)
      .field("dir", &cameraControll::dir)
      .field("cam", &cameraControll::cam)
      .field("camDis", &cameraControll::camDis)
      .field("smoothing", &cameraControll::smoothing)
      .field("targetCamPos", &cameraControll::targetCamPos)
      .field("lowX", &cameraControll::lowX)
      .field("highX", &cameraControll::highX)
      .field("lowY", &cameraControll::lowY)
      .field("highY", &cameraControll::highY)
      .field("Pfire", &cameraControll::Pfire)
      .field("Pwater", &cameraControll::Pwater)
      .field("selBtn", &cameraControll::selBtn)
      .field("abc", &cameraControll::abc)
      .build();
}
