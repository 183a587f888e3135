// One simulated second of a level with mechanisms (hinged levers, sliders, kinematic gates and
// platforms), played from its winning replay: game logic and physics, no drawing, against 50 raw
// Box2D steps of a copy of the same Box2D world (bodies, fixtures, joints, layer filter).
//
// BM_MechanismLevelVsRaw  60 frames of 1/60 s through the engine, then the copy stepped 50 times,
//                         each step from the places and velocities the level's bodies had before
//                         the matching engine step (kinematic bodies move as far as the engine
//                         drove them); "ratio" = engine time / raw time, thread CPU time.
//
// The replay is tests/replays/9-win.txt by default (build index = the number its name starts
// with); KF_BENCH_REPLAY=path/to/N-win.txt points it at another level. KF_BENCH_SCENE=FILE plays
// a scene or map file instead (as `--scene FILE` does), with the replay only when one is named.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRegistry.hpp"
#include "bench/ReplayEvents.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/runner/InputScript.hpp"
#include "engine/runner/Wiring.hpp"
#include "engine/ui/Ui.hpp"

using namespace engine;

namespace {

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::string replayPath() {
  const char* env = std::getenv("KF_BENCH_REPLAY");
  return env && *env ? env : KF_SOURCE_DIR "/tests/replays/9-win.txt";
}

// The level, loaded as the game loads it, advanced frame by frame with the replay's input.
struct Level {
  std::unique_ptr<World> world;
  InputScript script;
  int index = -1;
  size_t next = 0;
  long long frame = 0;
  std::string error;

  Level() {
    setLogToStderr(false);
    game::registerAllClasses();
    const char* scene = std::getenv("KF_BENCH_SCENE");
    const char* named = std::getenv("KF_BENCH_REPLAY");
    std::string replay = replayPath();
    std::string name = std::filesystem::path(replay).filename().string();
    index = std::atoi(name.c_str());
    if (!(scene && *scene) && (name.empty() || name[0] < '0' || name[0] > '9')) {
      error = replay + ": the name does not start with the level's build index";
      return;
    }
    if ((!(scene && *scene) || (named && *named)) && !InputScript::load(replay, script, error)) return;
    world = std::make_unique<World>();
    wiring::installSystems(*world);
    if (!wiring::setupScenes(*world, false, error)) return;
    if (scene && *scene) {
      if (!wiring::addSceneFile(*world, scene, error)) return;
      index = int(world->buildList().size()) - 1;
    }
    if (!world->loadNow(index)) error = "scene " + std::to_string(index) + " did not load";
  }
  bool ok() const { return error.empty(); }

  void step() {
    ++frame;
    benchreplay::applyFrame(*world, script, next, frame);
    world->frame(1.f / 60);
  }

  // Past the replay's end (or once the victory panel stops time) it starts again, so every
  // measured second is one of play. True when it did (the level's objects are new).
  bool restartIfDone() {
    bool scripted = !script.events.empty();
    if ((!scripted || next < script.events.size()) && Time::timeScale() != 0) return false;
    Input::reset();
    world->loadNow(index);
    Time::setTimeScale(1);  // as the replay button does
    next = 0;
    frame = 0;
    return true;
  }
};

// The engine's layers, for the copy: taken when the fixtures are copied, because the engine's
// colliders may be gone (a diamond picked up) while the copy still steps their fixtures.
class LayerFilter : public b2ContactFilter {
 public:
  std::map<const b2Fixture*, int> layer;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    auto la = layer.find(a), lb = layer.find(b);
    if (la != layer.end() && lb != layer.end()) return (layerCollisionMask(la->second) >> lb->second) & 1u;
    return true;
  }
};

// A copy of the engine's Box2D world: every body with its fixtures and mass, every hinge and rail.
struct Raw {
  b2World world;
  LayerFilter filter;
  std::map<b2Body*, b2Body*> of;  // engine body -> copy
  struct Pose {
    b2Body* body;
    b2Vec2 p, v;
    float a, w;
  };

