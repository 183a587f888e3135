// Scene-file names, fields and settings of the anim components, and the scene forms of the
// animator's states and transitions (see Animator.hpp).
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"

namespace engine {

namespace {

// Checks that `v` is an object holding only the listed keys.
bool objectWith(const Value& v, std::initializer_list<const char*> keys, const char* what, std::string& e) {
  // The comma expression stores the message and yields false, so reporting and failing fit in one
  // return; the parsers below use the same form.
  if (v.kind() != Value::Kind::Object) return e = std::string("expected an object for ") + what, false;
  // Refusing unknown keys turns a misspelt name into an error instead of a silently kept default.
  for (auto& [k, _] : v.members()) {
    bool known = false;
    for (const char* want : keys) known = known || k == want;
    if (!known) return e = std::string(what) + ": unknown key '" + k + "'", false;
  }
  return true;
}

// An absent key is a success and leaves `out` at the default it came with. A value that does not
// convert fails, with the key's name put before the message.
template <class T>
bool optional(const Value& obj, const char* key, T& out, std::string& e) {
  const Value* v = obj.find(key);
  if (!v) return true;
  if (!FieldTraits<T>::set(out, *v, e)) return e = std::string("'") + key + "': " + e, false;
  return true;
}

// `channels` gathers over all keys of a clip. If one key gives only a position and another only a
// scale, the result is 1 | 4 = 5, and both channels are driven at both keys, with the AnimationKey
// defaults filling the gaps.
bool parseKey(const Value& v, AnimationKey& k, uint8_t& channels, std::string& e) {
  if (!objectWith(v, {"time", "position", "rotation", "scale"}, "a key", e)) return false;
  if (!optional(v, "time", k.time, e) || !optional(v, "position", k.position, e) ||
      !optional(v, "rotation", k.rotation, e) || !optional(v, "scale", k.scale, e))
    return false;
  if (v.find("position")) channels |= AnimationClip::kPosition;
  if (v.find("rotation")) channels |= AnimationClip::kRotation;
  if (v.find("scale")) channels |= AnimationClip::kScale;
  return true;
}

bool parseEvent(const Value& v, AnimationEvent& ev, std::string& e) {
  if (!objectWith(v, {"time", "operation", "argument"}, "an event", e)) return false;
  if (!optional(v, "time", ev.time, e) || !optional(v, "operation", ev.operation, e)) return false;
  if (ev.operation.empty()) return e = "an event needs an 'operation'", false;
  if (const Value* a = v.find("argument")) ev.argument = *a;
  return true;
}

// Fills `c` as it goes, so a failure leaves it half written; the caller therefore parses into a
// temporary state.
bool parseClip(const Value& v, AnimationClip& c, std::string& e) {
  if (!objectWith(v, {"name", "frames", "fps", "loop", "length", "keys", "events"}, "a clip", e))
    return false;
  if (!optional(v, "name", c.name, e) || !optional(v, "frames", c.frames, e) ||
      !optional(v, "fps", c.fps, e) || !optional(v, "loop", c.loop, e) || !optional(v, "length", c.length, e))
    return false;
  // Zero stays valid for both: length 0 means a derived duration, and fps 0 holds the first frame.
  if (c.fps < 0 || c.length < 0) return e = "'fps' and 'length' must not be negative", false;
  if (const Value* keys = v.find("keys")) {
    if (keys->kind() != Value::Kind::Array) return e = "'keys': expected an array", false;
    // A new clip starts with all channels set, so they are cleared before the keys add the ones
    // they name. Otherwise a clip that only moves would overwrite rotation and scale too.
    c.channels = 0;
    for (size_t i = 0; i < keys->items().size(); ++i) {
      // Each level adds its place to the message, counting from 0, which gives texts such as
      // "state 'Run', clip: key 2: keys must be in time order".
      AnimationKey k;
      if (!parseKey(keys->items()[i], k, c.channels, e))
        return e = "key " + std::to_string(i) + ": " + e, false;
      // The search in applyPose() relies on this order. Equal times pass, and make the pose jump
      // at that moment.
      if (!c.keys.empty() && k.time < c.keys.back().time)
        return e = "key " + std::to_string(i) + ": keys must be in time order", false;
      c.keys.push_back(k);
    }
  }
  // Events may come in any order, as fireEvents() sorts those that are due.
  if (const Value* events = v.find("events")) {
    if (events->kind() != Value::Kind::Array) return e = "'events': expected an array", false;
    for (size_t i = 0; i < events->items().size(); ++i) {
      AnimationEvent ev;
      if (!parseEvent(events->items()[i], ev, e)) return e = "event " + std::to_string(i) + ": " + e, false;
      c.events.push_back(std::move(ev));
    }
  }
  return true;
}

// The inverse of parseClip(): it writes only keys that parser accepts, so the result can be read
// back.
Value clipValue(const AnimationClip& c) {
  Value v = Value::object();
  if (!c.name.empty()) v["name"] = c.name;
  v["frames"] = FieldTraits<std::vector<Sprite>>::get(c.frames);
  v["fps"] = c.fps;
  v["loop"] = c.loop;
  v["length"] = c.length;
  Value keys = Value::array();
  for (auto& k : c.keys) {
    Value kv = Value::object();
    kv["time"] = k.time;
    // Only driven channels are written. Writing all three would turn them all on when the clip is
    // read again.
    if (c.channels & AnimationClip::kPosition) kv["position"] = FieldTraits<Vec3>::get(k.position);
    if (c.channels & AnimationClip::kRotation) kv["rotation"] = k.rotation;
    if (c.channels & AnimationClip::kScale) kv["scale"] = FieldTraits<Vec3>::get(k.scale);
    keys.push(std::move(kv));
  }
  v["keys"] = std::move(keys);
  Value events = Value::array();
  for (auto& ev : c.events) {
    Value evv = Value::object();
    evv["time"] = ev.time;
    evv["operation"] = ev.operation;
    // A null argument is left out, which reads back as an event without one.
    if (!ev.argument.isNull()) evv["argument"] = ev.argument;
    events.push(std::move(evv));
  }
  v["events"] = std::move(events);
  return v;
}

}  // namespace

Value FieldTraits<AnimatorState>::get(const AnimatorState& s) {
  Value v = Value::object();
  v["name"] = s.name;
  v["clip"] = clipValue(s.clip);
  return v;
}

bool FieldTraits<AnimatorState>::set(AnimatorState& out, const Value& v, std::string& e) {
  if (!objectWith(v, {"name", "clip"}, "a state", e)) return false;
  // Parsed into a local and moved to `out` at the end, so a failed parse leaves the caller's state
  // unchanged.
  AnimatorState s;
  if (!optional(v, "name", s.name, e)) return false;
  if (s.name.empty()) return e = "a state needs a 'name'", false;
  // The clip is optional; a state without one keeps the default empty clip, whose duration is 0.
  if (const Value* c = v.find("clip"); c && !parseClip(*c, s.clip, e))
    return e = "state '" + s.name + "', clip: " + e, false;
  out = std::move(s);
  return true;
}

Value FieldTraits<AnimatorTransition>::get(const AnimatorTransition& t) {
  Value v = Value::object();
  v["from"] = t.from;
  v["to"] = t.to;
  Value cond = Value::object();
  // Conditions are stored as pairs but written as one object keyed by parameter name, the form
  // set() expects.
  for (auto& [p, want] : t.conditions) cond[p] = want;
  v["conditions"] = std::move(cond);
  v["hasExitTime"] = t.hasExitTime;
  return v;
}

bool FieldTraits<AnimatorTransition>::set(AnimatorTransition& out, const Value& v, std::string& e) {
  if (!objectWith(v, {"from", "to", "conditions", "hasExitTime"}, "a transition", e)) return false;
  AnimatorTransition t;
  if (!optional(v, "from", t.from, e) || !optional(v, "to", t.to, e) ||
      !optional(v, "hasExitTime", t.hasExitTime, e))
    return false;
  // Only the target is required: an empty `from` is valid and matches every state.
  if (t.to.empty()) return e = "a transition needs a 'to' state", false;
  if (const Value* c = v.find("conditions")) {
    if (c->kind() != Value::Kind::Object)
      return e = "'conditions': expected an object of parameter names to true/false", false;
    for (auto& [p, want] : c->members()) {
      // Numbers are refused too, so 1 does not pass for true.
      if (want.kind() != Value::Kind::Bool) return e = "condition '" + p + "': expected true or false", false;
      t.conditions.emplace_back(p, want.asBool());
    }
  }
  out = std::move(t);
  return true;
}

// Registers Animator with its two lists. The check of transition targets runs after loading
// because it needs both lists filled. It only logs: the scene still loads, and advance() skips a
// transition whose target is unknown. Names in `from` are not checked.
void registerAnimClasses(Registry& r) {
  r.add(ClassBuilder<Animator>("Animator")
            .field("states", &Animator::states)
            .field("transitions", &Animator::transitions)
            .afterLoad([](Animator& a) {
              auto known = [&a](const std::string& n) {
                for (auto& s : a.states)
                  if (s.name == n) return true;
                return false;
              };
              for (auto& t : a.transitions)
                if (!known(t.to))
                  log("Animator on '" + a.gameObject().path() + "', field 'transitions': no state '" + t.to +
                      "' (the transition is never taken; add the state or fix the name)");
            })
            .build());
}

}  // namespace engine
