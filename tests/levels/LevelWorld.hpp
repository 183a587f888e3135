// A level of the game's build list, run in-process as the runner runs it: the engine's systems, the
// game's classes, a memory-only preference store and the simulated host; with a headless drawing
// surface when a test looks at the screen. Frames are 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameRegistry.hpp"
#include "host/HostContract.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/host/JavaBridge.hpp"
#include "engine/host/SimulatedHost.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/runner/Wiring.hpp"
#include "tests/level/LevelScene.hpp"

class LevelWorld {
 public:
  // `scene` is a name of the build list ("1" is the first level).
  explicit LevelWorld(const std::string& scene, int width = 1280, int height = 720, bool draw = false) {
    engine::setLogToStderr(false);
    game::registerAllClasses();
    resetProcessStatics();
    engine::Screen::setSize(width, height);
    engine::wiring::installSystems(w);
    std::string error;
    EXPECT_TRUE(engine::wiring::setupScenes(w, false, error)) << error;
    engine::JavaBridge::setBackend(std::make_unique<engine::SimulatedHost>(hostcontract::simulatedHostNames()));
    if (draw) {
      fe = engine::FrontEnd::create(w, {.headless = true, .width = width, .height = height});
      EXPECT_TRUE(fe);
    }
    int index = -1;
    for (size_t i = 0; i < w.buildList().size(); ++i)
      if (w.buildList()[i].name == scene) index = int(i);
    EXPECT_GE(index, 0) << "no scene '" << scene << "' in the build list";
    loaded = index >= 0 && w.loadNow(index);
    EXPECT_TRUE(loaded) << "scene '" << scene << "' did not load";
  }
  ~LevelWorld() {
    fe.reset();
    w.quit();
    engine::audioShutdown();
    engine::JavaBridge::setBackend(nullptr);
    engine::Input::reset();
    engine::Screen::setSize(1280, 720);
    engine::setLogToStderr(true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::JavaBridge::deliver();
      w.frame(1.f / 60);
    }
  }
  // Holds `key` down for `n` frames, then lets it go.
  void hold(engine::Key key, int n) {
    engine::Input::keyEvent(key, true);
    frames(n);
    engine::Input::keyEvent(key, false);
    frames(1);
  }

  engine::World w;
  std::unique_ptr<engine::FrontEnd> fe;
  bool loaded = false;
};
