// A four-segment light beam traced through a small level: bent by a box and two mirrors onto a
// receiver, among some walls and crates, against the four bare Box2D ray casts it makes.
//
// BM_BeamTraceVsRaw  both interleaved in one loop, thread CPU time; "ratio" = tia's per-frame
//                    step / the same four rays cast straight on the physics' Box2D world (each a
//                    closest-hit callback from the same start to the same end), so it is what the
//                    segment table, the tags, the line's vertices and the engine's ray cast (checks,
//                    layer mask, skipping the collider the ray starts in) add.
// BM_BeamTraceMoved  the same trace when a gate moved in the frame before it (the ray cast first
//                    brings moved colliders up to date): one such sync a frame, in a level whose
//                    other colliders stand still. The bare side places the gate's body first, as
//                    any caller of Box2D must after a move.
// Each timed iteration runs 100 traces, then 100 bare rounds: the clock is read twice per 100.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <ctime>

#include "app/GameRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/Renderers.hpp"
#include "mechanisms/tia.hpp"

using namespace engine;

namespace {

double cpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct BeamLevel {
  World w;
  tia* beam = nullptr;
  GameObject* gate = nullptr;
  PhysicsSystem* physics = nullptr;
  // The four rays as tia casts them, for the bare casts.
  b2Vec2 from[4], to[4];

  GameObject& solid(const char* name, const char* tag, Vec2 at, Vec2 size, float rot = 0, bool body = false) {
    GameObject& g = w.createObject(name);
    g.setTag(tag);
    g.transform().setPosition({at.x, at.y, 0});
    g.transform().setRotation(rot);
    if (body) g.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    g.addComponent<BoxCollider2D>().setSize(size);
    return g;
  }
  GameObject& point(const char* name, Vec2 at) {
    GameObject& g = w.createObject(name);
    g.transform().setPosition({at.x, at.y, 0});
    return g;
  }

  BeamLevel() {
    setLogToStderr(false);
    game::registerAllClasses();
    installPhysics(w);
    // Floor, ceiling, walls and a row of crates: the broad phase has more than the beam's parts.
    solid("Floor", "Untagged", {10, -6}, {40, 1});
    solid("Ceiling", "Untagged", {10, 12}, {40, 1});
    solid("WallL", "Untagged", {-10, 3}, {1, 18});
    solid("WallR", "Untagged", {30, 3}, {1, 18});
    for (int i = 0; i < 12; ++i) solid("Crate", "box", {14.f + float(i), -5}, {0.9f, 0.9f}, 0, true);
    solid("Box", "box", {5.5f, 0}, {1, 1});
    solid("M1", "guong", {4.62f, 4}, {3, 0.2f}, 0, true);
    solid("M2", "guong", {10, 3.8f}, {3, 0.2f}, 90, true);
    solid("Receiver", "pos", {10, -3}, {0.6f, 0.6f});
    gate = &solid("Gate", "Untagged", {-5, 0}, {0.5f, 3}, 0, true);
    GameObject& e = w.createObject("Beam");
    e.addComponent<LineRenderer>().setPositionCount(5);
    beam = &e.addComponent<tia>();
    beam->huongChieu = {1, 0};
    beam->pos12 = &point("A12", {4.62f, 4});
    beam->pos13 = &point("A13", {10, 3.8f});
    beam->pos14 = &point("A14", {10, -3});
    for (int i = 0; i < 3; ++i) w.frame(1.f / 60);  // started, bodies built, the trace settled
    physics = PhysicsSystem::of(w);
    // The segments the trace made, ending where the engine ends an unlimited ray.
    const LineRenderer& line = *e.getComponent<LineRenderer>();
    Vec2 starts[4] = {{0, 0}, {4.62f, -0.38f}, {4.72f, 3.8f}, {10.f, 3.7f}};
    for (int i = 0; i < 4; ++i) {
      Vec2 hit = line.position(i + 1).xy();
      Vec2 d = (hit - starts[i]).normalized();
      float reach = 1e5f;
      if (d.x != 0) reach = std::min(reach, ((d.x > 0 ? 1e5f : -1e5f) - starts[i].x) / d.x);
      if (d.y != 0) reach = std::min(reach, ((d.y > 0 ? 1e5f : -1e5f) - starts[i].y) / d.y);
      from[i] = {starts[i].x, starts[i].y};
      to[i] = from[i] + reach * b2Vec2(d.x, d.y);
    }
  }
};

// What any caller of Box2D's ray cast writes: skip triggers and fixtures off the asked-for layers
// (Box2D's own filter bits), keep the closest hit.
struct Closest : b2RayCastCallback {
  explicit Closest(uint16_t mask) : mask(mask) {}
  uint16_t mask;
  b2Fixture* hit = nullptr;
  b2Vec2 point{0, 0};
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float fraction) override {
    if (f->IsSensor() || !(f->GetFilterData().categoryBits & mask)) return -1;
    hit = f;
    point = p;
    return fraction;
  }
};

