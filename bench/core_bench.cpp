// What the World's frame costs over the behaviours' own work: one frame of N objects (the
// argument, 100 to 100,000) with one stepping behaviour each, against a plain loop of the same
// virtual calls on the same behaviours.
// BM_FrameOverPlainLoop reports the ratio of the two measured side by side (goal: 3 or less).
// The AllSteps variant gives every behaviour a physics and a late step too, and its plain loop
// makes all three calls, so it shows the frame's cost when no pass can be skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <type_traits>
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

class AllSteps : public Stepper {
 public:
  float y = 0;
  void fixedUpdate() override { y += 0.02f; }
  void lateUpdate() override { y -= x; }
};

template <class B>
struct Scene {
  World world;
  std::vector<Behaviour*> behaviours;
  explicit Scene(int objects) {
    for (int i = 0; i < objects; ++i) behaviours.push_back(&world.createObject("o").addComponent<B>());
    world.frame(1.f / 60);  // start-ups out of the way
  }
  // The plain loop's passes; the World makes 5 physics steps in 6 frames of 1/60 s (0.02 s steps),
  // so the AllSteps loop leaves out every sixth physics call the same way.
  int frame = 0;
  void plainLoop() {
    if constexpr (std::is_same_v<B, AllSteps>) {
      bool fixed = ++frame % 6 != 0;
      for (Behaviour* b : behaviours) {
        if (fixed) b->fixedUpdate();
        b->update();
        b->lateUpdate();
      }
    } else {
      for (Behaviour* b : behaviours) b->update();
    }
  }
};

void BM_WorldFrame(benchmark::State& state) {
  Scene<Stepper> s(int(state.range(0)));
  for (auto _ : state) s.world.frame(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldFrame)->RangeMultiplier(10)->Range(100, 100000);

void BM_PlainVirtualLoop(benchmark::State& state) {
  Scene<Stepper> s(int(state.range(0)));
  for (auto _ : state) {
    s.plainLoop();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->RangeMultiplier(10)->Range(100, 100000);

// Both in the same iteration, so machine noise hits them alike.
template <class B>
void BM_FrameOverPlainLoop(benchmark::State& state) {
  Scene<B> s(int(state.range(0)));
  using Clock = std::chrono::steady_clock;
  double frameNs = 0, loopNs = 0;
  constexpr int kReps = 60;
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
BENCHMARK(BM_FrameOverPlainLoop<Stepper>)
    ->Name("BM_FrameOverPlainLoop")
    ->RangeMultiplier(10)
    ->Range(100, 100000);
BENCHMARK(BM_FrameOverPlainLoop<AllSteps>)
    ->Name("BM_FrameOverPlainLoop_AllSteps")
    ->RangeMultiplier(10)
    ->Range(100, 100000);

}  // namespace
