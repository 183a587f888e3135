/*
 * Moves an Animator forward, by advance() or by whole world frames, and checks which state it is
 * in, which events it sends and what it writes to sprites and the transform. The fixture puts the
 * Animator and an EventProbe on one object, "hero", so that clip events find their operations on
 * the probe. Each case fills in states and transitions before the first advance, which enters the
 * first state of the list. Refused names and events that nobody receives are checked through the
 * captured log.
 */
#include "engine/anim/Animator.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Ui.hpp"

using namespace engine;

namespace {

// Counts the animation events it receives.
class EventProbe : public Behaviour {
 public:
  std::vector<std::string> got;
  Animator* restartOnHit = nullptr;  // "hit" restarts this animator's "Idle" when set
  void hit() {
    // Only this entry carries the frame number, after an '@'; comparisons by name have to cut it
    // off.
    got.push_back("hit@" + std::to_string(Time::frameCount()));
    if (restartOnHit) restartOnHit->play("Idle");
  }
  void start0() { got.push_back("start0"); }
  void value(int n) { got.push_back("value" + std::to_string(n)); }
  // Clip events name their operation as a string, so only what is listed here can be reached from
  // a clip. The registered class name differs from the C++ one, and SetUp must look up the
  // registered one.
  static ClassInfo describe() {
    return ClassBuilder<EventProbe>("AnimEventProbe")
        .op("hit", &EventProbe::hit)
        .op("start0", &EventProbe::start0)
        .op("value", &EventProbe::value)
        .build();
  }
};

// A sprite with nothing but a name, which is enough to tell which frame the animator has chosen.
Sprite frame(const char* name) {
  auto d = std::make_shared<SpriteData>();
  d->name = name;
  return d;
}

// A length of 0 leaves the length to the clip's content: three frames at 10 per second last 0.3 s,
// and keys last until the final key.
AnimatorState makeState(const std::string& name, float length, bool loop = true) {
  AnimatorState s;
  s.name = name;
  s.clip.length = length;
  s.clip.loop = loop;
  return s;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    if (!Registry::instance().find("AnimEventProbe")) Registry::instance().add(EventProbe::describe());
    logId = addLogReceiver([this](std::string_view l) { logs.emplace_back(l); });
    // The world needs this for its frames to advance animators; cases that call advance() directly
    // do not go through a frame.
    installAnimation(world);
    obj = &world.createObject("hero");
    anim = &obj->addComponent<Animator>();
    probe = &obj->addComponent<EventProbe>();
  }
  void TearDown() override { removeLogReceiver(logId); }

  // Idle <-> Run on "isRun", any state -> Die on "isDie", Die -> Idle when "isDie" clears.
  void characterGraph() {
    // Idle comes first and is therefore the entry state. Die does not loop, so it has an end for
    // its exit-time transition to wait for.
    anim->states = {makeState("Idle", 1), makeState("Run", 0.5f), makeState("Die", 1, false)};
    anim->transitions = {{"Idle", "Run", {{"isRun", true}}, false},
                         {"Run", "Idle", {{"isRun", false}}, false},
                         {"Any", "Die", {{"isDie", true}}, false},
                         {"Die", "Idle", {{"isDie", false}}, true}};
  }

  World world;
  GameObject* obj = nullptr;
  Animator* anim = nullptr;
  EventProbe* probe = nullptr;
  std::vector<std::string> logs;
  int logId = 0;
};

TEST_F(AnimatorTest, TransitionsFollowBoolParameters) {
  characterGraph();
  struct Step {
    const char* param;
    bool value;
    float dt;
    const char* state;
  };
  // The advance that enters a state already counts towards it. Die is entered at 0.1 and then
  // stands at 0.2, 0.7 and, clamped from 1.2, at its end of 1. Its condition for Idle holds from
  // 0.7 on, but the exit time delays the change until the advance after the end was reached.
  const Step steps[] = {
      {"", false, 0.1f, "Idle"},                                     // entry state on the first advance
      {"isRun", true, 0.1f, "Run"},                                  // condition met
      {"isRun", true, 0.1f, "Run"},                                  // stays
      {"isRun", false, 0.1f, "Idle"}, {"isDie", true, 0.1f, "Die"},  // from any state
      {"isRun", true, 0.1f, "Die"},                                  // Die has no way to Run
      {"isDie", false, 0.5f, "Die"},   // exit time: the clip has not finished yet
      {"", false, 0.5f, "Die"},        // reaches its end in this advance
      {"isRun", false, 0.1f, "Idle"},  // finished once: leaves on the next advance
  };
  for (const Step& s : steps) {
    // A step with an empty name changes no parameter and only lets time pass.
    if (*s.param) anim->setBool(s.param, s.value);
    anim->advance(s.dt);
    EXPECT_EQ(anim->currentState(), s.state) << "after setting " << s.param << "=" << s.value;
  }
}

