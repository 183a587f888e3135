// Frame pacing where the renderer claims vsync but its presents do not wait (a virtual display, a
// minimised window): the pacer notices and sleeps instead of letting the loop spin.
#include "engine/front/FramePacer.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

namespace {

using namespace engine;

TEST(FramePacer, PresentsThatDoNotWaitSwitchItToSleeping) {
  setLogToStderr(false);
  std::vector<std::string> lines;
  int receiver = addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
  FramePacer pacer(std::chrono::milliseconds(100), true);
  // Back-to-back frames with nothing waiting: a look's worth of them takes far under the period.
  for (int i = 0; i <= FramePacer::kProbeFrames && pacer.displayPaced(); ++i) pacer.wait();
  EXPECT_FALSE(pacer.displayPaced());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("paced by sleeping"), std::string::npos);
  removeLogReceiver(receiver);
  setLogToStderr(true);
}

}  // namespace
