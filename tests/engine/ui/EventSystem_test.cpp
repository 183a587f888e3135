/*
 * Feeds pointer input to the UI event system inside a real World and checks which elements hear of
 * it, in what order and in which frame. A test builds elements under one canvas, queues presses,
 * moves and releases through static EventSystem calls, then steps frames to have them delivered.
 * Bindings on the elements call Probe operations, which append strings such as "A.down" to the
 * fixture's list through the journal pointer. Taking the list also empties it, so an expectation
 * covers just what was delivered since the previous one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Ui.hpp"

using namespace engine;

namespace {

// Borrowed pointer to the running test's list, needed because a Probe is created by the World and
// knows nothing of the fixture. It is set in SetUp and null again after TearDown, and note() does
// not check it, so no Probe operation may run outside a test.
std::vector<std::string>* journal = nullptr;

// Records the pointer operations bound to it, tagged with its object's name.
class Probe : public Behaviour {
 public:
  void note(const std::string& what) { journal->push_back(gameObject().name() + "." + what); }
  void down() { note("down"); }
  void up() { note("up"); }
  void clicked() { note("click"); }
  // Writes whole hundredths so that floats compare as text: 0.25 becomes "amount25". The cast
  // truncates, so a value just under a hundredth would print one lower; the tests use values that
  // come out exact.
  void amount(float v) { note("amount" + std::to_string(int(v * 100))); }
  // Bindings find operations by these strings at run time, so a renamed string breaks them without
  // a compile error. The operation "clicked" journals "click".
  static ClassInfo describe() {
    return ClassBuilder<Probe>("Probe")
        .op("down", &Probe::down)
        .op("up", &Probe::up)
        .op("clicked", &Probe::clicked)
        .op("amount", &Probe::amount)
        .build();
  }
};

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    Screen::setSize(1280, 720);
    journal = &lines;
    // The registry is a singleton that outlives each test, so the class is added only by the first
    // test that needs it.
    if (!Registry::instance().find("Probe")) Registry::instance().add(Probe::describe());
    // The receiver captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    logId = addLogReceiver([this](std::string_view l) { logs.emplace_back(l); });
    canvas = &w.createObject("Canvas");
    canvas->setLayer(GameObject::kUiLayer);
    canvas->addComponent<Canvas>();
  }
  void TearDown() override {
    removeLogReceiver(logId);
    journal = nullptr;
  }

  // An element centred at (x, y) screen pixels (1280x720 at scale 1), w x h, with a probe bound
  // to its pointer-down, -up and click.
  GameObject& element(const char* name, float x, float y, float wd = 100, float ht = 100,
                      GameObject* parent = nullptr) {
    GameObject& g = w.createObject(name, parent ? parent : canvas);
    auto& rt = g.addComponent<RectTransform>();
    // Turns screen pixels, with y running down from the top left, into an offset from the centre
    // with y running up. Pixel (200, 200) becomes (-440, 160).
    rt.anchoredPosition = {x - 640, 360 - y};
    rt.sizeDelta = {wd, ht};
    // The Image is what a pointer hits: with it disabled, or not a raycast target, a press falls
    // through to whatever lies beneath.
    g.addComponent<Image>();
    g.addComponent<Probe>();
    auto& t = g.addComponent<EventTrigger>();
    t.onPointerDown = {{&g, "Probe", "down", {}}};
    t.onPointerUp = {{&g, "Probe", "up", {}}};
    t.onPointerClick = {{&g, "Probe", "clicked", {}}};
    return g;
  }
  // What two frames delivered: a release queued with its own press reaches the element one frame
  // after the press (see QuickTaps below).
  std::vector<std::string> take() {
    w.frame(0.02f);
    w.frame(0.02f);
    // Hands over the list and leaves an empty one behind, so the next expectation starts from
    // nothing.
    return std::exchange(lines, {});
  }
  std::vector<std::string> oneFrame() {
    w.frame(0.02f);
    return std::exchange(lines, {});
  }

  // Declared before the lists and therefore destroyed after them. By then TearDown has cut both
  // routes into them, the journal pointer and the log receiver.
  World w;
  GameObject* canvas = nullptr;
  std::vector<std::string> lines, logs;
  int logId = 0;
};

using Lines = std::vector<std::string>;

TEST_F(EventSystemTest, DownAndUpReachTheElementUnderThePointerAndClickWhenReleasedOverIt) {
  // At the default 100 x 100, A covers 150 to 250 on both axes and B covers 550 to 650 in x, so
  // the small shifts below stay within A.
  element("A", 200, 200);
  element("B", 600, 200);
  EventSystem::pointer(0, {210, 190}, true);
  EXPECT_EQ(take(), (Lines{"A.down"}));
  EventSystem::pointer(0, {220, 220}, false);
  EXPECT_EQ(take(), (Lines{"A.up", "A.click"}));
  // Released over another element: the up still goes to A, and nobody clicks.
  EventSystem::pointer(0, {200, 200}, true);
  EventSystem::pointer(0, {600, 200}, false);
  EXPECT_EQ(take(), (Lines{"A.down", "A.up"}));
  // Nothing under the pointer.
  EventSystem::pointer(0, {1000, 600}, true);
  EventSystem::pointer(0, {1000, 600}, false);
  EXPECT_EQ(take(), Lines{});
}

TEST_F(EventSystemTest, TheTopmostElementWinsAcrossSiblingsAndCanvases) {
  // Under covers 200 to 400 on both axes and Over only 275 to 325, so (300, 300) is in both and
  // (380, 380) in Under alone.
  element("Under", 300, 300, 200, 200);
  element("Over", 300, 300, 50, 50);  // a later sibling draws on top
  EventSystem::pointer(0, {300, 300}, true);
  EventSystem::pointer(0, {300, 300}, false);
  EXPECT_EQ(take(), (Lines{"Over.down", "Over.up", "Over.click"}));
  EventSystem::pointer(0, {380, 380}, true);  // outside Over, inside Under
  EventSystem::pointer(0, {380, 380}, false);
  EXPECT_EQ(take(), (Lines{"Under.down", "Under.up", "Under.click"}));

  // A later canvas with a lower sorting order lies beneath this one.
  canvas->getComponent<Canvas>()->sortingOrder = 10;
  GameObject& backdrop = w.createObject("Backdrop");
  backdrop.addComponent<Canvas>().sortingOrder = 0;
  // Wall fills the screen and is created last, so Over still winning at (300, 300) shows that the
  // sorting order outranks creation order. At (900, 600) there is only Wall.
  element("Wall", 640, 360, 1280, 720, &backdrop);
  EventSystem::pointer(0, {300, 300}, true);
  EventSystem::pointer(0, {900, 600}, true);  // the same pointer again: the first press ends quietly
  EventSystem::pointer(0, {900, 600}, false);
  // Over gets its up before Wall gets its down, and no click, because its press was replaced and
  // not released over it.
  EXPECT_EQ(take(), (Lines{"Over.down", "Over.up", "Wall.down", "Wall.up", "Wall.click"}));
}

TEST_F(EventSystemTest, HiddenDisabledAndNonTargetElementsAreNotHit) {
  element("Under", 300, 300, 200, 200);
  GameObject& over = element("Over", 300, 300);
  // Each change is paired with an undo, so every case starts again with both elements visible and
  // hittable.
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  const Case cases[] = {
      {"inactive", [&] { over.setActive(false); }, [&] { over.setActive(true); }},
      {"inactive parent", [&] { canvas->setActive(false); }, [&] { canvas->setActive(true); }},
      {"image disabled", [&] { over.getComponent<Image>()->setEnabled(false); },
       [&] { over.getComponent<Image>()->setEnabled(true); }},
      {"not a raycast target", [&] { over.getComponent<Image>()->raycastTarget = false; },
       [&] { over.getComponent<Image>()->raycastTarget = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EventSystem::pointer(0, {300, 300}, true);
    EventSystem::pointer(0, {300, 300}, false);
    Lines got = take();
    // Both elements are children of the canvas, so switching it off leaves nothing to hit. The
    // other cases take away only Over and uncover Under.
    if (std::string(c.what) == "inactive parent")
      EXPECT_EQ(got, Lines{});
    else
      EXPECT_EQ(got, (Lines{"Under.down", "Under.up", "Under.click"}));
    c.undo();
  }
}

TEST_F(EventSystemTest, TwoFingersHoldTwoElementsAtOnce) {
  GameObject& left = element("Left", 100, 600);
  GameObject& jump = element("Jump", 1180, 600);
  // Selectable supplies the pressed state read below, while the EventTrigger on the same object
  // journals the events.
  auto& leftSel = left.addComponent<Selectable>();
  auto& jumpSel = jump.addComponent<Selectable>();
  EventSystem::pointer(1, {100, 600}, true);
  EXPECT_EQ(take(), (Lines{"Left.down"}));
  EventSystem::pointer(2, {1180, 600}, true);
  EXPECT_EQ(take(), (Lines{"Jump.down"}));
  EXPECT_TRUE(leftSel.isPressed());
  EXPECT_TRUE(jumpSel.isPressed());
  // Finger 1 slides off its button and lifts: only Left lets go, and Jump stays held.
  EventSystem::pointerMove(1, {640, 100});
  EventSystem::pointer(1, {640, 100}, false);
  EXPECT_EQ(take(), (Lines{"Left.up"}));
  EXPECT_FALSE(leftSel.isPressed());
  EXPECT_TRUE(jumpSel.isPressed());
  EventSystem::pointer(2, {1180, 600}, false);
  EXPECT_EQ(take(), (Lines{"Jump.up", "Jump.click"}));
  EXPECT_FALSE(jumpSel.isPressed());
}

TEST_F(EventSystemTest, ReleaseAllLetsGoOfEveryFingerWithoutClicks) {
  element("Left", 100, 600);
  element("Right", 300, 600);
  EventSystem::pointer(1, {100, 600}, true);
  EventSystem::pointer(2, {300, 600}, true);
  EXPECT_EQ(take(), (Lines{"Left.down", "Right.down"}));
  EventSystem::pointer(3, {100, 600}, true);  // still queued: dropped
  EventSystem::releaseAll();
  // Acts on the ups journalled before the next frame and makes the check independent of the order
  // in which the fingers let go.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(take(), (Lines{"Left.up", "Right.up"}));
  EventSystem::pointer(1, {100, 600}, false);  // a late up for a finger already released
  EXPECT_EQ(take(), Lines{});
}

TEST_F(EventSystemTest, PressAndReleaseObjectActLikeAFingerOnIt) {
  GameObject& a = element("A", 200, 200);
  GameObject& b = element("B", 400, 200);
  EventSystem::pressObject(a);
  EXPECT_EQ(take(), (Lines{"A.down"}));
  EventSystem::releaseObject(a);
  EXPECT_EQ(take(), (Lines{"A.up", "A.click"}));
  // The number is the pointer id, and press and release pair up by it. The release of id 8 further
  // down has no press to match, so it delivers nothing and logs a message.
  EventSystem::pressObject(a, 7);
  EventSystem::releaseObject(b, 7);  // let go over another object: no click
  EXPECT_EQ(take(), (Lines{"A.down", "A.up"}));
  EventSystem::releaseObject(b, 8);
  EXPECT_EQ(take(), Lines{});
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.back().find("without a press"), std::string::npos);
}

// A tap shorter than a frame: the element is pressed for one whole frame and let go in the next,
// for fingers, the mouse and scripted presses alike; a scripted click stays one whole click.
TEST_F(EventSystemTest, QuickTapsHoldForTheirFrameAndLetGoInTheNext) {
  GameObject& a = element("A", 200, 200);
  auto& sel = a.addComponent<Selectable>();
  struct Case {
    const char* what;
    std::function<void()> tap;
  };
  // Each tap queues press and release back to back with no frame between them, which is the
  // condition under test.
  const Case cases[] = {
      {"mouse",
       [] {
         EventSystem::pointer(0, {200, 200}, true), EventSystem::pointer(0, {200, 200}, false);
       }},
      {"finger",
       [] {
         EventSystem::pointer(3, {200, 200}, true), EventSystem::pointer(3, {200, 200}, false);
       }},
      {"scripted", [&] { EventSystem::pressObject(a), EventSystem::releaseObject(a); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.tap();
    EXPECT_EQ(oneFrame(), (Lines{"A.down"}));
    EXPECT_TRUE(sel.isPressed());
    EXPECT_EQ(oneFrame(), (Lines{"A.up", "A.click"}));
    EXPECT_FALSE(sel.isPressed());
  }
  // Two taps of one finger before a frame: one a frame, in order, each whole.
  EventSystem::pointer(1, {200, 200}, true);
  EventSystem::pointer(1, {200, 200}, false);
  EventSystem::pointer(1, {200, 200}, true);
  EventSystem::pointer(1, {200, 200}, false);
  EXPECT_EQ(oneFrame(), (Lines{"A.down"}));
  // The queue holds down, up, down, up. A release waits for the frame after its own press, but the
  // next press may share a frame with the release before it, so four events take three frames.
  EXPECT_EQ(oneFrame(), (Lines{"A.up", "A.click", "A.down"}));
  EXPECT_EQ(oneFrame(), (Lines{"A.up", "A.click"}));
  EventSystem::clickObject(a);
  EXPECT_EQ(oneFrame(), (Lines{"A.down", "A.up", "A.click"}));
}

TEST_F(EventSystemTest, ButtonClicksRunTheirBindingsAndSelectTheButton) {
  GameObject& target = w.createObject("Target");
  target.addComponent<Probe>();
  GameObject& g = w.createObject("Play", canvas);
  // With no anchored position set, the button sits at the screen centre and covers x 490 to 790
  // and y 320 to 400.
  g.addComponent<RectTransform>().sizeDelta = {300, 80};
  g.addComponent<Image>();
  Button& button = g.addComponent<Button>();
  // Bindings run in list order. The second carries its own argument, 0.5, which Probe writes as
  // "amount50".
  button.onClick = {{&target, "Probe", "clicked", {}}, {&target, "", "amount", Value(0.5f)}};
  EventSystem::pointer(0, {640, 360}, true);
  // Only onClick is bound here, so the press changes the button's state but journals nothing.
  EXPECT_EQ(take(), Lines{});
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(button.state(), Selectable::State::Pressed);
  EventSystem::pointer(0, {640, 360}, false);
  EXPECT_EQ(take(), (Lines{"Target.click", "Target.amount50"}));
  EXPECT_EQ(EventSystem::currentSelected(), &g);

  button.interactable = false;
  // A button that is not interactable ignores a scripted click too, and reports Disabled.
  EventSystem::clickObject(g);
  EXPECT_EQ(take(), Lines{});
  EXPECT_EQ(button.state(), Selectable::State::Disabled);
  // Pressing empty space deselects.
  EventSystem::pointer(0, {10, 10}, true);
  EventSystem::pointer(0, {10, 10}, false);
  // Called only to step the frames that deliver the press and release; the result is not needed.
  take();
  EXPECT_EQ(EventSystem::currentSelected(), nullptr);
}

TEST_F(EventSystemTest, BadBindingsAreLoggedAndSkipped) {
  GameObject& target = w.createObject("Target");
  target.addComponent<Probe>();
  GameObject& gone = w.createObject("Gone");
  // Taken before the destroy, so that a binding can be built whose target no longer exists.
  Ref<GameObject> goneRef(&gone);
  w.destroy(gone);
  w.frame(0.02f);
  std::vector<Binding> bindings = {{&target, "Probe", "noSuchOperation", {}},
                                   {goneRef, "", "clicked", {}},
                                   {&target, "OtherClass", "clicked", {}},
                                   {&target, "Probe", "clicked", {}}};
  // Runs the list directly, without a frame. Three of the four bindings fail with one log line
  // each, and the last still runs, so a bad binding does not stop those after it. The text passed
  // in appears in the messages to show where the binding sits.
  runBindings(bindings, "Button 'Canvas/Play' onClick");
  EXPECT_EQ(lines, (Lines{"Target.click"}));
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_NE(logs[0].find("'noSuchOperation'"), std::string::npos);
  EXPECT_NE(logs[0].find("Canvas/Play"), std::string::npos);
  EXPECT_NE(logs[1].find("no target"), std::string::npos);
  EXPECT_NE(logs[2].find("OtherClass"), std::string::npos);
  // The built-in show/hide operation.
  runBindings({{&target, "GameObject", "SetActive", Value(false)}}, "test");
  EXPECT_FALSE(target.activeSelf());
}

TEST_F(EventSystemTest, DraggingASliderSetsItsValueAndRunsItsBindings) {
  GameObject& g = w.createObject("Volume", canvas);
  g.addComponent<RectTransform>().sizeDelta = {400, 40};  // x 440..840
  g.addComponent<Image>();
  // The Probe serves only onValueChanged. Without an EventTrigger, presses and releases on the
  // slider leave no lines of their own.
  g.addComponent<Probe>();
  Slider& s = g.addComponent<Slider>();
  s.onValueChanged = {{&g, "Probe", "amount", {}}};
  GameObject& handle = w.createObject("Handle", &g);
  auto& hr = handle.addComponent<RectTransform>();
  hr.sizeDelta = {20, 40};
  s.handleRect = &hr;
  // The value is the pointer's share of the width: (540 - 440) / 400 = 0.25. The press alone
  // already sets it.
  EventSystem::pointer(0, {540, 360}, true);
  EXPECT_EQ(take(), (Lines{"Volume.amount25"}));
  // (740 - 440) / 400 = 0.75. Both moves are queued before a frame, yet each runs the binding, so
  // moves are not merged into the last one.
  EventSystem::pointerMove(0, {740, 360});
  EventSystem::pointerMove(0, {2000, 360});  // past the end: clamped
  EventSystem::pointer(0, {2000, 360}, false);
  EXPECT_EQ(take(), (Lines{"Volume.amount75", "Volume.amount100"}));
  EXPECT_FLOAT_EQ(s.value(), 1);
  // The handle follows the value (laid out on the next hit test or draw).
  EventSystem::raycast({0, 0});
  // At value 1 the centre of the handle lies on the slider's right edge, 440 + 400 = 840.
  EXPECT_NEAR(hr.screenRect().x + hr.screenRect().w / 2, 840, 0.01);
}

}  // namespace
