/*
 * Checks that equal worlds hash alike and that each single change tried gives another hash. hashOf
 * builds the same small world every time, applies an optional change and hashes the result, so a
 * test just compares numbers. SceneProbe::shared is static and outlives those worlds, so the tests
 * reset it themselves.
 */
#include "engine/scene/StateHash.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "tests/engine/scene/SceneTestClasses.hpp"

using namespace engine;
using scenetest::SceneProbe;

namespace {

// A controller with a probe that points at a panel; `spare` objects are made and destroyed first,
// so the same scene gets other object ids.
uint64_t hashOf(int spare, const std::function<void(World&, SceneProbe&)>& change = {}) {
  World w;
  for (int i = 0; i < spare; ++i) w.destroy(w.createObject("Spare"));
  // Runs even when there are no spares, so that the clock has advanced equally in every world
  // compared.
  w.frame(1.f / 60);
  GameObject& panel = w.createObject("Panel");
  GameObject& ctl = w.createObject("Controller");
  ctl.transform().setLocalPosition({1.5f, -2.25f, 0});
  auto& p = ctl.addComponent<SceneProbe>();
  p.count = 3;
  p.speed = 0.1f;
  p.target = Ref<GameObject>(&panel);
  w.createObject("Other");
  // Comes after all objects exist, so a change can look up "Other" or "Panel" by name.
  if (change) change(w, p);
  return stateHash(w);
}

TEST(StateHash, SameStateSameHashWhateverTheObjectIds) {
  scenetest::registerTestClasses();
  SceneProbe::shared = false;
  uint64_t h = hashOf(0);
  EXPECT_EQ(hashOf(0), h);
  EXPECT_EQ(hashOf(7), h) << "ids or addresses leak into the hash";
  // The text has a fixed width of 16 hex digits; the leading zero is kept.
  EXPECT_EQ(hashText(0x0123456789abcdefull), "0123456789abcdef");
}

TEST(StateHash, EveryPieceOfLogicStateCounts) {
  scenetest::registerTestClasses();
  SceneProbe::shared = false;
  uint64_t base = hashOf(0);
  struct Case {
    const char* what;
    std::function<void(World&, SceneProbe&)> change;
  };
  // Each case alters one thing. nextafter gives the neighbouring float, a step that rounding or
  // short decimal text would lose.
  const Case cases[] = {
      {"a position by one ulp",
       [](World&, SceneProbe& p) {
         Vec3 v = p.transform().localPosition();
         v.x = std::nextafter(v.x, 10.f);
         p.transform().setLocalPosition(v);
       }},
      {"a rotation", [](World&, SceneProbe& p) { p.transform().setLocalRotation(90); }},
      {"a float field by one ulp", [](World&, SceneProbe& p) { p.speed = std::nextafter(p.speed, 1.f); }},
      {"an int field", [](World&, SceneProbe& p) { p.count = 4; }},
      {"where a reference points",
       [](World& w, SceneProbe& p) { p.target = Ref<GameObject>(w.find("Other")); }},
      {"an emptied reference", [](World&, SceneProbe& p) { p.target = Ref<GameObject>(); }},
      {"an object's own flag", [](World& w, SceneProbe&) { w.find("Other")->setActive(false); }},
      {"a component switched off", [](World&, SceneProbe& p) { p.setEnabled(false); }},
      {"a tag", [](World& w, SceneProbe&) { w.find("Other")->setTag("Player"); }},
      {"a name", [](World& w, SceneProbe&) { w.find("Other")->setName("Another"); }},
      {"a static field", [](World&, SceneProbe&) { SceneProbe::shared = true; }},
      {"the time scale", [](World& w, SceneProbe&) { w.clock.timeScale = 0; }},
  };
  for (auto& c : cases) {
    EXPECT_NE(hashOf(0, c.change), base) << c.what << " does not change the hash";
    // Without this the case after "a static field" would differ from base through shared alone and
    // pass whatever its own change did.
    SceneProbe::shared = false;
  }
}

}  // namespace
