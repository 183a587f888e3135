// What the World's frame costs over the behaviours' own work: one frame of 1,000 objects with one
// stepping behaviour each, against a plain loop of the same virtual calls on the same behaviours.
// BM_FrameOverPlainLoop reports the ratio of the two measured side by side (goal: 3 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/World.hpp"

namespace {

using namespace engine;

class Stepper : public Behaviour {
 public:
  float x = 0, v = 1;
  void update() override { x += v * (1.f / 60); }
};

constexpr int kObjects = 1000;

struct Scene {
  World world;
  std::vector<Behaviour*> behaviours;
  Scene() {
    for (int i = 0; i < kObjects; ++i) behaviours.push_back(&world.createObject("o").addComponent<Stepper>());
    world.frame(1.f / 60);  // start-ups out of the way
  }
  void plainLoop() {
    for (Behaviour* b : behaviours) b->update();
  }
};

void BM_WorldFrame(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.world.frame(1.f / 60);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WorldFrame);

void BM_PlainVirtualLoop(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    s.plainLoop();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainVirtualLoop);

// Both in the same iteration, so machine noise hits them alike.
void BM_FrameOverPlainLoop(benchmark::State& state) {
  Scene s;
  using Clock = std::chrono::steady_clock;
  double frameNs = 0, loopNs = 0;
  constexpr int kReps = 50;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kReps; ++i) s.world.frame(1.f / 60);
    auto t1 = Clock::now();
    for (int i = 0; i < kReps; ++i) {
      s.plainLoop();
      benchmark::ClobberMemory();
    }
    auto t2 = Clock::now();
    frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    loopNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  state.counters["frame_us"] = frameNs / 1000 / double(state.iterations() * kReps);
  state.counters["loop_us"] = loopNs / 1000 / double(state.iterations() * kReps);
  state.counters["ratio"] = loopNs > 0 ? frameNs / loopNs : 0;
}
BENCHMARK(BM_FrameOverPlainLoop);

}  // namespace
