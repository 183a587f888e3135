/*
 * Plays the phone's host activity: it reads settings from text, answers bridge calls according to
 * them, and sends replies as messages to one named receiver. A call arrives in callStatic or
 * callActivityInt, is checked against the fail list, and is then matched with the configured
 * method names. Replies are queued in JavaBridge and reach the game when it next delivers. Videos
 * and toasts depend on a clock that only tick() advances, so without ticks a video never ends by
 * itself and toasts do not expire.
 */
#include "engine/host/SimulatedHost.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/TextFile.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Plain decimal only: no leading blanks, '+', hex (0x1p3) or "inf".
bool parseInt(const std::string& s, int& out) {
  int v = 0;
  // from_chars stops at the first character it cannot use, so "12a" parses 12 but is refused
  // because `end` is not at the end of the text. `out` is written only on success.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

bool parseFloat(const std::string& s, float& out) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // The finite check is needed because from_chars itself accepts "inf" and "nan".
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// What the host saw is for dumps and tests; a long session keeps only the last of it.
template <class V>
void keepRecent(V& v) {
  constexpr size_t kKeep = 8192;
  if (v.size() >= kKeep) v.erase(v.begin(), v.begin() + kKeep / 2);
}

// The 1-based line of byte `pos` of `text`.
int lineAt(const std::string& text, size_t pos) {
  pos = std::min(pos, text.size());
  return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(pos), '\n'));
}

bool parseSwitch(const std::string& v, bool& out) {
  // The comma assigns first and then yields true as the return value.
  if (v == "true" || v == "1" || v == "yes" || v == "success") return out = true, true;
  if (v == "false" || v == "0" || v == "no" || v == "none") return out = false, true;
  return false;
}

// One setting from its text form; `why` says what was expected.
bool applySetting(HostSettings& s, const std::string& key, const std::string& value, std::string& why) {
  // Parsers write straight into `s` before the range is checked, so after a false return `s` may
  // hold a refused value. HostSettings::parse therefore passes a local copy.
  if (key == "ggtype") {
    if (!parseInt(value, s.ggtype) || s.ggtype < 0 || s.ggtype > 3)
      return why = "expected 0, 1, 2 or 3", false;
  } else if (key == "languageType") {
    if (!parseInt(value, s.languageType))
      return why = "expected an integer (1 = Chinese, 2 = English)", false;
  } else if (key == "video") {
    if (value == "complete")
      s.video = HostSettings::Video::Complete;
    else if (value == "close")
      s.video = HostSettings::Video::Close;
    else if (value == "failed")
      s.video = HostSettings::Video::Failed;
    else if (value == "none")
      s.video = HostSettings::Video::None;
    else
      return why = "expected complete, close, failed or none", false;
  } else if (key == "videoDelay") {
    if (!parseFloat(value, s.videoDelay) || s.videoDelay < 0)
      return why = "expected seconds, 0 or more", false;
  } else if (key == "nativeContent") {
    s.nativeContent = value;
  } else if (key == "gameCenter") {
    if (!parseSwitch(value, s.gameCenter)) return why = "expected success or none", false;
  } else if (key == "clock") {
    int64_t t = 0;
    if (!wallclock::parse(value, t))
      return why = "expected a local time YYYY-MM-DDTHH:MM:SS (a real date, 24-hour time)", false;
    s.clock = t;
  } else if (key == "fail") {
    std::stringstream names(value);
    // Blank names are dropped, so "a, b,," adds "a" and "b". Names are appended, so several fail
    // lines in one file add up.
    for (std::string m; std::getline(names, m, ',');)
      if (!(m = trim(m)).empty()) s.fail.push_back(m);
  } else {
    return why = "unknown setting", false;
  }
  return true;
}

std::string knownKeys(const GameSettingKeys* keys) {
  std::string k = "ggtype, languageType, video, videoDelay, nativeContent, gameCenter, clock";
  if (keys)
    for (auto& n : keys->names) k += ", " + n;
  return " (known: " + k + ")";
}