TEST_F(AnimatorTest, TransitionToCurrentStateDoesNotRestartIt) {
  characterGraph();
  anim->setBool("isDie", true);
  // This one advance enters Idle, takes the Any transition to Die and adds its 0.1 s there, which
  // is why three advances make 0.3.
  anim->advance(0.1f);
  anim->advance(0.1f);
  anim->advance(0.1f);
  EXPECT_EQ(anim->currentState(), "Die");
  EXPECT_NEAR(anim->stateTime(), 0.3f, 1e-5) << "the Any->Die transition held while in Die";
}

TEST_F(AnimatorTest, PlayRestartsNamedStateAndRefusesUnknownNames) {
  characterGraph();
  anim->advance(0.3f);
  anim->advance(0.3f);
  EXPECT_NEAR(anim->stateTime(), 0.6f, 1e-5);
  // Unlike a transition into the current state, play() takes the state back to time 0.
  anim->play("Idle");
  EXPECT_EQ(anim->stateTime(), 0);
  anim->advance(0.1f);
  EXPECT_NEAR(anim->stateTime(), 0.1f, 1e-5);

  // An unknown name leaves the current state alone and logs one line that quotes it.
  anim->play("Fly");
  EXPECT_EQ(anim->currentState(), "Idle");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("'Fly'"), std::string::npos) << logs[0];
}

TEST_F(AnimatorTest, SystemAdvancesByGameTimeAndDisabledAnimatorKeepsItsPlace) {
  characterGraph();
  world.frame(0.1f);
  world.frame(0.1f);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_NEAR(anim->stateTime(), 0.2f, 1e-5);

  anim->setEnabled(false);
  // Parameters can be set while the animator is disabled. The value is kept and takes effect in
  // the first frame after enabling, which enters Run and brings it to 0.1.
  anim->setBool("isRun", true);
  world.frame(0.1f);
  world.frame(0.1f);
  EXPECT_EQ(anim->currentState(), "Idle") << "a disabled animator does not evaluate transitions";
  EXPECT_NEAR(anim->stateTime(), 0.2f, 1e-5);

  anim->setEnabled(true);
  world.frame(0.1f);
  EXPECT_EQ(anim->currentState(), "Run");

  Time::setTimeScale(0);
  world.frame(0.1f);
  // The time scale is static and must be back at 1 for the frames below and for later cases.
  Time::setTimeScale(1);
  EXPECT_NEAR(anim->stateTime(), 0.1f, 1e-5) << "time scale 0 holds the animation";

  obj->setActive(false);
  world.frame(0.1f);
  obj->setActive(true);
  world.frame(0.1f);
  EXPECT_EQ(anim->currentState(), "Run");
  // Run stood at 0.1 before the object was hidden; the hidden frame adds nothing and the visible
  // one adds 0.1.
  EXPECT_NEAR(anim->stateTime(), 0.2f, 1e-5) << "hiding the object keeps the state too";
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingInEveryLoop) {
  AnimatorState s = makeState("Idle", 1);
  // The list is not sorted by time, yet the events fire in time order within each loop.
  s.clip.events = {{0.5f, "hit", {}}, {0, "start0", {}}, {0.75f, "value", Value(7)}};
  anim->states = {s};
  struct Case {
    float dt;
    std::vector<std::string> expect;
  };
  // The first five steps are exact in binary, so the running time lands on 0.5 and on the loop end
  // 1.0 without rounding. An event lying exactly where an advance ends fires in that advance and
  // not again in the next one. The last case starts at 0.0 of the second loop and passes 0.5 three
  // times, 0.75 twice and the wrap twice, which makes seven events.
  const Case cases[] = {
      {0.25f, {"start0"}},   // events at 0 fire on entering
      {0.25f, {"hit"}},      // crosses 0.5 exactly
      {0.125f, {}},          // 0.625: nothing crossed
      {0.25f, {"value7"}},   // 0.875
      {0.125f, {"start0"}},  // wraps to 0.0: the next loop begins
      {2.6f, {"hit", "value7", "start0", "hit", "value7", "start0", "hit"}},  // 0.0 -> 2.6
  };
  for (const Case& c : cases) {
    probe->got.clear();
    anim->advance(c.dt);
    std::vector<std::string> names;
    // For entries without an '@', find() returns npos and substr() keeps the whole name.
    for (auto& g : probe->got) names.push_back(g.substr(0, g.find('@')));
    EXPECT_EQ(names, c.expect) << "advance by " << c.dt;
  }
}

