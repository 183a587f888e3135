// Input scripts: what a player does in a headless run, one event per line,
//   <frame> <verb> <arguments>
// with the verbs key-down KEY, key-up KEY, pointer-down X Y, pointer-up X Y (screen pixels),
// press PATH, release PATH, click PATH (scene object paths), host METHOD [TEXT], pref KEY VALUE,
// close (the window is closed).
// A '#' at the start of a line or after a blank starts a comment. Frame numbers count from 1 and
// need not increase; the events of a frame apply, in file order, before that frame runs.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Input.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct InputEvent {
  enum class Verb { KeyDown, KeyUp, PointerDown, PointerUp, Press, Release, Click, Host, Pref, Close };
  long long frame = 1;
  Verb verb = Verb::KeyDown;
  Key key = Key::Count;  // key-down, key-up
  Vec2 position{};       // pointer-down, pointer-up
  std::string path;      // press, release, click: object path; host: method; pref: key
  std::string text;      // host: message text (may be empty)
  int value = 0;         // pref: value
  int line = 0;          // line in the script, for messages
};

struct InputScript {
  std::string file;                // name used in messages
  std::vector<InputEvent> events;  // sorted by frame, file order within a frame

  // Parses a script; on the first bad line returns false with "FILE:LINE: what is wrong".
  static bool parse(const std::string& text, const std::string& file, InputScript& out, std::string& error);
  static bool load(const std::string& path, InputScript& out, std::string& error);
  // "FILE:LINE" of an event, for run-time messages.
  std::string where(const InputEvent& e) const;
};

const char* verbName(InputEvent::Verb v);

}  // namespace engine
