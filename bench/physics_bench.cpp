// One physics step of a busy level through the engine, against the same level built directly on
// Box2D. The level: 40 static terrain pieces, 2 walking characters, 3 boxes, 2 moving kinematic
// platforms, 5 trigger areas, 4 ray casts per step.
//
// BM_EngineStep   World::frame(0.02) driving exactly one fixed step (behaviours walk the
//                 characters and move the platforms by their transforms, and cast the rays).
// BM_RawStep      the same moves, Box2D Step and ray casts with Box2D alone.
// BM_EngineVsRaw  both interleaved in one loop; the "ratio" counter is engine time / raw time,
//                 measured in thread CPU time so that a busy machine disturbs it less.
// BM_AwakeBoxes/N N boxes that never sleep, stacked in columns on a floor (about two touching
//                 pairs each), through the engine against a copy of the engine's Box2D world:
//                 the cost of the engine's per-body and per-contact work as a curve.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/Box2DCopy.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsSystem.hpp"

using namespace engine;

namespace {

// Builds one test level twice, as engine objects with behaviours and as plain Box2D bodies, and
// times a step of each. Both sides read the same terrain list, start positions and speeds, and
// turn their characters with the same function, so a change to these shared values reaches both.
// Each level runs 100 steps in its constructor, before timing starts. Sizes, friction or moves
// written out separately in the two levels have to be kept equal by hand, or the ratio compares
// different work.
struct Piece {
  Vec2 pos, size;
  float angle;  // degrees
};

std::vector<Piece> terrain() {
  std::vector<Piece> t;
  // Centres run from -19 to 19 in steps of 2 with pieces 2 wide, so the floor is unbroken from -20
  // to 20 and its top lies at y = 0.
  for (int i = 0; i < 20; ++i) t.push_back({{-19.f + 2.f * float(i), -0.5f}, {2, 1}, 0});  // floor
  t.push_back({{-21, 5}, {1, 12}, 0});                                                     // walls
  t.push_back({{21, 5}, {1, 12}, 0});
  // Ledges every 4 units; i % 3 cycles their heights through 4, 5 and 6.
  for (int i = 0; i < 10; ++i) t.push_back({{-18.f + 4.f * float(i), 4.f + float(i % 3)}, {3, 0.5f}, 0});
  for (int i = 0; i < 4; ++i) t.push_back({{-15.f + 10.f * float(i), 8}, {4, 0.5f}, 20});  // slopes
  for (int i = 0; i < 4; ++i) t.push_back({{-17.f + 11.f * float(i), 11}, {2, 2}, 0});     // blocks
  return t;
}

// A character is 1.2 tall, so a centre at 0.62 starts its feet 0.02 above the floor.
constexpr Vec2 kHeroes[2] = {{-5, 0.62f}, {5, 0.62f}};
constexpr Vec2 kBoxes[3] = {{-2, 0.5f}, {2.5f, 0.5f}, {8, 0.5f}};
// At 0.02 per step the first platform needs about 100 steps for its 2 units and the second about
// 150 for its 3.
constexpr Vec2 kPlatformFrom[2] = {{-10, 2}, {10, 2}}, kPlatformTo[2] = {{-10, 4}, {13, 2}};
constexpr float kTriggerX[5] = {-12, -6, 0, 6, 12};
constexpr float kWalk = 3.f * 0.02f;  // per step
constexpr float kPlatformStep = 1.f * 0.02f;

// Between the limits the old direction is kept, which stops a character from flickering at the
// turn: at 9.03 it gets -1, and at 8.97 on the next step it still walks left.
float walkDir(float x, float dir) {
  if (x > 9) return -1;
  if (x < -9) return 1;
  return dir;
}

// ---- through the engine -----------------------------------------------------------------------

class Walker : public Behaviour {
 public:
  float dir = 1;
  int reports = 0;
  void fixedUpdate() override {
    dir = walkDir(transform().position().x, dir);
    transform().translate({dir * kWalk, 0, 0});
  }
  // Enter and stay both read the contacts, so collision reporting is part of the engine's measured
  // time; the Box2D level installs no contact listener.
  void onCollisionEnter2D(const Collision2D& c) override { reports += c.contactCount(); }
  void onCollisionStay2D(const Collision2D& c) override { reports += c.contactCount(); }
  void onTriggerEnter2D(Collider2D&) override { ++reports; }
};

class Shuttle : public Behaviour {
 public:
  // The shuttle heads for b; a is the end it goes to next.
  Vec3 a, b;
  void fixedUpdate() override {
    Vec3 p = moveTowards(transform().position(), b, kPlatformStep);
    transform().setPosition(p);
    // The exact comparison relies on moveTowards returning the target itself on the last move;
    // without that the platform would never turn back.
    if (p == b) std::swap(a, b);
  }
};

class Prober : public Behaviour {
 public:
  // Borrowed pointers, valid as long as the characters live in the same world.
  std::vector<Transform*> heroes;
  int hits = 0;
  void fixedUpdate() override {
    for (Transform* h : heroes) {
      Vec2 p = h->position().xy();
      // Two rays for each of the two characters make the four casts per step; directions and
      // lengths match the end points used in RawLevel::step.
      hits += bool(Physics2D::raycast(p, {0, -1}, 2));
      hits += bool(Physics2D::raycast(p, {1, 0}, 5));
    }
  }
};

struct EngineLevel {
  World world;
  EngineLevel() {
    setLogToStderr(false);
    installPhysics(world);
    GameObject& root = world.createObject("Terrain");
    for (const Piece& p : terrain()) {
      GameObject& g = world.createObject("Piece", &root);
      g.transform().setPosition({p.pos.x, p.pos.y, 0});
      g.transform().setRotation(p.angle);
      g.addComponent<BoxCollider2D>().setSize(p.size);
    }
    auto& prober = world.createObject("Prober").addComponent<Prober>();
    for (Vec2 at : kHeroes) {
      GameObject& g = world.createObject("Hero");
      g.transform().setPosition({at.x, at.y, 0});
      g.addComponent<CapsuleCollider2D>().setSize({0.5f, 1.2f});
      g.addComponent<Rigidbody2D>().setFixedRotation(true);
      // Both start towards the centre, so they meet each other and the boxes instead of walking
      // apart.
      g.addComponent<Walker>().dir = at.x < 0 ? 1.f : -1.f;
      prober.heroes.push_back(&g.transform());
    }
    for (Vec2 at : kBoxes) {
      GameObject& g = world.createObject("Box");
      g.transform().setPosition({at.x, at.y, 0});
      g.addComponent<BoxCollider2D>().setSize({1, 1});
      g.addComponent<Rigidbody2D>();
    }
    for (int i = 0; i < 2; ++i) {
      GameObject& g = world.createObject("Platform");
      g.transform().setPosition({kPlatformFrom[i].x, kPlatformFrom[i].y, 0});
      g.addComponent<BoxCollider2D>().setSize({3, 0.5f});
      g.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
      auto& s = g.addComponent<Shuttle>();
      s.a = {kPlatformFrom[i].x, kPlatformFrom[i].y, 0};
      s.b = {kPlatformTo[i].x, kPlatformTo[i].y, 0};
    }
    for (float x : kTriggerX) {
      GameObject& g = world.createObject("Area");
      g.transform().setPosition({x, 0.5f, 0});
      auto& b = g.addComponent<BoxCollider2D>();
      b.setSize({1.5f, 1});
      b.setTrigger(true);
    }
    // 100 steps are 2 simulated seconds; RawLevel runs the same number, so both are measured from
    // the same point of the motion.
    for (int i = 0; i < 100; ++i) step();  // settle
  }
  void step() { world.frame(0.02f); }
};

// ---- Box2D alone ------------------------------------------------------------------------------

// Closest solid fixture, skipping the caster's own body (the ray starts inside it), as a game on
// Box2D alone would have to.
class Closest : public b2RayCastCallback {
 public:
  explicit Closest(const b2Body* self) : self_(self) {}
  // Box2D reports fixtures in no fixed order. Returning -1 ignores this one and goes on; returning
  // the fraction cuts the ray there, so after a hit at 0.6 only nearer ones follow and the last
  // stored is the closest.
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
    if (f->IsSensor() || f->GetBody() == self_) return -1;
    hit = f;
    return fraction;
  }
  // Stays null when nothing solid is met. It is not reset, so each ray needs a fresh object.
  b2Fixture* hit = nullptr;