bool isGameKey(const GameSettingKeys* keys, const std::string& key) {
  // Without a check function no key counts as a game key, and its name falls through to the
  // built-in settings.
  if (!keys || !keys->check) return false;
  for (auto& n : keys->names)
    if (n == key) return true;
  return false;
}

// JSON scalars and flat lists of scalars as Values.
bool flatValue(const nlohmann::json& v, Value& out) {
  if (v.is_string()) return out = Value(v.get<std::string>()), true;
  if (v.is_boolean()) return out = Value(v.get<bool>()), true;
  // Integers must be tested before is_number, which is also true for them; otherwise 3 would
  // become a double.
  if (v.is_number_integer()) return out = Value(int64_t(v.get<int64_t>())), true;
  if (v.is_number()) return out = Value(v.get<double>()), true;
  if (v.is_array()) {
    out = Value::array();
    for (auto& e : v) {
      Value item;
      // Nested lists and objects are refused before the recursive call, so it goes only one level
      // deep.
      if (e.is_array() || e.is_object() || !flatValue(e, item)) return false;
      out.push(item);
    }
    return true;
  }
  return false;
}

}  // namespace

bool HostSettings::parse(const std::string& text, const std::string& file, HostSettings& out,
                         std::string& error, const GameSettingKeys* keys) {
  // Everything is collected here and copied to `out` at the very end, so a failed parse leaves the
  // caller's settings untouched.
  HostSettings s;
  std::string why;
  // The cast to unsigned keeps bytes from 0x80 up out of the range test, so UTF-8 text such as
  // Chinese passes.
  for (size_t i = 0; i < text.size(); ++i)
    if (((unsigned char)text[i] < 0x20 && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') ||
        text[i] == 0x7f) {
      error = file + ":" + std::to_string(lineAt(text, i)) + ": a control character, not text";
      return false;
    }
  // The first character decides the format: '{' means JSON, anything else key=value lines.
  if (trim(text).rfind('{', 0) == 0) {
    // Flat object of scalars: no nesting to worry about.
    nlohmann::json j;
    try {
      // The last argument lets the JSON contain comments.
      j = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
      // The library counts bytes from 1, with 0 for an unknown place, whereas lineAt takes an
      // offset from 0.
      error = file + ":" + std::to_string(lineAt(text, e.byte ? e.byte - 1 : 0)) + ": not valid JSON";
      return false;
    } catch (const nlohmann::json::exception& e) {
      // A number too large for any type (1e999): the message quotes it, which finds its line.
      std::string what = e.what();
      size_t q = what.find('\''), q2 = what.rfind('\'');
      size_t at = q != std::string::npos && q2 > q ? text.find(what.substr(q + 1, q2 - q - 1)) : 0;
      error = file + ":" + std::to_string(lineAt(text, at == std::string::npos ? 0 : at)) +
              ": not valid JSON (a number out of range)";
      return false;
    }
    if (!j.is_object()) {
      error = file + ":1: not a JSON object";
      return false;
    }
    for (auto& [key, v] : j.items()) {
      // The line of the key's first mention (keys are plain words, so a text search finds it).
      size_t at = text.find(nlohmann::json(key).dump());
      std::string where = file + ":" + std::to_string(lineAt(text, at == std::string::npos ? 0 : at));
      // Game keys are tried before the built-in ones, so a game key with the same name as a
      // built-in one takes its place.
      if (isGameKey(keys, key)) {
        Value gv;
        if (!flatValue(v, gv)) {
          error = where + ": setting " + shownText(key) + ": expected a number, a text or a list of them";
          return false;
        }
        // An empty string from the check means the value is accepted; anything else is the reason
        // for refusing it.
        if (std::string w = keys->check(key, gv); !w.empty()) {
          error = where + ": setting " + shownText(key) + ": " + w;
          return false;
        }
        s.game[key] = gv;
        continue;
      }
      std::string value;
      if (v.is_string())
        value = v.get<std::string>();
      else if (key == "fail" && v.is_array()) {
        // The list is joined into the form the line format uses, ["a", "b"] becoming "a,b,", and
        // applySetting splits it again.
        for (auto& m : v) {
          if (!m.is_string()) {
            error = file + ": setting 'fail': expected method names";
            return false;
          }
          value += m.get<std::string>() + ",";
        }
      } else if (v.is_number())
        value = v.dump();
      else {
        error = where + ": setting " + shownText(key) + ": expected a number or a text";
        return false;
      }
      // Numbers have been turned back into text by now, so both file formats go through the same
      // parsing and range checks.
      if (!applySetting(s, key, value, why)) {
        error = where + ": setting " + shownText(key) + ": " + why + (why == "unknown setting" ? knownKeys(keys) : "");
        return false;
      }
    }
  } else {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::string t = trim(line);
      if (t.empty() || t[0] == '#') continue;
      // Only the first '=' separates, so "a=b=c" gives key "a" and value "b=c".
      size_t eq = t.find('=');
      if (eq == std::string::npos) {
        error = file + ":" + std::to_string(n) + ": expected key=value";
        return false;
      }
      std::string key = trim(t.substr(0, eq));
      std::string value = trim(t.substr(eq + 1));
      if (isGameKey(keys, key)) {
        // In this format a game value is always passed as text, even "5", while JSON keeps its
        // type; the check function has to handle both.
        if (std::string w = keys->check(key, Value(value)); !w.empty()) {
          error = file + ":" + std::to_string(n) + ": setting " + shownText(key) + ": " + w;
          return false;
        }
        s.game[key] = Value(value);
        continue;
      }
      if (!applySetting(s, key, value, why)) {
        error = file + ":" + std::to_string(n) + ": setting " + shownText(key) + ": " + why +
                (why == "unknown setting" ? knownKeys(keys) : "");
        return false;
      }
    }
  }
  out = s;
  return true;
}

