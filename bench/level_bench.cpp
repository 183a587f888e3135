// One simulated second of the third level, played from its winning replay: game logic and physics,
// no drawing. Compared with 50 raw Box2D steps of a world holding the same bodies and shapes.
//
// BM_LevelSecond   60 frames of 1/60 s (50 physics steps) of the level through the engine, the
//                  replay's keys and presses applied as the runner applies them.
// BM_RawSecond     50 Box2D steps of a mirror world built from the level's colliders, left alone:
//                  it falls asleep within a few steps, so this is the floor of the Box2D cost.
// BM_LevelVsRaw    both interleaved, the mirror's moving bodies put where the level's were and
//                  given their velocities before each step; "ratio" = engine time / raw time, in
//                  thread CPU time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameRegistry.hpp"
#include "bench/ReplayEvents.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runner/InputScript.hpp"
#include "engine/runner/Wiring.hpp"
#include "engine/ui/Ui.hpp"

using namespace engine;

namespace {

constexpr int kLevelIndex = 4;  // the third level
const char* const kReplay = KF_SOURCE_DIR "/tests/replays/4-win.txt";

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The level, loaded as the game loads it, advanced frame by frame with the replay's input.
struct Level {
  std::unique_ptr<World> world;
  InputScript script;
  size_t next = 0;
  long long frame = 0;
  bool ok = false;

  Level() {
    setLogToStderr(false);
    game::registerAllClasses();
    world = std::make_unique<World>();
    wiring::installSystems(*world);
    std::string error;
    if (!wiring::setupScenes(*world, false, error)) return;
    if (!world->loadNow(kLevelIndex)) return;
    if (!InputScript::load(kReplay, script, error)) return;
    ok = true;
  }

  void step() {
    ++frame;
    benchreplay::applyFrame(*world, script, next, frame);
    world->frame(1.f / 60);
  }

  // The replay wins and then the victory panel stops time: start again so every measured second
  // is one of play.
  // True when it started again (the level's objects are new).
  bool restartIfDone() {
    if (next >= script.events.size() || Time::timeScale() == 0) {
      Input::reset();
      world->loadNow(kLevelIndex);
      // As the replay button does: a load alone leaves the victory panel's stopped clock stopped.
      Time::setTimeScale(1);
      next = 0;
      frame = 0;
      return true;
    }
    return false;
  }
};

// The same colliders as plain Box2D bodies.
struct Raw {
  b2World world{b2Vec2(0, -9.81f)};
  explicit Raw(World& w) {
    for (GameObject* g : w.allObjects()) {
      if (!g || !g->activeInHierarchy()) continue;
      for (Collider2D* c : g->getComponents<Collider2D>()) {
        if (!c->enabled()) continue;
        Rigidbody2D* rb = c->attachedRigidbody();
        b2BodyDef bd;
        bd.type = !rb ? b2_staticBody : rb->isKinematic() ? b2_kinematicBody : b2_dynamicBody;
        Vec3 p = g->transform().position();
        bd.position.Set(p.x, p.y);
        bd.angle = g->transform().rotation() * kDegToRad;
        bd.fixedRotation = rb && rb->fixedRotation();
        Vec3 s = g->transform().lossyScale();
        Vec2 o = c->offset();
        // A collider below its body's object (a character's feet) is a fixture of that body.
        b2Body* body = nullptr;
        for (auto& [r, b] : moving)
          if (r == rb) body = b;
        if (body) {
          Vec3 rp = rb->gameObject().transform().position();
          o = o + Vec2{(p.x - rp.x) / s.x, (p.y - rp.y) / s.y};
        } else {
          body = world.CreateBody(&bd);
          if (rb) moving.push_back({rb, body});
        }
        b2FixtureDef fd;
        fd.isSensor = c->isTrigger();
        fd.density = 1;
        fd.friction = c->friction();
        if (auto* box = dynamic_cast<BoxCollider2D*>(c)) {
          b2PolygonShape sh;
          sh.SetAsBox(std::abs(box->size().x * s.x) / 2, std::abs(box->size().y * s.y) / 2,
                      b2Vec2(o.x * s.x, o.y * s.y), 0);
          fd.shape = &sh;
          body->CreateFixture(&fd);
        } else if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) {
          b2CircleShape sh;
          sh.m_radius = circle->radius() * std::abs(s.x);
          sh.m_p.Set(o.x * s.x, o.y * s.y);
          fd.shape = &sh;
          body->CreateFixture(&fd);
        } else if (auto* cap = dynamic_cast<CapsuleCollider2D*>(c)) {
          // A box between two circles, as the engine builds a capsule.
          float w2 = std::abs(cap->size().x * s.x) / 2, h2 = std::abs(cap->size().y * s.y) / 2;
          b2PolygonShape core;
          core.SetAsBox(w2, std::max(0.01f, h2 - w2), b2Vec2(o.x, o.y), 0);
          fd.shape = &core;
          body->CreateFixture(&fd);
          for (float end : {-1.f, 1.f}) {
            b2CircleShape sh;
            sh.m_radius = w2;
            sh.m_p.Set(o.x, o.y + end * std::max(0.f, h2 - w2));
            fd.shape = &sh;
            body->CreateFixture(&fd);
          }
        } else if (auto* poly = dynamic_cast<PolygonCollider2D*>(c)) {
          std::vector<b2Vec2> pts;
          for (Vec2 q : poly->points()) pts.emplace_back(q.x * s.x + o.x, q.y * s.y + o.y);
          if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) continue;
          b2PolygonShape sh;
          sh.Set(pts.data(), int(pts.size()));
          fd.shape = &sh;
          body->CreateFixture(&fd);
        } else if (auto* edge = dynamic_cast<EdgeCollider2D*>(c)) {
          std::vector<b2Vec2> pts;
          for (Vec2 q : edge->points()) pts.emplace_back(q.x * s.x + o.x, q.y * s.y + o.y);
          if (pts.size() < 2) continue;
          b2ChainShape sh;
          if (edge->oneSided() && !edge->loop() && pts.size() >= 4)  // a terrain piece: ghosts at both ends
            sh.CreateChain(pts.data() + 1, int(pts.size()) - 2, pts.front(), pts.back());
          else if (edge->loop() && pts.size() >= 3)
            sh.CreateLoop(pts.data(), int(pts.size()));
          else
            sh.CreateChain(pts.data(), int(pts.size()), pts.front(), pts.back());
          fd.shape = &sh;
          body->CreateFixture(&fd);
        }
      }
    }
  }
  void step() { world.Step(0.02f, 8, 3); }
  // Left alone the mirror falls asleep in a few steps while the level's characters run and jump:
  // before each of its steps it takes the places and velocities the level's bodies had before
  // the matching engine step, so both worlds simulate the same motion and the same contacts.
  struct Pose {
    Vec2 p, v;
  };
  void pose(const std::vector<Pose>& at) {
    for (size_t i = 0; i < moving.size() && i < at.size(); ++i) {
      b2Body* body = moving[i].second;
      body->SetTransform(b2Vec2(at[i].p.x, at[i].p.y), body->GetAngle());
      body->SetLinearVelocity(b2Vec2(at[i].v.x, at[i].v.y));
      body->SetAwake(true);
    }
  }
  std::vector<std::pair<Rigidbody2D*, b2Body*>> moving;
};