 private:
  const b2Body* self_;
};

struct RawLevel {
  b2World world{{0, -9.81f}};
  b2Body* heroes[2];
  float dirs[2];
  b2Body* platforms[2];
  // Current start and target of each platform, swapped on arrival like a and b in Shuttle.
  b2Vec2 from[2], to[2];
  int hits = 0;

  b2Body* body(b2BodyType t, Vec2 at, float angleDeg = 0) {
    b2BodyDef d;
    d.type = t;
    d.position = {at.x, at.y};
    // Box2D takes radians: the 20 degree slopes become about 0.349.
    d.angle = angleDeg * 3.14159265f / 180;
    return world.CreateBody(&d);
  }
  static void boxFixture(b2Body* b, Vec2 size, bool sensor = false) {
    b2PolygonShape s;
    // SetAsBox wants half sizes. The shape may be a local because CreateFixture clones it.
    s.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef f;
    f.shape = &s;
    f.density = 1;
    f.friction = 0.4f;
    f.isSensor = sensor;
    b->CreateFixture(&f);
  }
  RawLevel() {
    for (const Piece& p : terrain()) boxFixture(body(b2_staticBody, p.pos, p.angle), p.size);
    for (int i = 0; i < 2; ++i) {
      b2Body* h = body(b2_dynamicBody, kHeroes[i]);
      h->SetFixedRotation(true);
      b2PolygonShape mid;
      // Box2D gives polygons a thin skin, so the half width is reduced by it to keep the sides
      // flush with the circles of radius 0.25.
      mid.SetAsBox(0.25f - b2_polygonRadius, 0.35f);
      b2FixtureDef f;
      f.shape = &mid;
      f.density = 1;
      f.friction = 0.4f;
      h->CreateFixture(&f);
      for (float side : {-1.f, 1.f}) {
        b2CircleShape c;
        // Circle centres at 0.35 plus the radius 0.25 give the half height 0.6 of the engine's 1.2
        // capsule.
        c.m_p = {0, side * 0.35f};
        c.m_radius = 0.25f;
        f.shape = &c;
        // Half of each circle overlaps the middle box. At half density the two weigh as much as
        // one full circle, so the total is close to a capsule of density 1: 0.35 + 0.196, about
        // 0.55.
        f.density = 0.5f;
        h->CreateFixture(&f);
      }
      heroes[i] = h;
      dirs[i] = kHeroes[i].x < 0 ? 1.f : -1.f;
    }
    for (Vec2 at : kBoxes) boxFixture(body(b2_dynamicBody, at), {1, 1});
    for (int i = 0; i < 2; ++i) {
      platforms[i] = body(b2_kinematicBody, kPlatformFrom[i]);
      boxFixture(platforms[i], {3, 0.5f});
      from[i] = {kPlatformFrom[i].x, kPlatformFrom[i].y};
      to[i] = {kPlatformTo[i].x, kPlatformTo[i].y};
    }
    for (float x : kTriggerX) boxFixture(body(b2_staticBody, {x, 0.5f}), {1.5f, 1}, true);
    for (int i = 0; i < 100; ++i) step();
  }
  void step() {
    for (int i = 0; i < 2; ++i) {
      b2Vec2 p = heroes[i]->GetPosition();
      dirs[i] = walkDir(p.x, dirs[i]);
      // SetTransform leaves the velocity alone, so falling and pushes from contacts carry on while
      // the walk shifts x.
      heroes[i]->SetTransform({p.x + dirs[i] * kWalk, p.y}, 0);
      heroes[i]->SetAwake(true);
    }
    for (int i = 0; i < 2; ++i) {
      b2Vec2 p = platforms[i]->GetPosition();
      Vec3 n = moveTowards({p.x, p.y, 0}, {to[i].x, to[i].y, 0}, kPlatformStep);
      platforms[i]->SetTransform({n.x, n.y}, 0);
      platforms[i]->SetAwake(true);  // SetTransform alone leaves a sleeping body's contacts stale
      if (n.x == to[i].x && n.y == to[i].y) std::swap(from[i], to[i]);
    }
    // The casts below come after this step, so they start from the positions it produced.
    world.Step(0.02f, 8, 3);
    for (b2Body* h : heroes) {
      b2Vec2 p = h->GetPosition();
      Closest down(h), ahead(h);
      world.RayCast(&down, p, p + b2Vec2(0, -2));
      world.RayCast(&ahead, p, p + b2Vec2(5, 0));
      hits += (down.hit != nullptr) + (ahead.hit != nullptr);
    }
  }
};