TEST_F(AnimatorTest, NonLoopingClipFiresItsEndEventOnceAndHolds) {
  AnimatorState s = makeState("Vic", 1, false);
  s.clip.events = {{1, "hit", {}}};
  anim->states = {s};
  // The fourth advance goes past the end (0.3, 0.6, 0.9, then 1.2 held at 1) and fires the event;
  // the six after it neither move the time nor fire again.
  for (int i = 0; i < 10; ++i) anim->advance(0.3f);
  EXPECT_EQ(probe->got.size(), 1u);
  EXPECT_EQ(anim->stateTime(), 1);
}

TEST_F(AnimatorTest, EventThatRestartsTheStateEndsThePass) {
  AnimatorState s = makeState("Idle", 1);
  s.clip.events = {{0.5f, "hit", {}}, {0.6f, "start0", {}}};
  anim->states = {s};
  probe->restartOnHit = anim;
  // Enters the state and moves to 0.01, so that the next advance starts inside the clip.
  anim->advance(0.01f);
  probe->got.clear();
  // Going from 0.01 to 0.71 would cross both events. The first one calls play() from within the
  // advance, which drops the later event as well as the rest of the step, so the time stays at 0.
  anim->advance(0.7f);
  ASSERT_EQ(probe->got.size(), 1u) << "0.6 belongs to the pass that the restart ended";
  EXPECT_EQ(anim->stateTime(), 0);
}

TEST_F(AnimatorTest, EventWithoutReceiverLogsOneLine) {
  AnimatorState s = makeState("Die", 1, false);
  s.clip.events = {{0.5f, "pDie", {}}};
  anim->states = {s};
  anim->advance(0.4f);
  // Goes from 0.4 to 0.8 and so is the only advance that crosses the event; the log line names
  // both the operation and the object.
  anim->advance(0.4f);
  anim->advance(0.4f);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("'pDie'"), std::string::npos);
  EXPECT_NE(logs[0].find("hero"), std::string::npos);
}

TEST_F(AnimatorTest, FramesGoToSpriteRendererOrElseImage) {
  AnimatorState s = makeState("Run", 0);
  s.clip.frames = {frame("a"), frame("b"), frame("c")};
  s.clip.fps = 10;
  anim->states = {s};
  auto& img = obj->addComponent<Image>();
  // The running times are 0.05, 0.15, 0.25 and 0.35, each in the middle of a 0.1 s frame, away
  // from rounding at the borders. The last wraps to 0.05 and shows "a" again.
  const std::pair<float, const char*> steps[] = {{0.05f, "a"}, {0.1f, "b"}, {0.1f, "c"}, {0.1f, "a"}};
  for (auto [dt, name] : steps) {
    anim->advance(dt);
    ASSERT_TRUE(img.sprite);
    EXPECT_EQ(img.sprite->name, name) << "looping clip of 0.3 s";
  }
  // The renderer is added while the clip is running and is picked up by the next advance; the
  // image then keeps its last sprite.
  auto& sr = obj->addComponent<SpriteRenderer>();
  anim->advance(0.1f);
  ASSERT_TRUE(sr.sprite);
  EXPECT_EQ(sr.sprite->name, "b");
  EXPECT_EQ(img.sprite->name, "a") << "the sprite renderer takes precedence";
}

TEST_F(AnimatorTest, KeysInterpolateOnlyTheirChannels) {
  AnimatorState s = makeState("Bob", 0, false);
  s.clip.keys = {{0, {0, 0, 0}, 0, {1, 1, 1}}, {1, {2, 4, 0}, 90, {1, 1, 1}}};
  // The keys hold a scale too, but only channels named in this mask are written, so the game's own
  // flip survives.
  s.clip.channels = AnimationClip::kPosition | AnimationClip::kRotation;
  anim->states = {s};
  obj->transform().setLocalScale({-1, 1, 1});  // flipped by the game
  // A quarter of the way between the two keys gives x = 0.25 * 2, y = 0.25 * 4 and a rotation of
  // 0.25 * 90 degrees.
  anim->advance(0.25f);
  EXPECT_NEAR(obj->transform().localPosition().x, 0.5f, 1e-5);
  EXPECT_NEAR(obj->transform().localPosition().y, 1.0f, 1e-5);
  EXPECT_NEAR(obj->transform().localRotation(), 22.5f, 1e-4);
  EXPECT_EQ(obj->transform().localScale().x, -1) << "scale is not keyed";
  anim->advance(5);
  EXPECT_NEAR(obj->transform().localPosition().y, 4.0f, 1e-5) << "holds the last key";
}

