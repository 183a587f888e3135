// Behaviour::need: a missing designer reference is told once per behaviour and field.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

class Needy : public Behaviour {
 public:
  // step() stops at the first empty reference, so target is not looked at until panel is set. That
  // fixes the order of the messages expected below.
  Ref<GameObject> panel, target;
  // What one frame of a step that needs both references does.
  bool step() { return need(panel, "panel") && need(target, "target", "point it at the goal"); }
  static ClassInfo describe() {
    return ClassBuilder<Needy>("Needy").field("panel", &Needy::panel).field("target", &Needy::target).build();
  }
};

TEST(BehaviourNeed, AMissingReferenceIsToldOncePerBehaviourAndField) {
  // The registry is shared by the whole process and aborts on a name registered twice, so a
  // repeated run must look first.
  if (!Registry::instance().find("Needy")) Registry::instance().add(Needy::describe());
  setLogToStderr(false);
  std::vector<std::string> lines;
  // The receiver writes into a local vector, so it has to be removed by its id before the test
  // returns.
  int id = addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
  {
    World w;
    GameObject& level = w.createObject("Level");
    // Placing A under Level makes its message show the full path, Level/A.
    Needy& a = w.createObject("A", &level).addComponent<Needy>();
    Needy& b = w.createObject("B").addComponent<Needy>();
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_FALSE(a.step());
      EXPECT_FALSE(b.step());
    }
    a.panel = &level;
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(a.step());
    GameObject& goal = w.createObject("Goal");
    a.target = &goal;
    EXPECT_TRUE(a.step());
    // A target that goes away empties the reference again; that field was told already.
    w.destroy(goal);
    // The frame lets the destroy take effect before the reference is read again.
    w.frame(0.02f);
    EXPECT_FALSE(a.step());
  }
  removeLogReceiver(id);
  setLogToStderr(true);
  // Ten failing steps, seven on A and three on B, give just three lines.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Needy on 'Level/A': field 'panel' is empty; set it in the scene (what needs it is "
                       "skipped until then)",
                       "Needy on 'B': field 'panel' is empty; set it in the scene (what needs it is skipped "
                       "until then)",
                       "Needy on 'Level/A': field 'target' is empty; point it at the goal (what needs it is "
                       "skipped until then)"}));
}

}  // namespace
