// The mirror slider: its local x times `angle` is the first mirror's target, twice that the second's;
// the second mirror, placed under the slider, stays where it was put.
#include "mechanisms/TiaController.hpp"

#include <gtest/gtest.h>

#include "tests/mechanisms/MechScene.hpp"

namespace {

struct Slide {
  const char* name;
  float x, angle;
  bool second;
  float first, secondTarget;
};
const Slide kSlides[] = {
    {"at rest", 0, 20, true, 0, 0},
    {"1.5 units at 20 degrees a unit", 1.5f, 20, true, 30, 60},
    {"to the left", -2, 20, true, -40, -80},
    {"no second mirror: only the first turns", 1.5f, 20, false, 30, 45},
};

TEST(MirrorSlider, OffsetTimesAngleTurnsTheMirrors) {
  for (const Slide& k : kSlides) {
    SCOPED_TRACE(k.name);
    MechScene s("lever.json");
    ASSERT_TRUE(s.loaded);
    auto& slider = s.get<TiaController>("Track/Slider");
    engine::GameObject* second = slider.guong2.get();
    ASSERT_TRUE(second);
    second->transform().setRotation(45);
    s.at("S1").transform().setRotation(10);
    if (!k.second) slider.guong2 = {};
    slider.angle = k.angle;
    s.frames(1);
    engine::Vec3 placed = second->transform().position();
    s.at("Track/Slider").transform().setLocalPosition({k.x, 0, 0});
    s.seconds(10);
    EXPECT_FLOAT_EQ(slider.x, k.x * k.angle);
    EXPECT_NEAR(s.rot("S1"), k.first, 0.01f);
    EXPECT_NEAR(second->transform().rotation(), k.secondTarget, 0.01f);
    if (k.second) {
      EXPECT_EQ(second->transform().position(), placed) << "the second mirror rode with the slider";
    }
  }
}

}  // namespace