void BM_EngineStep(benchmark::State& state) {
  EngineLevel level;
  for (auto _ : state) level.step();
}
BENCHMARK(BM_EngineStep);

void BM_RawStep(benchmark::State& state) {
  RawLevel level;
  for (auto _ : state) level.step();
  // Uses the hit count, so the compiler cannot drop the work behind it as unused.
  benchmark::DoNotOptimize(level.hits);
}
BENCHMARK(BM_RawStep);

double cpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_EngineVsRaw(benchmark::State& state) {
  EngineLevel engine;
  RawLevel raw;
  double engineTime = 0, rawTime = 0;
  for (auto _ : state) {
    double t0 = cpuSeconds();
    // Blocks of 50 steps, one simulated second each, keep the clock reads small beside the work
    // they time.
    for (int i = 0; i < 50; ++i) engine.step();
    double t1 = cpuSeconds();
    for (int i = 0; i < 50; ++i) raw.step();
    double t2 = cpuSeconds();
    engineTime += t1 - t0;
    rawTime += t2 - t1;
    // Manual time covers both halves, so the reported time is their sum; the counters hold the
    // separate figures.
    state.SetIterationTime(t2 - t0);
  }
  state.counters["ratio"] = engineTime / rawTime;
  // Seconds to microseconds per step: 0.01 s over 10 iterations is 10000 / 500 = 20.
  state.counters["engine_us"] = engineTime * 1e6 / (double(state.iterations()) * 50);
  state.counters["raw_us"] = rawTime * 1e6 / (double(state.iterations()) * 50);
}
BENCHMARK(BM_EngineVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond);

