// A small scene of tests/fixtures/mech run in-process with the physics, the game's classes and
// frames of 1/60 s (50 physics steps a second), as the runner plays a level.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiSystem.hpp"
#include "mechanisms/controllerRope.hpp"

// Loads one fixture scene into a world of its own and gives tests short ways to step it and to
// find objects by path. Construction registers the classes, installs physics and UI, and then
// loads the scene through the builder, so a test can step frames straight away after checking that
// loading worked.
inline std::string mechFixtures() {
  return std::string(KF_SOURCE_DIR) + "/tests/fixtures/mech";
}

class MechScene {
 public:
  explicit MechScene(const std::string& file) {
    engine::setLogToStderr(false);
    game::registerAllClasses();
    engine::installPhysics(w);
    engine::UiSystem::of(w);
    w.setBuildList({{"mech", file}});
    w.setSceneBuilder([this](engine::World& world, const engine::SceneEntry& e) {
      return loader.loadFile(world, e.file, problems);
    });
    loaded = w.loadNow(0);
    EXPECT_TRUE(loaded) << file << ": " << (problems.empty() ? "" : problems.front());
  }
  ~MechScene() {
    // These flags are static and would carry a pressed switch over into the next scene.
    controllerRope::down = controllerRope::down1 = controllerRope::down2 = false;
    engine::setLogToStderr(true);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(1.f / 60);
  }
  // Rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where cutting off would run
  // 19.
  void seconds(float s) { frames(int(std::lround(s * 60))); }
  engine::GameObject& at(const std::string& path) {
    engine::GameObject* g = w.findPath(path);
    EXPECT_TRUE(g) << "no object " << path;
    return g ? *g : w.createObject("missing " + path);
  }
  engine::Vec3 pos(const std::string& path) { return at(path).transform().position(); }
  float rot(const std::string& path) { return at(path).transform().rotation(); }
  // Puts a body there (it is seen by triggers from the next physics step).
  void place(const std::string& path, engine::Vec3 p) { at(path).transform().setPosition(p); }
  template <class C>
  C& get(const std::string& path) {
    C* c = at(path).getComponent<C>();
    EXPECT_TRUE(c) << path;
    return *c;
  }

  // Declared before the world, so it is destroyed after it; the world's scene builder uses this
  // loader.
  engine::SceneLoader loader{mechFixtures()};
  engine::World w;
  std::vector<std::string> problems;
  bool loaded = false;
};

inline float dist(engine::Vec3 a, engine::Vec3 b) {
  return (a - b).length();
}
