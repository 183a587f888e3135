// Per-object animation: bool parameters, states with clips (sprite frames and transform keys),
// transitions on parameters, and events that call a named operation at a time in a clip.
//
// The animation system advances every active, enabled Animator once a frame, after lateUpdate(),
// by the frame's game time (it stands still at time scale 0). One advance:
//  1. the first advance enters the first state (with no game time passing, only this and step 4
//     happen: transitions and events wait for time to move);
//  2. the first transition (in list order) that leaves the current state and whose conditions hold
//     enters its target; a transition to the current state is ignored (it does not restart it);
//  3. events at time 0 of a freshly entered state fire, then the clip time moves on by dt and every
//     event whose time it crosses fires (in each loop of a looping clip);
//  4. the clip's frame is put on the object's SpriteRenderer (or else its UI Image), and the keyed
//     channels are put on the object's local transform.
// A disabled animator keeps its state and time and continues from there when enabled again.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

class World;

struct AnimationKey {
  float time = 0;       // seconds from the start of the clip
  Vec3 position{};      // local position at that time
  float rotation = 0;   // local rotation, degrees
  Vec3 scale{1, 1, 1};  // local scale
};

struct AnimationEvent {
  float time = 0;         // seconds from the start of the clip
  std::string operation;  // run on the behaviours of the animator's object
  Value argument;         // passed to operations that take one argument
};

struct AnimationClip {
  // Which transform channels the keys drive (a clip that only moves leaves scale to the game,
  // so flipping a character by its scale keeps working).
  enum Channel : uint8_t { kPosition = 1, kRotation = 2, kScale = 4, kAllChannels = 7 };

  std::string name;
  std::vector<Sprite> frames;  // shown on the object's SpriteRenderer or Image
  float fps = 12;              // frames per second
  bool loop = true;
  float length = 0;                 // seconds; 0 = frames / fps, or the last key's time
  std::vector<AnimationKey> keys;   // in time order; empty = no transform animation
  uint8_t channels = kAllChannels;  // channels the keys drive
  std::vector<AnimationEvent> events;
  // Length of one pass through the clip, seconds (0 for an empty clip).
  float duration() const;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
};

// From `from` ("" or "Any" = any state) to `to` when every condition holds.
struct AnimatorTransition {
  std::string from, to;
  std::vector<std::pair<std::string, bool>> conditions;  // bool parameter must equal value
  bool hasExitTime = false;                              // also wait for the clip to finish once
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  std::vector<AnimatorState> states;  // the first is the entry state
  std::vector<AnimatorTransition> transitions;

  // Bool parameters; an unknown parameter reads false. Callable at any time.
  void setBool(const std::string& param, bool v) { params_[param] = v; }
  bool getBool(const std::string& param) const {
    auto it = params_.find(param);
    return it != params_.end() && it->second;
  }
  // Restarts the named state from its beginning (also when it is the current one); its events at
  // time 0 fire on the next advance. An unknown name is logged and changes nothing.
  void play(const std::string& state);
  // The current state's name ("" before the first advance).
  const std::string& currentState() const { return current_; }
  // Seconds since the current state was entered (clamped at the end of a non-looping clip,
  // wrapped for a looping one).
  float stateTime() const { return time_; }
  // Advances by dt seconds of game time: transitions, due events, frames and keys. The system calls
  // this; tests may call it directly.
  void advance(float dt);

 protected:
  // State and time are kept while disabled.
  void onActiveChanged(bool nowActive) override;

 private:
  std::map<std::string, bool> params_;
  std::string current_;
  float time_ = 0;
  bool finishedOnce_ = false;
  bool entering_ = false;  // events at time 0 are still due
  uint32_t epoch_ = 0;     // counts state entries, so an event that changes state ends the pass
  const AnimatorState* state(const std::string& name) const;
  void enter(const std::string& name);
  void fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
  void applyPose(const AnimationClip& clip);
};

// Installs the animation system into a world (the runner does this for every world it makes).
void installAnimation(World& w);

// Scene-file forms of the animator's states and transitions:
//   state:      {"name": "Run", "clip": {"frames": ["art/run_0.png"], "fps": 12, "loop": true,
//                "length": 0, "keys": [{"time", "position", "rotation", "scale"}],
//                "events": [{"time", "operation", "argument"}]}}
//   transition: {"from": "Idle", "to": "Run", "conditions": {"isRun": true}, "hasExitTime": false}
template <>
struct FieldTraits<AnimatorState> {
  static constexpr FieldType type = FieldType::Struct;
  static Value get(const AnimatorState& s);
  static bool set(AnimatorState& out, const Value& v, std::string& e);
};
template <>
struct FieldTraits<AnimatorTransition> {
  static constexpr FieldType type = FieldType::Struct;
  static Value get(const AnimatorTransition& t);
  static bool set(AnimatorTransition& out, const Value& v, std::string& e);
};

}  // namespace engine
