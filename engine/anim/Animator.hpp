// Per-object animation: bool parameters, states with clips (sprite frames and transform keys),
// transitions on parameters, and events that call a named operation at a time in a clip.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Binding.hpp"

namespace engine {

struct AnimationKey {
  float time = 0;  // seconds from the start of the clip
  Vec3 position{};  // local position at that time
  float rotation = 0;
  Vec3 scale{1, 1, 1};
};

struct AnimationEvent {
  float time = 0;
  std::string operation;  // run on the behaviours of the animator's object
  Value argument;
};

struct AnimationClip {
  std::string name;
  std::vector<Sprite> frames;  // shown on the object's SpriteRenderer or Image
  float fps = 12;
  bool loop = true;
  float length = 0;  // seconds; 0 = frames / fps
  std::vector<AnimationKey> keys;  // empty = no transform animation
  std::vector<AnimationEvent> events;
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
  bool hasExitTime = false;  // also wait for the clip to finish once
};

class Animator : public Component {
 public:
  std::vector<AnimatorState> states;  // the first is the entry state
  std::vector<AnimatorTransition> transitions;

  void setBool(const std::string& param, bool v) { params_[param] = v; }
  bool getBool(const std::string& param) const {
    auto it = params_.find(param);
    return it != params_.end() && it->second;
  }
  // Restarts the named state from its beginning.
  void play(const std::string& state);
  const std::string& currentState() const { return current_; }
  float stateTime() const { return time_; }
  // Advances by dt seconds of game time: transitions, frames, keys and due events.
  void advance(float dt);

 protected:
  void onActiveChanged(bool nowActive) override;

 private:
  std::map<std::string, bool> params_;
  std::string current_;
  float time_ = 0;
  bool finishedOnce_ = false;
  const AnimatorState* state(const std::string& name) const;
  void enter(const std::string& name);
};

}  // namespace engine
