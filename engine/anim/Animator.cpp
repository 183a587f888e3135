/*
 * Runs an animator's states and shows the current clip. advance() takes at most one transition,
 * moves time_ on and fires the events it crosses, then applyPose() writes the sprite frame and the
 * keyed transform. Every state change goes through enter(), which raises epoch_. Events can run
 * code that calls play(), so the passes compare epochs after firing and stop when the state was
 * entered anew.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Ui.hpp"

namespace engine {

namespace {
// A very short looping clip under a long frame must not spin for thousands of passes.
constexpr int kMaxLoopsPerAdvance = 64;

Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
}  // namespace

// An explicit length wins, then the frames, then the last key: 6 frames at 12 fps last 0.5 s,
// whatever the keys say.
float AnimationClip::duration() const {
  if (length > 0) return length;
  if (!frames.empty() && fps > 0) return float(frames.size()) / fps;
  float last = 0;
  for (auto& k : keys) last = std::max(last, k.time);
  return last;
}

Animator::Animator() {
  liveAnimators().push_back(this);
}

Animator::~Animator() {
  auto& l = liveAnimators();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Animator::onActiveChanged(bool /*nowActive*/) {}

const AnimatorState* Animator::state(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::enter(const std::string& name) {
  current_ = name;
  time_ = 0;
  finishedOnce_ = false;
  entering_ = true;
  ++epoch_;
}

void Animator::play(const std::string& name) {
  if (!state(name)) {
    log("Animator on '" + gameObject().path() + "': no state '" + name + "' to play");
    return;
  }
  enter(name);
}

void Animator::fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
  std::vector<const AnimationEvent*> due;
  for (auto& e : clip.events) {
    float t = std::max(e.time, 0.f);
    if ((includeFrom ? t >= from : t > from) && t <= to) due.push_back(&e);
  }
  // Stable, so events at the same time run in list order.
  std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });
  uint32_t epoch = epoch_;
  for (auto* e : due) {
    // Copy: the operation may change this animator's states.
    std::string op = e->operation;
    Value arg = e->argument;
    if (gameObject().sendMessage(op, arg) == 0)
      log("Animation event '" + op + "' of state '" + current_ + "' on '" + gameObject().path() +
          "': no behaviour on this object has that operation");
    if (epoch != epoch_ || destroyPending()) return;  // the event moved the animator on
  }
}

void Animator::advance(float dt) {
  if (states.empty()) return;
  // Also falls back to the first state when the current one is no longer in the list.
  if (current_.empty() || !state(current_)) enter(states.front().name);

  if (dt > 0) {
    for (auto& t : transitions) {
      if (!(t.from.empty() || t.from == "Any" || t.from == current_)) continue;
      if (t.to == current_) continue;
      // finishedOnce_ was set by an earlier advance, so such a transition comes one advance after
      // the clip ends.
      if (t.hasExitTime && !finishedOnce_) continue;
      bool ok = std::all_of(t.conditions.begin(), t.conditions.end(),
                            [this](auto& c) { return getBool(c.first) == c.second; });
      if (!ok) continue;
      if (!state(t.to)) continue;  // reported when the scene was loaded
      enter(t.to);
      break;
    }

    const AnimationClip* clip = &state(current_)->clip;
    uint32_t epoch = epoch_;
    auto moved = [&] { return epoch != epoch_ || destroyPending(); };
    if (entering_) {
      // Cleared before firing: an event may call play(), which sets it again for the new state.
      entering_ = false;
      fireEvents(*clip, 0, 0, true);
      if (moved()) return;
    }
    float d = clip->duration();
    // An empty clip counts as finished at once. This branch also keeps a zero duration out of the
    // loop below, which would make no progress with it.
    if (d <= 0) {
      finishedOnce_ = true;
    } else if (!clip->loop) {
      // Once the end is reached, from equals to, and the open start of the interval stops the last
      // events from repeating.
      float to = std::min(time_ + dt, d);
      float from = time_;
      time_ = to;
      if (time_ >= d) finishedOnce_ = true;
      fireEvents(*clip, from, to, false);
      if (moved()) return;
    } else {
      // With d = 0.5, time_ = 0.4 and dt = 0.3, the first pass fires (0.4, 0.5], wraps and fires
      // the events at 0; the second ends at 0.2.
      float remaining = dt;
      for (int loops = 0; remaining > 0; ++loops) {
        // Past the limit whole loops are dropped with their events, but the position within the
        // clip stays right. The remainder is below d and time_ is 0, so this pass is the last.
        if (loops == kMaxLoopsPerAdvance) remaining = std::fmod(remaining, d);
        float toEnd = d - time_;
        if (remaining < toEnd) {
          float from = time_;
          time_ += remaining;
          fireEvents(*clip, from, time_, false);
          break;
        }
        float from = time_;
        remaining -= toEnd;
        // Time and flag are updated before the events fire, so a play() from an event is not
        // overwritten.
        time_ = 0;
        finishedOnce_ = true;
        fireEvents(*clip, from, d, false);
        if (moved()) return;
        fireEvents(*clip, 0, 0, true);
        if (moved()) return;
      }
      if (moved()) return;
    }
  }
  if (const AnimatorState* s = state(current_)) applyPose(s->clip);
}

void Animator::applyPose(const AnimationClip& clip) {
  if (!clip.frames.empty()) {
    int n = int(clip.frames.size());
    int i = clip.fps > 0 ? int(std::floor(time_ * clip.fps)) : 0;
    // With 4 frames at 12 fps and a longer length, 0.5 s gives index 6: a looping clip shows frame
    // 2, a non-looping one holds frame 3.
    i = clip.loop ? ((i % n) + n) % n : std::clamp(i, 0, n - 1);
    const Sprite& frame = clip.frames[size_t(i)];
    if (auto* sr = gameObject().getComponent<SpriteRenderer>())
      sr->sprite = frame;
    else if (auto* img = gameObject().getComponent<Image>())
      img->sprite = frame;
  }
  if (!clip.keys.empty() && clip.channels) {
    const auto& k = clip.keys;
    // Before the first key and after the last, the nearest key's pose holds.
    AnimationKey pose = k.front();
    if (time_ >= k.back().time) {
      pose = k.back();
    } else if (time_ > k.front().time) {
      size_t j = 1;
      while (j < k.size() && k[j].time <= time_) ++j;
      const AnimationKey &a = k[j - 1], &b = k[j];
      float span = b.time - a.time;
      // Keys at 0 s and 2 s with x = 0 and 4 give f = 0.25 and x = 1 at 0.5 s.
      float f = span > 0 ? (time_ - a.time) / span : 1;
      pose.position = lerp(a.position, b.position, f);
      // Angles blend as plain numbers: 350 to 10 passes through 180, not through 0.
      pose.rotation = a.rotation + (b.rotation - a.rotation) * f;
      pose.scale = lerp(a.scale, b.scale, f);
    }
    Transform& t = transform();
    if (clip.channels & AnimationClip::kPosition) t.setLocalPosition(pose.position);
    if (clip.channels & AnimationClip::kRotation) t.setLocalRotation(pose.rotation);
    if (clip.channels & AnimationClip::kScale) t.setLocalScale(pose.scale);
  }
}

}  // namespace engine
