// A level's physics with four chains and two growing sheets resizing every frame, against the same
// level at rest. The level: 30 static terrain pieces, 4 crates, 2 characters' capsules, four chains
// (static capsules, image and collider) each carrying a dynamic head on its end, and two sheets
// (static boxes whose object scale changes, as a freezing pool's ice does).
//
// BM_ChainsAtRest     frames of 1/60 s with the chains still and the sheets at a fixed scale.
// BM_ChainsMoving     the same frames with every chain stepping (xich, lengthening and shortening in
//                     turn) and the sheets' scale changing 0.02 a frame.
// BM_MovingVsRest     both interleaved in one loop; "ratio" is moving time / resting time, in thread
//                     CPU time so that a busy machine disturbs it less.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Renderers.hpp"
#include "mechanisms/movexich.hpp"
#include "mechanisms/xich.hpp"

using namespace engine;

namespace {

// Keeps the chains moving: a chain at its limit would stop them all, so it turns round first.
class ChainDriver : public Behaviour {
 public:
  bool moving = false;
  std::vector<xich*> chains;
  void lateUpdate() override {
    if (!moving) return;
    for (xich* c : chains) {
      float h = c->gameObject().getComponent<SpriteRenderer>()->size.y;
      if (h < 1.f) c->xichlen = false;
      if (h > 4.f) c->xichlen = true;
    }
    xich::len = true;
  }
};

// A sheet growing and shrinking by its scale (0.2 to 1 and back).
class SheetPulse : public Behaviour {
 public:
  bool moving = false;
  float dir = 1;
  void update() override {
    if (!moving) return;
    Vec3 s = transform().localScale();
    if (s.y >= 1.f) dir = -1;
    if (s.y <= 0.2f) dir = 1;
    s.x = s.y = s.y + 0.02f * dir;
    transform().setLocalScale(s);
  }
};

class Level {
 public:
  explicit Level(bool moving) {
    setLogToStderr(false);
    installPhysics(w);
    for (int i = 0; i < 20; ++i) box(w.createObject("floor"), {-19.f + 2.f * float(i), -0.5f}, {2, 1});
    for (int i = 0; i < 10; ++i) box(w.createObject("ledge"), {-18.f + 4.f * float(i), 9.f}, {3, 0.5f});
    for (int i = 0; i < 4; ++i) dynamicBox({-15.f + 9.f * float(i), 0.5f}, {1, 1});
    for (float x : {-6.f, 6.f}) {
      GameObject& hero = w.createObject("hero");
      hero.transform().setPosition({x, 0.6f, 0});
      hero.addComponent<CapsuleCollider2D>().setSize({0.56f, 0.9f});
      auto& rb = hero.addComponent<Rigidbody2D>();
      rb.setFixedRotation(true);
      rb.setAllowSleep(false);
    }
    GameObject& ctl = w.createObject("chains");
    driver = &ctl.addComponent<ChainDriver>();
    driver->moving = moving;
    for (int i = 0; i < 4; ++i) {
      float x = -16.f + 10.f * float(i), h = 1.f + 0.7f * float(i);
      GameObject& g = w.createObject("chain");
      g.transform().setPosition({x, 0, 0});
      auto& sr = g.addComponent<SpriteRenderer>();
      sr.size = {0.32f, h};
      sr.tiled = true;
      auto& cap = g.addComponent<CapsuleCollider2D>();
      cap.setSize({0.32f, 2 * h});
      auto& x0 = g.addComponent<xich>();
      x0.xichlen = i % 2 == 0;
      g.addComponent<movexich>().scrollSpeed = 0.5f;
      driver->chains.push_back(&x0);
      dynamicBox({x, h + 0.25f}, {0.96f, 0.4f});  // the head on its end
    }
    for (float x : {-3.f, 3.f}) {
      GameObject& sheet = w.createObject("sheet");
      sheet.transform().setPosition({x, 3, 0});
      sheet.transform().setLocalScale({0.6f, 0.6f, 1});
      box(sheet, {sheet.transform().position().x, 3}, {3, 0.4f});
      sheet.addComponent<SheetPulse>().moving = moving;
    }
    w.frame(1.f / 60);  // start-ups
    xich::len = moving;
  }
  ~Level() { xich::len = false; }

  void frame() {
    xich::len = driver->moving;  // the other level of an interleaved run may have cleared it
    w.frame(1.f / 60);
  }

 private:
  void box(GameObject& g, Vec2 at, Vec2 size) {
    g.transform().setPosition({at.x, at.y, 0});
    g.addComponent<BoxCollider2D>().setSize(size);
  }
  void dynamicBox(Vec2 at, Vec2 size) {
    GameObject& g = w.createObject("crate");
    box(g, at, size);
    auto& rb = g.addComponent<Rigidbody2D>();
    rb.setFixedRotation(true);
    rb.setAllowSleep(false);
  }

  World w;
  ChainDriver* driver = nullptr;
};

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_ChainsAtRest(benchmark::State& state) {
  Level level(false);
  for (auto _ : state) level.frame();
}
BENCHMARK(BM_ChainsAtRest)->Unit(benchmark::kMicrosecond);

void BM_ChainsMoving(benchmark::State& state) {
  Level level(true);
  for (auto _ : state) level.frame();
}
BENCHMARK(BM_ChainsMoving)->Unit(benchmark::kMicrosecond);

void BM_MovingVsRest(benchmark::State& state) {
  Level moving(true), rest(false);
  double movingTime = 0, restTime = 0;
  for (auto _ : state) {
    double t0 = cpuSeconds();
    for (int i = 0; i < 60; ++i) moving.frame();
    double t1 = cpuSeconds();
    for (int i = 0; i < 60; ++i) rest.frame();
    double t2 = cpuSeconds();
    movingTime += t1 - t0;
    restTime += t2 - t1;
    state.SetIterationTime(t2 - t0);
  }
  state.counters["ratio"] = movingTime / restTime;
  state.counters["moving_us"] = movingTime * 1e6 / (double(state.iterations()) * 60);
  state.counters["rest_us"] = restTime * 1e6 / (double(state.iterations()) * 60);
}
BENCHMARK(BM_MovingVsRest)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
