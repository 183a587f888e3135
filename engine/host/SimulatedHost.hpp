// The desktop stand-in for the phone's host activity. It answers the game's host calls the way a
// phone would, from a small settings file, so the game can be played and tested without a phone:
// the ad level and language code, toasts, and rewarded videos that start, run for a while of real
// time and end as the settings say. The names it answers to and sends (the receiving object, the
// calls, the messages, the reward marker key) are the game's host contract and are handed in;
// docs/runner.md describes the settings file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.hpp"
#include "engine/host/JavaBridge.hpp"

namespace engine {

// Settings keys the game adds to the file (its own configuration), with their check: `check`
// returns "" for a good value, else what was expected.
struct GameSettingKeys {
  std::vector<std::string> names;
  std::function<std::string(const std::string& key, const Value& value)> check;
};

struct HostSettings {
  enum class Video { Complete, Close, Failed, None };
  int ggtype = 0;        // answer of "getGGtype": 0 = ads off, 1..3 = interstitial spacing levels
  int languageType = 1;  // answer of "getLanguageType": 1 = Chinese, 2 = English
  Video video = Video::Complete;
  float videoDelay = 2;  // real seconds from "showVideo" to the outcome message
  // Answer to the self-rendered native ad request; none: the host never answers.
  std::optional<std::string> nativeContent{};
  bool gameCenter = true;          // entering the game centre succeeds (and is reported)
  std::optional<int64_t> clock{};  // local time at frame 0 (wallclock seconds); none: the system's
  // Methods (static calls or activity getters) that fail as a Java exception would.
  std::vector<std::string> fail{};
  // Values of the game's own keys, by key (JSON values as given; key=value lines give texts).
  std::map<std::string, Value> game{};

  // Reads settings from text, either a JSON object or "key=value" lines ('#' comments). Keys:
  // ggtype, languageType, video (complete|close|failed|none), videoDelay, nativeContent,
  // gameCenter, clock, fail (method names separated by commas, or a JSON array of them), and the
  // game's own `keys`. On bad content returns false with one message
  // naming `file`, the line (key=value form) and the key.
  static bool parse(const std::string& text, const std::string& file, HostSettings& out, std::string& error,
                    const GameSettingKeys* keys = nullptr);
  // Reads a settings file; false with a message when it cannot be read or parsed.
  static bool load(const std::string& path, HostSettings& out, std::string& error,
                   const GameSettingKeys* keys = nullptr);
};

// The names of the game's host contract that the simulated host needs. An empty name is never
// matched or sent (with no reward key, a watched video writes no marker).
struct HostNames {
  std::string receiver;   // scene object that receives the host's messages
  std::string rewardKey;  // preference key set to 1 once a rewarded video was watched to the end
  // Static calls it acts on: a rewarded video, a toast, quitting the app.
  std::string showVideo, androidToast, exitGame;
  // Int getters of the activity it answers: the ad level and the language code.
  std::string getGGtype, getLanguageType;
  // Messages it sends about a video.
  std::string onVideoShow, onVideoComplete, onVideoClose, onVideoFailed;
  // The self-rendered native ad request and the message that carries its content back.
  std::string showNativeImage{}, onNativeContent{};
  // Entering the game centre and the message reporting success.
  std::string enterGameCenter{}, onGameCenterEntered{};
  // The game's own settings keys (accepted in the file and kept in HostSettings::game).
  GameSettingKeys gameKeys{};
};

class SimulatedHost : public HostBackend {
 public:
  explicit SimulatedHost(HostNames names, HostSettings settings = {});

  bool callStatic(const HostCall& call) override;
  bool callActivityInt(const std::string& method, int& result) override;
  // Runs pending videos on by `seconds` of real time; an ended one sends its outcome message.
  void tick(float seconds) override;

  // Texts of every "androidToast" call so far, oldest first (the front end may draw the last ones).
  const std::vector<std::string>& toasts() const { return toasts_; }
  // Every static call this host received, in order.
  const std::vector<HostCall>& received() const { return received_; }
  // Videos started and not yet ended (at most one: a request while one runs is refused).
  int pendingVideos() const { return int(videos_.size()); }
  // The video on screen: real seconds left, or nothing (none running, or one that failed to load).
  std::optional<float> videoOnScreen() const;
  // The player closes the video on screen early: it ends with the closed-early message.
  void closeVideo();
  // Toasts still on screen (shown for kToastSeconds of the host's real time), oldest first.
  static constexpr float kToastSeconds = 2;
  std::vector<std::string> visibleToasts() const;
  const HostSettings& settings() const { return settings_; }
  const HostNames& names() const { return names_; }

 private:
  void finishVideo();
  // Whether the settings make `method` fail (logged).
  bool failing(const std::string& method) const;

  void send(const std::string& message, const std::string& text = {});

  HostNames names_;
  HostSettings settings_;
  std::vector<std::string> toasts_;
  std::vector<double> toastTimes_;  // host time each toast was shown
  double now_ = 0;                  // real seconds the host has run
  std::vector<HostCall> received_;
  std::vector<float> videos_;  // real seconds left for each running video
};

}  // namespace engine
