/*
 * Drives a World by hand through scene loads and frames and checks which steps its behaviours get
 * and in what order, and how objects, transforms and messages behave along the way. Recorder
 * behaviours append "object.step" lines to a journal owned by the fixture, and a test empties it
 * with take() between actions, so an expectation covers just what happened since the previous
 * take(). Frame lengths are passed in, so fixed steps and delays do not depend on the speed of the
 * machine. The time scale outlives a World, so a test that changes it sets it back to 1.
 */
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"

using namespace engine;

namespace {

// Points at the running test's lines and is null between tests. Recorder writes through it
// unchecked, even while its World is torn down; that works because the World is a local of the
// test body and dies before TearDown clears the pointer.
std::vector<std::string>* journal = nullptr;

// Records every step it receives, tagged with its object's name.
class Recorder : public Behaviour {
 public:
  void note(const char* what) { journal->push_back(gameObject().name() + "." + what); }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void fixedUpdate() override { note("fixed"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void ping() { note("ping"); }
  void count(int n) { note(("count" + std::to_string(n)).c_str()); }

  // Makes ping and count callable by name, which the invoke() and sendMessage() cases depend on.
  // note() is not listed and is reached from C++ alone.
  static ClassInfo describe() {
    return ClassBuilder<Recorder>("Recorder")
        .op("ping", &Recorder::ping)
        .op("count", &Recorder::count)
        .build();
  }
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    journal = &lines;
    // The registry outlives a test, so the first test adds the class and later ones find it there.
    if (!Registry::instance().find("Recorder")) Registry::instance().add(Recorder::describe());
    // The receiver captures this fixture, so TearDown has to remove it; a later log line would
    // otherwise write into a destroyed vector.
    logId = addLogReceiver([this](std::string_view l) { logs.emplace_back(l); });
  }
  void TearDown() override {
    removeLogReceiver(logId);
    journal = nullptr;
  }
  std::vector<std::string> take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines, logs;
  int logId = 0;
};

using Lines = std::vector<std::string>;

TEST_F(WorldTest, SceneCreationStepsAllPrecedeStartAndFrameOrderHolds) {
  World w;
  w.setBuildList({{"s", ""}});
  w.setSceneBuilder([](World& w, const SceneEntry&) {
    w.createObject("a").addComponent<Recorder>();
    w.createObject("b").addComponent<Recorder>();
    return true;
  });
  w.loadNow(0);
  // Awake and enable are paired per object and come with the load itself; start waits for the
  // first frame, where all starts precede the first fixed step.
  EXPECT_EQ(take(), (Lines{"a.awake", "a.enable", "b.awake", "b.enable"}));
  w.frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(take(),
            (Lines{"a.start", "b.start", "a.fixed", "b.fixed", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(WorldTest, BehaviourAddedDuringFrameStartsNextFrame) {
  World w;
  auto& host = w.createObject("host");
  struct Spawner : Behaviour {
    void update() override {
      if (!done) gameObject().world().createObject("late").addComponent<Recorder>();
      done = true;
    }
    bool done = false;
  };
  host.addComponent<Spawner>();
  w.frame(0.005f);  // short frames: no fixed step in either
  // Outside a scene load, awake and enable run as soon as the component is added, even in the
  // middle of an update pass. Start, update and late wait for the next frame.
  EXPECT_EQ(take(), (Lines{"late.awake", "late.enable"}));
  w.frame(0.005f);
  EXPECT_EQ(take(), (Lines{"late.start", "late.update", "late.late"}));
}

TEST_F(WorldTest, InactiveAndDestroyedObjectsGetNoSteps) {
  World w;
  auto& a = w.createObject("a");
  a.addComponent<Recorder>();
  w.frame(0.01f);
  take();
  a.setActive(false);
  EXPECT_EQ(take(), (Lines{"a.disable"}));
  w.frame(0.01f);
  EXPECT_TRUE(take().empty());
  a.setActive(true);
  w.frame(0.01f);
  // Showing the object again repeats enable but neither awake nor start. No a.fixed appears
  // either: the 0.02 s for a fixed step was reached in the second 0.01 s frame, while the object
  // was hidden.
  EXPECT_EQ(take(), (Lines{"a.enable", "a.update", "a.late"}));
  w.destroy(a);
  EXPECT_EQ(w.find("a"), nullptr) << "pending destruction hides it from find";
  w.frame(0.01f);
  // Destruction is completed by the end of the next frame, and the object gets no update or late
  // step in that frame although it had not been freed when the frame began.
  EXPECT_EQ(take(), (Lines{"a.disable", "a.destroy"}));
  w.frame(0.01f);
  EXPECT_TRUE(take().empty());
}

TEST_F(WorldTest, ChildOfInactiveParentAwakesWhenParentShows) {
  World w;
  auto& p = w.createObject("p");
  p.setActive(false);
  // The child is active itself, but awake depends on the whole chain of parents, so it is put off
  // until the parent is shown.
  w.createObject("c", &p).addComponent<Recorder>();
  EXPECT_TRUE(take().empty());
  p.setActive(true);
  EXPECT_EQ(take(), (Lines{"c.awake", "c.enable"}));
}

TEST_F(WorldTest, DelayedCallsAndRoutinesStandStillAtTimeScaleZero) {
  World w;
  auto& a = w.createObject("a");
  auto& r = a.addComponent<Recorder>();
  w.frame(0.1f);
  take();
  r.invoke("ping", 0.5f);
  // The lambda takes the recorder as a parameter and captures nothing: the closure is a temporary
  // that is gone after this statement, while the coroutine keeps its own copy of the parameters. A
  // capture would dangle at the first resume.
  r.startRoutine([](Recorder& r) -> Routine {
    r.note("seq0");
    co_await WaitSeconds{0.3f};
    r.note("seq1");
    co_await NextFrame{};
    r.note("seq2");
  }(r));
  // The routine runs up to its first co_await inside startRoutine, before any frame.
  EXPECT_EQ(take(), (Lines{"a.seq0"}));
  Time::setTimeScale(0);
  // Thirty frames of 0.1 s are 3 s of real time, far past both the 0.3 s wait and the 0.5 s call,
  // yet only update and late may show up; fixed steps stand still too.
  for (int i = 0; i < 30; ++i) w.frame(0.1f);
  for (auto& l : take()) EXPECT_TRUE(l == "a.update" || l == "a.late") << l;
  Time::setTimeScale(1);
  Lines got;
  for (int i = 0; i < 6; ++i) {
    w.frame(0.1f);
    for (auto& l : take())
      if (l != "a.update" && l != "a.late" && l != "a.fixed") got.push_back(std::to_string(i) + ":" + l);
  }
  // 0.3 s after frames 0,1,2; the next-frame wait resumes one frame later; ping at 0.5 s.
  EXPECT_EQ(got, (Lines{"2:a.seq1", "3:a.seq2", "4:a.ping"}));
}

// A sequence started in every frame's update with a zero wait (a timed switch's countdown) resumes
// on the next frame, paused or not: one is pending at a time and resuming the game runs no pile.
class ZeroWaits : public Behaviour {
 public:
  // Routines begun, and routines that got past their wait; the difference is the number still
  // pending.
  int started = 0, resumed = 0;
  void update() override {
    ++started;
    startRoutine(step());
  }
  Routine step() {
    co_await WaitSeconds{0};
    ++resumed;
  }
};

TEST_F(WorldTest, AZeroWaitResumesOnTheNextFrameWhateverTheTimeScale) {
  World w;
  auto& z = w.createObject("switch").addComponent<ZeroWaits>();
  for (float scale : {1.f, 0.f, 1.f}) {
    SCOPED_TRACE(scale);
    Time::setTimeScale(scale);
    for (int i = 0; i < 10; ++i) {
      w.frame(0.1f);
      // A frame resumes the routine of the frame before and starts a new one, so the counts run 1
      // and 0, then 2 and 1, and so on, across both changes of the time scale.
      EXPECT_EQ(z.resumed, z.started - 1) << "none waits longer than a frame, none ends in its own";
    }
  }
  Time::setTimeScale(1);
}

TEST_F(WorldTest, SceneLoadDropsPendingCallsAndKeepsKeptObjects) {
  World w;
  w.setBuildList({{"one", ""}, {"two", ""}});
  w.setSceneBuilder([](World& w, const SceneEntry& e) {
    auto& g = w.createObject("obj_" + e.name);
    auto& r = g.addComponent<Recorder>();
    r.invoke("ping", 0.05f);
    return true;
  });
  w.loadNow(0);
  auto& keeper = w.createObject("keeper");
  keeper.addComponent<Recorder>();
  w.dontDestroyOnLoad(keeper);
  take();
  // requestLoad only notes the scene and reports whether it exists; the switch itself waits for
  // the end of the frame, so objects are not freed under a running pass. loadNow switches at once.
  EXPECT_TRUE(w.requestLoad("two"));
  w.frame(0.1f);  // the load happens at the end of this frame, before the ping comes due
  Lines l = take();
  EXPECT_NE(std::find(l.begin(), l.end(), "obj_one.destroy"), l.end());
  EXPECT_EQ(std::find(l.begin(), l.end(), "obj_one.ping"), l.end());
  EXPECT_EQ(w.activeName(), "two");
  EXPECT_EQ(w.activeIndex(), 1);
  EXPECT_NE(w.findPath("keeper"), nullptr);
  EXPECT_EQ(w.findPath("obj_one"), nullptr);
  w.setSceneBuilder([](World& w, const SceneEntry&) {
    w.createObject("half").addComponent<Recorder>();
    return false;  // a scene that fails half-way is never started
  });
  // The builder has already created "half" when it gives up. The object is removed again without
  // an awake, which shows that awakes during a load are held back until the builder succeeds.
  EXPECT_FALSE(w.loadNow(0));
  EXPECT_EQ(w.findPath("half"), nullptr);
  EXPECT_NE(w.findPath("keeper"), nullptr);
  l = take();
  EXPECT_EQ(std::find(l.begin(), l.end(), "half.awake"), l.end());
  EXPECT_FALSE(w.requestLoad("nowhere"));
  EXPECT_FALSE(w.requestLoad(7));
  // The name is "one" and no longer "two" because the failed loadNow(0) above had already made
  // scene 0 the active one.
  EXPECT_EQ(w.activeName(), "one") << "a bad name or index leaves the scene as it was";
  // Each of the two refused requests logs a line, the index last, so the name is looked for in the
  // line before it. Counting from the end ignores what earlier loads may have logged.
  ASSERT_GE(logs.size(), 2u);
  EXPECT_NE(logs[logs.size() - 2].find("'nowhere'"), std::string::npos);
}

TEST_F(WorldTest, ReparentingKeepsWorldPlacement) {
  World w;
  auto& p = w.createObject("p");
  p.transform().setPosition({10, 5, 0});
  p.transform().setRotation(90);
  p.transform().setLocalScale({2, 2, 1});
  auto& c = w.createObject("c");
  c.transform().setPosition({11, 7, 0});
  c.transform().setRotation(30);
  // Attaching recomputes the local values so the world ones stay put. The offset (1, 2) turned
  // back by 90 degrees and halved gives local position (1, -0.5), the rotation becomes 30 - 90 =
  // -60, and the local scale 0.5.
  c.transform().setParent(&p.transform());
  EXPECT_NEAR(c.transform().position().x, 11, 1e-5);
  EXPECT_NEAR(c.transform().position().y, 7, 1e-5);
  EXPECT_NEAR(c.transform().rotation(), 30, 1e-4);
  EXPECT_NEAR(c.transform().localRotation(), -60, 1e-4);
  EXPECT_NEAR(c.transform().lossyScale().x, 1, 1e-5);
  // The parent is turned by 90 degrees, so the child's x growing by 1 also shows that translate
  // moves along the world axes.
  p.transform().translate({1, 0, 0});
  EXPECT_NEAR(c.transform().position().x, 12, 1e-5) << "children ride along";
  c.transform().setParent(nullptr);
  EXPECT_NEAR(c.transform().position().x, 12, 1e-5);
  EXPECT_EQ(w.findPath("c"), &c);
  Quat q = c.transform().rotationQuat();
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-6);
}

TEST_F(WorldTest, WorldRotationReadsAsTheQuaternionWithNonNegativeW) {
  // A lever's tilt is the sign of z: counter-clockwise turns give z > 0 whatever whole turns the
  // parent and the child add up to.
  struct Case {
    // Degrees in, quaternion out: the sum is wrapped to a half turn either way, then z is the sine
    // and w the cosine of half of it. For example 170 + 20 = 190 wraps to -170, giving sin(-85) =
    // -0.996 and cos(-85) = 0.087. A sum of -180 counts as +180, so z is 1 and not -1.
    float parent, local, z, w;
  } cases[] = {
      {0, 30, 0.258819f, 0.965926f},
      {0, -30, -0.258819f, 0.965926f},
      {0, 0, 0, 1},
      {300, 30, -0.258819f, 0.965926f},
      {200, 190, 0.258819f, 0.965926f},
      {-90, 420, -0.258819f, 0.965926f},
      {90, 90, 1, 0},
      {0, -180, 1, 0},
      {170, 20, -0.996195f, 0.087156f},
  };
  World w;
  auto& p = w.createObject("p");
  auto& c = w.createObject("c", &p);
  for (const Case& k : cases) {
    p.transform().setLocalRotation(k.parent);
    c.transform().setLocalRotation(k.local);
    Quat q = c.transform().rotationQuat();
    EXPECT_NEAR(q.z, k.z, 1e-5) << k.parent << " + " << k.local;
    EXPECT_NEAR(q.w, k.w, 1e-5) << k.parent << " + " << k.local;
    // Checked without tolerance, since the comparison above would let a tiny negative w through at
    // the half turns.
    EXPECT_GE(q.w, 0.f);
    EXPECT_NEAR(q.angle(), wrapAngle(k.parent + k.local), 1e-3) << k.parent << " + " << k.local;
  }
}

TEST_F(WorldTest, SendMessageRunsTheOperationOnEveryBehaviourThatHasIt) {
  World w;
  auto& g = w.createObject("ADManager");
  g.addComponent<Recorder>();
  g.addComponent<Recorder>();
  // The result counts the behaviours that ran the operation, and a name that none of them has
  // gives 0.
  EXPECT_EQ(g.sendMessage("count", Value(3)), 2);
  EXPECT_EQ(g.sendMessage("nothing"), 0);
  Lines l = take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "ADManager.count3"), 2);
}

TEST_F(WorldTest, WalkIncludesInactiveAndFindSkipsThem) {
  World w;
  auto& root = w.createObject("root");
  auto& hidden = w.createObject("hidden", &root);
  w.createObject("leaf", &hidden).setTag("pos");
  hidden.setActive(false);
  Lines names;
  root.walk([&](GameObject& g) { names.push_back(g.name()); });
  EXPECT_EQ(names, (Lines{"root", "hidden", "leaf"}));
  // The leaf is active itself and hidden only through its parent, so find and findWithTag judge
  // the whole chain, while walk and findPath ignore it.
  EXPECT_EQ(w.find("leaf"), nullptr);
  EXPECT_EQ(w.findWithTag("pos"), nullptr);
  EXPECT_NE(w.findPath("root/hidden/leaf"), nullptr);
}

// Objects go in batches: survivors keep their order among roots and siblings, and what went gets
// no further step, whatever mix of roots, children and grandchildren one frame frees.
TEST_F(WorldTest, DestroyingSomeOfManyKeepsTheRestInOrder) {
  World w;
  GameObject& parent = w.createObject("P");
  std::vector<GameObject*> kids, roots;
  for (int i = 0; i < 6; ++i) {
    kids.push_back(&w.createObject("c" + std::to_string(i), &parent));
    roots.push_back(&w.createObject("r" + std::to_string(i)));
  }
  kids[4]->addComponent<Recorder>();
  // A grandchild that is never destroyed directly: it has to go along with c1.
  w.createObject("g", kids[1]).addComponent<Recorder>();
  w.frame(0.01f);
  take();
  // After the next frame these entries of kids and roots dangle, so the checks below read the
  // survivors from the world instead.
  for (int i : {1, 4}) w.destroy(*kids[size_t(i)]);
  for (int i : {0, 5}) w.destroy(*roots[size_t(i)]);
  w.frame(0.01f);
  EXPECT_EQ(take(), (Lines{"g.disable", "g.destroy", "c4.disable", "c4.destroy"}));
  std::vector<std::string> names;
  for (Transform* t : parent.transform().children()) names.push_back(t->gameObject().name());
  EXPECT_EQ(names, (Lines{"c0", "c2", "c3", "c5"}));
  names.clear();
  for (GameObject* r : w.roots()) names.push_back(r->name());
  EXPECT_EQ(names, (Lines{"P", "r1", "r2", "r3", "r4"}));
  // Fourteen objects were made: P, six children, six roots and g. Five went: c1 with g, c4, r0 and
  // r5.
  EXPECT_EQ(w.allObjects().size(), 9u);
  w.frame(0.01f);
  EXPECT_TRUE(take().empty());
}

TEST_F(WorldTest, LongStallIsCappedAndFixedStepsFollowTheAccumulator) {
  World w;
  auto& a = w.createObject("a");
  a.addComponent<Recorder>();
  // A frame of zero length gets start out of the way without adding time towards a fixed step, so
  // the count below comes from the long frame alone. Uncapped, 5 s would give about 250 steps.
  w.frame(0.f);
  take();
  w.frame(5.f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaxFrame);
  Lines l = take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "a.fixed"), 16);  // floor(0.3333 / 0.02)
}

}  // namespace
