// The desktop stand-in for the phone's host activity. It answers the game's host calls the way a
// phone would, from a small settings file, so the game can be played and tested without a phone:
// the ad level and language code, toasts, and rewarded videos that start, run for a while of real
// time and end as the settings say. Its message names and the reward marker key are the host
// contract's; docs/runner.md describes the settings file.
#pragma once

#include <string>
#include <vector>

#include "engine/host/JavaBridge.hpp"

namespace engine {

struct HostSettings {
  enum class Video { Complete, Close, Failed };
  int ggtype = 0;        // answer of "getGGtype": 0 = ads off, 1..3 = interstitial spacing levels
  int languageType = 1;  // answer of "getLanguageType": 1 = Chinese, 2 = English
  Video video = Video::Complete;
  float videoDelay = 2;  // real seconds from "showVideo" to the outcome message

  // Reads settings from text, either a JSON object or "key=value" lines ('#' comments). Keys:
  // ggtype, languageType, video (complete|close|failed), videoDelay. On bad content returns
  // false with one message naming `file`, the line (key=value form) and the key.
  static bool parse(const std::string& text, const std::string& file, HostSettings& out, std::string& error);
  // Reads a settings file; false with a message when it cannot be read or parsed.
  static bool load(const std::string& path, HostSettings& out, std::string& error);
};

class SimulatedHost : public HostBackend {
 public:
  // The object that receives the host's messages and the preference key of a watched revival video.
  static constexpr const char* kReceiver = "ADManager";
  static constexpr const char* kRewardKey = "鰀黮";

  explicit SimulatedHost(HostSettings settings = {});

  bool callStatic(const HostCall& call) override;
  bool callActivityInt(const std::string& method, int& result) override;
  // Runs pending videos on by `seconds` of real time; an ended one sends its outcome message.
  void tick(float seconds) override;

  // Texts of every "androidToast" call so far, oldest first (the front end may draw the last ones).
  const std::vector<std::string>& toasts() const { return toasts_; }
  // Every static call this host received, in order.
  const std::vector<HostCall>& received() const { return received_; }
  // Videos started and not yet ended.
  int pendingVideos() const { return int(videos_.size()); }
  const HostSettings& settings() const { return settings_; }

 private:
  void finishVideo();

  HostSettings settings_;
  std::vector<std::string> toasts_;
  std::vector<HostCall> received_;
  std::vector<float> videos_;  // real seconds left for each running video
};

}  // namespace engine