// Columns of ten boxes side by side, a little apart so neighbours touch only when they sway.
void BM_AwakeBoxes(benchmark::State& state) {
  const int n = int(state.range(0));
  World world;
  setLogToStderr(false);
  installPhysics(world);
  const int columns = (n + 9) / 10;
  GameObject& floor = world.createObject("Floor");
  floor.transform().setPosition({0, -0.5f, 0});
  floor.addComponent<BoxCollider2D>().setSize({float(columns) * 1.05f + 4, 1});
  for (int i = 0; i < n; ++i) {
    GameObject& g = world.createObject("Box");
    float x = (float(i / 10) - float(columns) / 2) * 1.05f;
    g.transform().setPosition({x, 0.5f + float(i % 10), 0});
    g.addComponent<BoxCollider2D>().setSize({1, 1});
    g.addComponent<Rigidbody2D>().setAllowSleep(false);
  }
  for (int i = 0; i < 30; ++i) world.frame(0.02f);  // settle
  double engineTime = 0, rawTime = 0;
  for (auto _ : state) {
    // Copied afresh each time: a pile of thousands of boxes soon goes its own way in a copy. One
    // step of the copy first makes its contacts, which the engine's world has already.
    benchcopy::Raw raw(PhysicsSystem::of(world)->world());
    raw.step();
    double t0 = cpuSeconds();
    for (int i = 0; i < 50; ++i) world.frame(0.02f);
    double t1 = cpuSeconds();
    for (int i = 0; i < 50; ++i) raw.step();
    double t2 = cpuSeconds();
    engineTime += t1 - t0;
    rawTime += t2 - t1;
    state.SetIterationTime(t2 - t0);
  }
  state.counters["ratio"] = engineTime / rawTime;
  state.counters["engine_us"] = engineTime * 1e6 / (double(state.iterations()) * 50);
  state.counters["raw_us"] = rawTime * 1e6 / (double(state.iterations()) * 50);
  state.counters["contacts"] = PhysicsSystem::of(world)->world().GetContactCount();
}
BENCHMARK(BM_AwakeBoxes)
    ->Arg(10)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