int rawTrace(BeamLevel& l, b2Vec2* points = nullptr, bool placeGate = false) {
  if (placeGate) {
    // A caller of Box2D whose gate moved places its body before casting (here where the engine
    // already put it: the same work, the same world).
    b2Body* gate = l.gate->getComponent<Rigidbody2D>()->impl()->body;
    gate->SetTransform(gate->GetPosition(), gate->GetAngle());
  }
  int hits = 0;
  for (int i = 0; i < 4; ++i) {
    Closest cb(uint16_t(Physics2D::kDefaultRaycastLayers));
    l.physics->world().RayCast(&cb, l.from[i], l.to[i]);
    hits += cb.hit != nullptr;
    if (points) points[i] = cb.point;
  }
  return hits;
}

// Both sides must meet the same four faces, or the ratio compares different work.
bool sameHits(BeamLevel& l) {
  b2Vec2 points[4];
  if (rawTrace(l, points) != 4) return false;
  const LineRenderer& line = *l.beam->gameObject().getComponent<LineRenderer>();
  for (int i = 0; i < 4; ++i) {
    Vec2 v = line.position(i + 1).xy();
    if (std::abs(v.x - points[i].x) > 1e-4f || std::abs(v.y - points[i].y) > 1e-4f) return false;
  }
  return true;
}

void run(benchmark::State& state, bool moveGate) {
  BeamLevel level;
  if (!sameHits(level)) {
    state.SkipWithError("the bare casts do not meet what the beam meets");
    return;
  }
  double traceTime = 0, rawTime = 0;
  int hits = 0;
  constexpr int kReps = 100;
  float y = 0;
  for (auto _ : state) {
    double t0 = cpuSeconds();
    for (int i = 0; i < kReps; ++i) {
      if (moveGate) level.gate->transform().setPosition({-5, y += 1e-4f, 0});
      level.beam->update();
    }
    double t1 = cpuSeconds();
    for (int i = 0; i < kReps; ++i) hits += rawTrace(level, nullptr, moveGate);
    double t2 = cpuSeconds();
    traceTime += t1 - t0;
    rawTime += t2 - t1;
    state.SetIterationTime(t2 - t0);
  }
  benchmark::DoNotOptimize(hits);
  if (!level.beam->move) state.SkipWithError("the beam did not end on the receiver");
  state.counters["ratio"] = traceTime / rawTime;
  state.counters["trace_us"] = traceTime * 1e6 / (double(state.iterations()) * kReps);
  state.counters["raw_us"] = rawTime * 1e6 / (double(state.iterations()) * kReps);
}

void BM_BeamTraceVsRaw(benchmark::State& state) {
  run(state, false);
}
BENCHMARK(BM_BeamTraceVsRaw)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BeamTraceMoved(benchmark::State& state) {
  run(state, true);
}
BENCHMARK(BM_BeamTraceMoved)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