  explicit Raw(b2World& src) : world(src.GetGravity()) {
    world.SetContactFilter(&filter);
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
      b2BodyDef d;
      d.type = b->GetType();
      d.position = b->GetPosition();
      d.angle = b->GetAngle();
      d.linearVelocity = b->GetLinearVelocity();
      d.angularVelocity = b->GetAngularVelocity();
      d.fixedRotation = b->IsFixedRotation();
      d.gravityScale = b->GetGravityScale();
      d.linearDamping = b->GetLinearDamping();
      d.allowSleep = b->IsSleepingAllowed();
      d.awake = b->IsAwake();
      d.enabled = b->IsEnabled();
      b2Body* c = world.CreateBody(&d);
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        b2Fixture* copy = c->CreateFixture(&fd);
        if (Collider2D* col = colliderOf(f); col && col->impl()) filter.layer[copy] = col->impl()->layer;
      }
      if (b->GetType() == b2_dynamicBody) {
        b2MassData md;
        b->GetMassData(&md);
        c->SetMassData(&md);
      }
      of[b] = c;
    }
    for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) {
      b2Body* a = of[j->GetBodyA()];
      b2Body* b = of[j->GetBodyB()];
      if (j->GetType() == e_revoluteJoint) {
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef d;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = r->GetLocalAnchorA();
        d.localAnchorB = r->GetLocalAnchorB();
        d.referenceAngle = r->GetReferenceAngle();
        d.enableLimit = r->IsLimitEnabled();
        d.lowerAngle = r->GetLowerLimit();
        d.upperAngle = r->GetUpperLimit();
        d.collideConnected = r->GetCollideConnected();
        world.CreateJoint(&d);
      } else if (j->GetType() == e_prismaticJoint) {
        auto* p = static_cast<b2PrismaticJoint*>(j);
        b2PrismaticJointDef d;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = p->GetLocalAnchorA();
        d.localAnchorB = p->GetLocalAnchorB();
        d.localAxisA = p->GetLocalAxisA();
        d.referenceAngle = p->GetReferenceAngle();
        d.enableLimit = p->IsLimitEnabled();
        d.lowerTranslation = p->GetLowerLimit();
        d.upperTranslation = p->GetUpperLimit();
        d.collideConnected = p->GetCollideConnected();
        world.CreateJoint(&d);
      }
    }
  }

  void pose(const std::vector<Pose>& at) {
    for (const Pose& q : at) {
      b2Body* c = of.count(q.body) ? of[q.body] : nullptr;
      if (!c) continue;
      c->SetTransform(q.p, q.a);
      c->SetLinearVelocity(q.v);
      c->SetAngularVelocity(q.w);
      c->SetAwake(true);
    }
  }
  void step() { world.Step(0.02f, PhysicsSystem::kVelocityIterations, PhysicsSystem::kPositionIterations); }
};

// Notes, before every engine physics step, where the engine's moving bodies are and how fast.
// Kinematic bodies get their velocity at the next step, from how far the engine moved them.
class StepRecorder : public Behaviour {
 public:
  b2World* src = nullptr;
  std::vector<std::vector<Raw::Pose>> steps;
  void fixedUpdate() override {
    if (!src) return;
    auto& at = steps.emplace_back();
    for (b2Body* b = src->GetBodyList(); b; b = b->GetNext())
      if (b->GetType() != b2_staticBody && b->IsEnabled())
        at.push_back({b, b->GetPosition(), b->GetLinearVelocity(), b->GetAngle(), b->GetAngularVelocity()});
    if (steps.size() < 2) return;
    for (Raw::Pose& q : steps[steps.size() - 2]) {
      if (q.body->GetType() != b2_kinematicBody) continue;
      q.v = 50.f * (q.body->GetPosition() - q.p);
      q.w = 50.f * (q.body->GetAngle() - q.a);
    }
  }
};

void BM_MechanismLevelVsRaw(benchmark::State& state) {
  Level level;
  if (!level.ok()) return state.SkipWithError(level.error.c_str());
  std::unique_ptr<Raw> raw;
  StepRecorder* recorder = nullptr;
  auto mirror = [&] {
    b2World& src = PhysicsSystem::of(*level.world)->world();
    raw = std::make_unique<Raw>(src);
    recorder = &level.world->createObject("BenchRecorder").addComponent<StepRecorder>();
    recorder->src = &src;
  };
  level.step();
  level.step();  // a physics step has run: bodies and joints are built
  mirror();
  level.step();  // the recorder wakes
  double engine = 0, box2d = 0;
  int bodies = 0, joints = 0, copied = 0;
  for (auto _ : state) {
    if (level.restartIfDone()) {
      level.step();
      level.step();
      mirror();
      level.step();
    }
    recorder->steps.clear();
    double t0 = threadSeconds();
    for (int f = 0; f < 60; ++f) level.step();
    double t1 = threadSeconds();
    double rawSeconds = 0;
    for (auto& at : recorder->steps) {
      raw->pose(at);
      double a = threadSeconds();
      raw->step();
      rawSeconds += threadSeconds() - a;
    }
    engine += t1 - t0;
    box2d += rawSeconds;
    bodies = raw->world.GetBodyCount();
    joints = PhysicsSystem::of(*level.world)->world().GetJointCount();
    copied = raw->world.GetJointCount();
    state.SetIterationTime((t1 - t0) + rawSeconds);
  }
  double n = double(state.iterations());
  state.counters["engine_us"] = engine / n * 1e6;
  state.counters["raw_us"] = box2d / n * 1e6;
  state.counters["ratio"] = box2d > 0 ? engine / box2d : 0;
  state.counters["bodies"] = bodies;
  state.counters["joints"] = joints;
  if (copied != joints) state.SkipWithError("the copy lacks some of the level's joints");
}
BENCHMARK(BM_MechanismLevelVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
