#include "engine/front/FramePacer.hpp"

#include <thread>

#include "engine/core/Log.hpp"

namespace engine {
namespace {
// The last stretch before a deadline is waited out by yielding: a sleep can overshoot by more
// than a millisecond on a busy machine.
constexpr auto kSpin = std::chrono::microseconds(1500);
}  // namespace

FramePacer::FramePacer(Clock::duration period, bool displayPaced)
    : period_(period), displayPaced_(displayPaced) {}

void FramePacer::wait() {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    next_ = now + period_;
    probeStart_ = now;
    if (!displayPaced_) std::this_thread::sleep_until(next_);
    return;
  }
  if (displayPaced_) {
    // Watched all along: a minimised window may stop waiting for the display later on.
    if (++probed_ == kProbeFrames) {
      // Under half the period per frame: the presents do not wait.
      if (now - probeStart_ < period_ * kProbeFrames / 2) {
        displayPaced_ = false;
        next_ = now;
        log("FrontEnd: presents do not wait for the display; frames are paced by sleeping");
      }
      probed_ = 0;
      probeStart_ = now;
    }
    if (displayPaced_) return;
  }
  next_ += period_;
  if (now > next_ + period_ * kMaxBehind) next_ = now + period_;  // far behind: start again
  if (next_ - now > kSpin) std::this_thread::sleep_until(next_ - kSpin);
  while (Clock::now() < next_) std::this_thread::yield();
}

}  // namespace engine
