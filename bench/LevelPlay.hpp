// A level played from its winning replay for the benchmarks, started for every run as a fresh
// process starts it: the game's statics and the input reset, a new world with a new in-memory
// preference store and the simulated host, the runner's seed. Each run is checked to win; a run
// that does not (the replay went out of step) makes the benchmark fail instead of reporting.
//
// measureAgainstCopy() plays whole runs in blocks of 50 physics steps (one simulated second),
// times each block with one clock reading at each end, then steps a copy of the level's Box2D
// world through the same 50 steps (bodies put where the engine's were before each step), timed
// the same way. Only frames up to the win count: afterwards the victory panel stops time.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/GameRegistry.hpp"
#include "bench/Box2DCopy.hpp"
#include "bench/ReplayEvents.hpp"
#include "characters/FireController.hpp"
#include "characters/IceController.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/host/JavaBridge.hpp"
#include "engine/host/SimulatedHost.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/runner/CommandLine.hpp"
#include "engine/runner/InputScript.hpp"
#include "engine/runner/Wiring.hpp"
#include "host/HostContract.hpp"
#include "level/InputManager.hpp"

namespace benchplay {

inline double cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class Run {
 public:
  Run(int index, std::string replay) : index_(index), replay_(std::move(replay)) {
    engine::setLogToStderr(false);
    game::registerAllClasses();
    if (!engine::InputScript::load(replay_, script_, error_)) return;
    start();
  }
  ~Run() { stop(); }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  engine::World& world() { return *world_; }

  // A fresh start, as a new process of the runner makes it.
  void start() {
    stop();
    game::resetProcessStatics();
    world_ = std::make_unique<engine::World>();
    engine::wiring::installSystems(*world_);
    if (!engine::wiring::setupScenes(*world_, false, error_)) return;
    world_->seed(engine::RunOptions{}.seed);
    engine::JavaBridge::clearCalls();
    engine::JavaBridge::setBackend(
        std::make_unique<engine::SimulatedHost>(hostcontract::simulatedHostNames()));
    if (!world_->loadNow(index_)) error_ = "scene " + std::to_string(index_) + " did not load";
    next_ = 0;
  }

  // One frame as the runner plays it. False once the run is over (won, lost or out of script).
  bool frame() {
    long long f = world_->frameCount() + 1;
    benchreplay::applyFrame(*world_, script_, next_, f);
    engine::JavaBridge::deliver();
    world_->frame(1.f / 60);
    if (engine::HostBackend* b = engine::JavaBridge::backend()) b->tick(world_->clock.unscaledDt);
    return !over();
  }
  bool over() const {
    return engine::Time::timeScale() == 0 || FireController::Die || IceController::Die ||
           (next_ >= script_.events.size() && world_->frameCount() > script_.events.back().frame + 600);
  }
  bool won() const {
    InputManager* im = InputManager::instance.get();
    return im && im->win && !FireController::Die && !IceController::Die;
  }

 private:
  void stop() {
    if (!world_) return;
    world_->quit();
    world_.reset();
    engine::JavaBridge::setBackend(nullptr);
  }
  int index_;
  std::string replay_;
  engine::InputScript script_;
  std::unique_ptr<engine::World> world_;
  size_t next_ = 0;
  std::string error_;
};

// Engine against the copy of its Box2D world; see the header comment. Counters: engine and copy
// time per simulated second, their ratio, and the engine's own Box2D step time per second with
// engine time over it.
inline void measureAgainstCopy(benchmark::State& state, int index, const std::string& replay) {
  Run run(index, replay);
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  double engine = 0, copy = 0, box2d = 0;
  long long steps = 0, runs = 0;
  std::unique_ptr<benchcopy::Raw> raw;
  benchcopy::StepRecorder* recorder = nullptr;
  bool live = false;
  auto begin = [&] {
    if (runs > 0) run.start();
    if (!run.ok()) return false;
    ++runs;
    // Until the first physics step has built the bodies there is nothing to copy.
    engine::PhysicsSystem* ps = engine::PhysicsSystem::of(run.world());
    for (int i = 0; i < 3 && run.frame() && ps->stepCount() == 0; ++i) {
    }
    raw = std::make_unique<benchcopy::Raw>(ps->world());
    recorder = &run.world().createObject("BenchRecorder").addComponent<benchcopy::StepRecorder>();
    recorder->src = &ps->world();
    return run.frame();  // the recorder wakes
  };
  engine::PhysicsSystem::timeSteps(true);
  for (auto _ : state) {
    if (!live) {
      state.PauseTiming();
      live = begin();
      state.ResumeTiming();
      if (!live) {
        state.SkipWithError(run.ok() ? "the replay ended before its first second" : run.error().c_str());
        break;
      }
    }
    engine::PhysicsSystem* ps = engine::PhysicsSystem::of(run.world());
    recorder->steps.clear();
    long long s0 = ps->stepCount();
    double b0 = ps->stepSeconds();
    double t0 = cpuNow();
    while (live && ps->stepCount() - s0 < 50) live = run.frame();
    double t1 = cpuNow();
    for (auto& at : recorder->steps) {
      raw->pose(at);
      raw->step();
    }
    double t2 = cpuNow();
    engine += t1 - t0;
    copy += t2 - t1;
    box2d += ps->stepSeconds() - b0;
    steps += ps->stepCount() - s0;
    state.SetIterationTime(t2 - t0);
    if (!live && !run.won()) {
      state.SkipWithError(("run " + std::to_string(runs) + " of the replay did not win").c_str());
      break;
    }
  }
  engine::PhysicsSystem::timeSteps(false);
  if (steps == 0) return;
  double seconds = double(steps) / 50.0;
  state.counters["engine_us"] = engine / seconds * 1e6;
  state.counters["copy_us"] = copy / seconds * 1e6;
  state.counters["ratio"] = copy > 0 ? engine / copy : 0;
  state.counters["box2d_us"] = box2d / seconds * 1e6;
  state.counters["vs_own_box2d"] = box2d > 0 ? engine / box2d : 0;
  state.counters["runs"] = double(runs);
  state.counters["bodies"] = raw ? raw->world.GetBodyCount() : 0;
}

}  // namespace benchplay
