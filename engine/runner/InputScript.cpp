/*
 * Turns script text into events ordered by frame, or into one message about the first bad line.
 * Each line is cleaned first (byte order mark, carriage return, comment, control bytes), then
 * words are peeled off the front of a view of it, and the verb decides how the remainder is read.
 * Events gather in a local script that replaces the caller's only after the last line has passed,
 * so a failed parse leaves `out` as it was.
 */
#include "engine/runner/InputScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/TextFile.hpp"

namespace engine {
namespace {

using Verb = InputEvent::Verb;

struct VerbName {
  const char* name;
  Verb verb;
};
// Read in both directions: parse looks up a verb by name, verbName a name by verb. The "known:"
// list in parse's error message is separate text, so a new verb has to be added there too.
constexpr VerbName kVerbs[] = {
    {"key-down", Verb::KeyDown},     {"key-up", Verb::KeyUp}, {"pointer-down", Verb::PointerDown},
    {"pointer-up", Verb::PointerUp}, {"press", Verb::Press},  {"release", Verb::Release},
    {"click", Verb::Click},          {"host", Verb::Host},    {"pref", Verb::Pref},
    {"close", Verb::Close}};

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Splits off the next blank-separated word of `rest`.
std::string nextWord(std::string_view& rest) {
  // With only blanks left the result is an empty word, which callers take as a missing argument.
  // From " 12 close" it returns "12" and leaves " close".
  size_t b = 0;
  while (b < rest.size() && isBlank(rest[b])) ++b;
  size_t e = b;
  while (e < rest.size() && !isBlank(rest[e])) ++e;
  std::string w(rest.substr(b, e - b));
  rest.remove_prefix(e);
  return w;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

template <class T>
bool number(const std::string& s, T& out) {
  if (s.empty()) return false;
  // from_chars skips no blanks and reports values that do not fit T. Comparing `end` with the end
  // of the text refuses leftovers: "12x" stops at the x and fails.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

std::string keyList() {
  std::string s;
  for (int i = 0; i < int(Key::Count); ++i) s += std::string(i ? " " : "") + keyName(Key(i));
  return s;
}

}  // namespace

const char* verbName(Verb v) {
  for (auto& n : kVerbs)
    if (n.verb == v) return n.name;
  return "?";
}

std::string InputScript::where(const InputEvent& e) const {
  return file + ":" + std::to_string(e.line);
}

bool InputScript::parse(const std::string& text, const std::string& file, InputScript& out,
                        std::string& error) {
  InputScript script;
  script.file = file;
  std::istringstream in(text);
  std::string raw;
  for (int n = 1; std::getline(in, raw); ++n) {
    auto fail = [&](const std::string& what) {
      error = file + ":" + std::to_string(n) + ": " + what;
      return false;
    };
    std::string_view line(raw);
    // Left in place, the mark would become part of the first word and spoil the frame number.
    if (n == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    // getline strips only the newline, so a CRLF file would otherwise fail the control character
    // check below.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) {
        // A '#' inside a word stays: "click Item#2" keeps its path, while "click Item #2" is cut
        // to "click Item ". Host text is cut by the same rule.
        line = line.substr(0, i);
        break;
      }
    // A NUL or other control byte would cut a name short or garble a message; tabs are blanks.
    for (size_t i = 0; i < line.size(); ++i)
      if (((unsigned char)line[i] < 0x20 && line[i] != '\t') || line[i] == 0x7f) {
        // Bytes from 0x80 up do not get here, so UTF-8 names pass; without the cast in the test
        // they could count as negative.
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", (unsigned char)line[i]);
        return fail(std::string("control character ") + hex + " at column " + std::to_string(i + 1));
      }
    line = trimmed(line);
    if (line.empty()) continue;

    InputEvent e;
    e.line = n;
    std::string_view rest = line;
    std::string frame = nextWord(rest);
    if (!number(frame, e.frame)) return fail("expected a frame number first, got " + shownText(frame));
    if (e.frame < 1) return fail("frame numbers count from 1, got " + frame);
    std::string verb = nextWord(rest);
    if (verb.empty()) return fail("expected a verb after the frame number");
    auto it = std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](auto& v) { return verb == v.name; });
    if (it == std::end(kVerbs))
      return fail("unknown verb " + shownText(verb) +
                  " (known: key-down key-up pointer-down pointer-up press release click host pref close)");
    e.verb = it->verb;
    switch (e.verb) {
      case Verb::KeyDown:
      case Verb::KeyUp: {
        std::string k = nextWord(rest);
        if (k.empty()) return fail(verb + " needs a key name");
        // Key::Count stands for "no such key", so it must not reach an event of these verbs.
        e.key = keyFromName(k.c_str());
        if (e.key == Key::Count) return fail("unknown key " + shownText(k) + " (known: " + keyList() + ")");
        break;
      }
      case Verb::PointerDown:
      case Verb::PointerUp: {
        std::string x = nextWord(rest), y = nextWord(rest);
        // from_chars also reads "inf" and "nan" as floats, hence the finite checks.
        if (!number(x, e.position.x) || !number(y, e.position.y) || !std::isfinite(e.position.x) ||
            !std::isfinite(e.position.y))
          return fail(verb + " needs X Y in screen pixels, got " + shownText(trimmed(line)));
        break;
      }
      case Verb::Press:
      case Verb::Release:
      case Verb::Click:
        // The path is the whole remainder, so object names may contain blanks, as in "click
        // Canvas/Play Again". Emptying `rest` satisfies the leftover check after the switch.
        e.path = std::string(trimmed(rest));
        rest = {};
        if (e.path.empty()) return fail(verb + " needs an object path (for example Canvas/Pause/Resume)");
        break;
      case Verb::Host:
        e.path = nextWord(rest);
        if (e.path.empty()) return fail("host needs a method name (for example onVideoComplete)");
        e.text = std::string(trimmed(rest));
        rest = {};
        break;
      case Verb::Pref: {
        e.path = nextWord(rest);
        std::string v = nextWord(rest);
        if (e.path.empty() || v.empty()) return fail("pref needs KEY VALUE");
        // The target is an int, so "1.5" and "3000000000" are both refused.
        if (!number(v, e.value)) return fail("pref value must be a whole number, got " + shownText(v));
        break;
      }
      case Verb::Close:
        break;
    }
    // Catches surplus arguments for verbs that read a fixed number of words, such as "close now".
    if (!trimmed(rest).empty()) return fail("unexpected " + shownText(trimmed(rest)) + " after " + verb);
    script.events.push_back(std::move(e));
  }
  // The runner walks the events once, front to back, so they must be in frame order. Stability
  // keeps file order within a frame: frames 5, 2, 5 become 2, 5, 5 with the two fives unswapped.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  out = std::move(script);
  return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
  std::string text;
  if (!readRegularFile(path, text, error)) return error += " (the input script)", false;
  return parse(text, path, out, error);
}

}  // namespace engine