bool HostSettings::load(const std::string& path, HostSettings& out, std::string& error,
                        const GameSettingKeys* keys) {
  std::string text;
  if (!readRegularFile(path, text, error, 1u << 20)) return error += " (the host settings file)", false;
  return parse(text, path, out, error, keys);
}

SimulatedHost::SimulatedHost(HostNames names, HostSettings settings)
    : names_(std::move(names)), settings_(std::move(settings)) {
  // Reads the member, not the parameter, which has been moved from by now.
  wallclock::setStart(settings_.clock);
}

void SimulatedHost::send(const std::string& message, const std::string& text) {
  // A message with no configured name, or with no receiver, is silently not sent. Otherwise it is
  // only queued, so the game does not react inside this call.
  if (!names_.receiver.empty() && !message.empty()) JavaBridge::sendMessage(names_.receiver, message, text);
}

std::optional<float> SimulatedHost::videoOnScreen() const {
  // With Failed the entry in `videos_` is only the wait before the failure message, so there is
  // nothing to show.
  if (videos_.empty() || settings_.video == HostSettings::Video::Failed) return std::nullopt;
  return videos_.front();
}

void SimulatedHost::closeVideo() {
  if (!videoOnScreen()) return;
  // Removing the entry keeps tick() from finishing this video later, so closing early sends
  // neither a completion nor a second close, and the reward marker is not written.
  videos_.clear();
  log("host: the video was closed early");
  send(names_.onVideoClose);
}

std::vector<std::string> SimulatedHost::visibleToasts() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < toasts_.size(); ++i)
    if (now_ - toastTimes_[i] < kToastSeconds) out.push_back(toasts_[i]);
  return out;
}

bool SimulatedHost::failing(const std::string& method) const {
  for (auto& m : settings_.fail)
    if (m == method) {
      log("host: " + method + " threw java.lang.RuntimeException (the settings' fail list)");
      return true;
    }
  return false;
}