TEST_F(AnimatorTest, SceneFormsParseAndBadOnesAreRefusedWithTheReason) {
  const ClassInfo* info = Registry::instance().find("Animator");
  // The engine classes may already be registered in this process, so they are added only if
  // Animator is not found.
  if (!info) {
    registerEngineClasses(Registry::instance());
    info = Registry::instance().find("Animator");
  }
  ASSERT_TRUE(info);
  const FieldInfo* states = info->field("states");
  const FieldInfo* transitions = info->field("transitions");
  ASSERT_TRUE(states && transitions);

  // The key gives a rotation and nothing else; the parser derives the channel mask from the fields
  // that are present.
  Value key = Value::object({{"time", Value(0.5)}, {"rotation", Value(10)}});
  Value ev = Value::object({{"time", Value(0.2)}, {"operation", Value("hit")}});
  Value clip = Value::object({{"length", Value(1)},
                              {"loop", Value(false)},
                              {"keys", Value::array({key})},
                              {"events", Value::array({ev})}});
  Value st = Value::object({{"name", Value("Vic")}, {"clip", clip}});
  std::string err;
  ASSERT_TRUE(states->set(*anim, Value::array({st}), err)) << err;
  ASSERT_EQ(anim->states.size(), 1u);
  EXPECT_EQ(anim->states[0].clip.channels, AnimationClip::kRotation);
  EXPECT_EQ(anim->states[0].clip.events[0].operation, "hit");
  EXPECT_FALSE(anim->states[0].clip.loop);

  Value tr = Value::object({{"from", Value("Idle")},
                            {"to", Value("Vic")},
                            {"conditions", Value::object({{"isVic", Value(true)}})},
                            {"hasExitTime", Value(false)}});
  ASSERT_TRUE(transitions->set(*anim, Value::array({tr}), err)) << err;
  ASSERT_EQ(anim->transitions.size(), 1u);
  EXPECT_EQ(anim->transitions[0].conditions, (std::vector<std::pair<std::string, bool>>{{"isVic", true}}));
  // What the registry hands out reads back the same.
  std::string err2;
  ASSERT_TRUE(transitions->set(*anim, transitions->get(*anim), err2)) << err2;
  // The round trip must also keep the mask: if position or scale were written out for a key that
  // lacks them, reading it back would switch those channels on.
  ASSERT_TRUE(states->set(*anim, states->get(*anim), err2)) << err2;
  EXPECT_EQ(anim->states[0].clip.channels, AnimationClip::kRotation);

  // reason is a piece of text the error must contain, so that a scene's author learns which field
  // was refused.
  struct Bad {
    const FieldInfo* field;
    Value v;
    const char* reason;
  };
  // In order: a missing state name, an unknown field, an event without an operation deep inside a
  // clip, a transition without a target, and a condition that is a number instead of a bool.
  const Bad bad[] = {
      {states, Value::array({Value::object({{"clip", clip}})}), "'name'"},
      {states, Value::array({Value::object({{"name", Value("A")}, {"speed", Value(2)}})}), "'speed'"},
      {states,
       Value::array({Value::object(
           {{"name", Value("A")},
            {"clip", Value::object({{"events", Value::array({Value::object({{"time", Value(1)}})})}})}})}),
       "operation"},
      {transitions, Value::array({Value::object({{"from", Value("A")}})}), "'to'"},
      {transitions,
       Value::array(
           {Value::object({{"to", Value("A")}, {"conditions", Value::object({{"isRun", Value(1)}})}})}),
       "isRun"},
  };
  for (const Bad& b : bad) {
    std::string e;
    EXPECT_FALSE(b.field->set(*anim, b.v, e));
    EXPECT_NE(e.find(b.reason), std::string::npos) << e;
  }
  EXPECT_EQ(anim->states.size(), 1u) << "a refused value leaves the field as it was";
}

}  // namespace