// Notes, before every engine physics step, where the mirror's moving bodies are and how fast.
class StepRecorder : public Behaviour {
 public:
  const Raw* raw = nullptr;
  std::vector<std::vector<Raw::Pose>> steps;
  void fixedUpdate() override {
    if (!raw) return;
    auto& at = steps.emplace_back();
    for (auto& [rb, body] : raw->moving) {
      Vec3 p = rb->gameObject().transform().position();
      at.push_back({{p.x, p.y}, rb->velocity()});
    }
  }
};

void BM_LevelSecond(benchmark::State& state) {
  Level level;
  if (!level.ok) return state.SkipWithError("the third level or its replay could not be loaded");
  for (auto _ : state) {
    state.PauseTiming();  // reloading the level is not play
    level.restartIfDone();
    state.ResumeTiming();
    for (int f = 0; f < 60; ++f) level.step();
  }
}
BENCHMARK(BM_LevelSecond)->Unit(benchmark::kMicrosecond);

void BM_RawSecond(benchmark::State& state) {
  Level level;
  if (!level.ok) return state.SkipWithError("the third level could not be loaded");
  Raw raw(*level.world);
  for (auto _ : state)
    for (int s = 0; s < 50; ++s) raw.step();
}
BENCHMARK(BM_RawSecond)->Unit(benchmark::kMicrosecond);

void BM_LevelVsRaw(benchmark::State& state) {
  Level level;
  if (!level.ok) return state.SkipWithError("the third level could not be loaded");
  std::unique_ptr<Raw> raw;
  StepRecorder* recorder = nullptr;
  auto mirror = [&] {
    raw = std::make_unique<Raw>(*level.world);
    recorder = &level.world->createObject("BenchRecorder").addComponent<StepRecorder>();
    recorder->raw = raw.get();
  };
  mirror();
  level.step();  // the recorder wakes
  double engine = 0, box2d = 0;
  for (auto _ : state) {
    if (level.restartIfDone()) {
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
    state.SetIterationTime((t1 - t0) + rawSeconds);
  }
  double n = double(state.iterations());
  state.counters["engine_us"] = engine / n * 1e6;
  state.counters["raw_us"] = box2d / n * 1e6;
  state.counters["ratio"] = box2d > 0 ? engine / box2d : 0;
}
BENCHMARK(BM_LevelVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