bool SimulatedHost::callStatic(const HostCall& call) {
  keepRecent(received_);
  // Recorded before the fail check, so refused calls appear in the record as well.
  received_.push_back(call);
  if (failing(call.method)) return false;
  // A method name left empty in the configuration matches nothing, not even a call whose method is
  // empty.
  auto is = [&](const std::string& name) { return !name.empty() && call.method == name; };
  if (is(names_.androidToast)) {
    // Stays empty when the first argument is missing or is a number; the toast is still recorded
    // and logged.
    std::string text;
    if (!call.args.empty())
      if (auto* s = std::get_if<std::string>(&call.args[0])) text = *s;
    keepRecent(toasts_);
    toasts_.push_back(text);
    toastTimes_.push_back(now_);
    log("toast: " + text);
  } else if (is(names_.showVideo)) {
    // One video at a time: a second request while one runs would reward the same watch twice.
    if (!videos_.empty()) {
      log("host: showVideo refused, a video is already showing");
      return true;
    }
    // "none": a host that never answers (the request is lost).
    if (settings_.video == HostSettings::Video::None) return true;
    // A phone tells the game at once that the video is on screen; a missing video is only known
    // after the load attempt.
    if (settings_.video != HostSettings::Video::Failed) send(names_.onVideoShow);
    // The entry is the number of seconds left. Even with a delay of 0 the video ends in the next
    // tick(), not within this call.
    videos_.push_back(settings_.videoDelay);
  } else if (is(names_.showNativeImage)) {
    if (settings_.nativeContent) send(names_.onNativeContent, *settings_.nativeContent);
  } else if (is(names_.enterGameCenter)) {
    if (settings_.gameCenter) send(names_.onGameCenterEntered);
  } else if (is(names_.exitGame)) {
    log("host: " + call.method);
    if (World::hasCurrent()) World::current().quit();
  }
  // A method that matches no configured name also counts as answered, unlike in callActivityInt,
  // which reports it as failed.
  return true;
}

bool SimulatedHost::callActivityInt(const std::string& method, int& result) {
  if (failing(method)) return false;
  if (!method.empty() && method == names_.getGGtype) {
    result = settings_.ggtype;
    return true;
  }
  if (!method.empty() && method == names_.getLanguageType) {
    result = settings_.languageType;
    return true;
  }
  log("host: the activity has no method " + method);
  return false;
}

void SimulatedHost::tick(float seconds) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(seconds > 0)) return;
  now_ += seconds;
  int ended = 0;
  for (float& left : videos_) {
    left -= seconds;
    // The small tolerance absorbs float rounding: repeated subtraction can leave a tiny rest
    // instead of exactly 0, which would hold the video for one more tick.
    if (left <= 1e-6f) ++ended;
  }
  // Videos end in the order they started (all have the same length).
  for (int i = 0; i < ended; ++i) finishVideo();
  videos_.erase(videos_.begin(), videos_.begin() + ended);
}

void SimulatedHost::finishVideo() {
  switch (settings_.video) {
    case HostSettings::Video::Complete:
      // The phone's native side writes the marker before it tells the game.
      if (World::hasCurrent() && !names_.rewardKey.empty()) {
        // The marker is set and flushed before the message is queued, so it is already there when
        // the game handles the completion.
        PrefsStore& prefs = World::current().prefs();
        prefs.setInt(names_.rewardKey, 1);
        prefs.flush();
      }
      send(names_.onVideoComplete);
      break;
    case HostSettings::Video::Close:
      send(names_.onVideoClose);
      break;
    case HostSettings::Video::Failed:
      send(names_.onVideoFailed);
      break;
    // callStatic returns before adding a video in this mode, so there is no answer to send.
    case HostSettings::Video::None:
      break;
  }
}

}  // namespace engine
