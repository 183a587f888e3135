// Timed sequences as C++20 coroutines.
//
//   engine::Routine victory() { play(); co_await engine::WaitSeconds{1}; hide(); }
//   startRoutine(victory());
//
// A routine runs on the game thread in the frame it is started up to its first co_await, then is
// resumed by the World after the per-frame steps once its wait is over. WaitSeconds counts game
// time (stands still at time scale 0); WaitRealSeconds counts unscaled time; NextFrame waits one
// frame. No wait ends in the frame it began: WaitSeconds{0} resumes on the next frame whatever the
// time scale, so a sequence started every frame has at most one such wait pending, even paused.
// A routine is dropped with its behaviour (destroyed object, scene unloaded).
#pragma once

#include <coroutine>
#include <exception>

namespace engine {

struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct NextFrame {};

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Game, Real, Frame } wait = Wait::None;
    double until = 0;     // time at which the wait ends (game or real clock)
    long long frame = 0;  // frame the wait began in; it ends in a later one
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(NextFrame);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  ~Routine() { reset(); }
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

}  // namespace engine
