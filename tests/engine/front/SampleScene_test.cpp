#include "engine/front/SampleScene.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Ui.hpp"

using namespace engine;

// The sample loads all its art, and its hold button moves the flame while a finger is on it.
TEST(SampleScene, LoadsItsArtAndTheHoldButtonSteersTheFlame) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setLogToStderr(false);
  std::vector<std::string> logs;
  int id = addLogReceiver([&](std::string_view l) { logs.emplace_back(l); });
  {
    World w;
    auto fe = FrontEnd::create(w, {.headless = true, .width = 640, .height = 360});
    ASSERT_TRUE(fe);
    buildFrontSample(w);
    fe->render();
    EXPECT_EQ(logs, std::vector<std::string>{});
    GameObject* flame = w.find("Flame");
    ASSERT_TRUE(flame);
    float x0 = flame->transform().position().x;
    // The right-hand hold button: 150 reference px right of the left one, 100 up; scale 0.5.
    RectTransform::ScreenRect r = w.findPath("Canvas/Right")->getComponent<RectTransform>()->screenRect();
    EventSystem::pointer(1, {r.x + r.w / 2, r.y + r.h / 2}, true);
    for (int i = 0; i < 25; ++i) w.frame(0.02f);
    EXPECT_NEAR(flame->transform().position().x - x0, 3 * 0.5f, 0.07f);
    EventSystem::pointer(1, {r.x + r.w / 2, r.y + r.h / 2}, false);
    w.frame(0.02f);
    float x1 = flame->transform().position().x;
    w.frame(0.02f);
    EXPECT_FLOAT_EQ(flame->transform().position().x, x1);
    FrameCapture f = fe->capture();
    int lit = 0;
    for (size_t i = 0; i < f.rgba.size(); i += 4) lit += f.rgba[i] > 200;
    EXPECT_GT(lit, 1000);
  }
  removeLogReceiver(id);
}
